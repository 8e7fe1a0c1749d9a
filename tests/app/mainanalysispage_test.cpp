// The main window's options dialog carries the "Analysis" page, and what its OK writes is what
// the playlist's segue choice reads from the main window.
#include <gtest/gtest.h>

#include <QFile>

#include "analysis/ui/analysispage.h"
#include "app/mainform.h"
#include "app/xfader.h"
#include "core/appdir.h"
#include "dialogs/scripteddialogs.h"
#include "options/options.h"
#include "settings/settingsmodel.h"
#include "support/testenv.h"

TEST(MainAnalysisPage, OKOnThePageChangesWhatTheMainWindowReads) {
    qputenv("ZELVARON_NULL_AUDIO", "1");
    QFile::remove(zv::SettingsFilePath());
    zv::ScriptedDialogsGuard dialogs;
    const QString appDir = zvtest::MakeTempDir("appdir") + '/';
    zv::SettingsModel settings;
    settings.Load();
    auto form = std::make_unique<TForm1>(nullptr, appDir, QString(), settings);
    auto options = std::make_unique<TOptions>(settings, appDir);
    auto xfader = std::make_unique<TXFader>();
    AppWindows w;
    w.Options = options.get();
    w.XFader = xfader.get();
    form->SetWindows(w);

    // The page is found through the options by its name and cast; a null result means the options
    // carry no such page.
    auto* page = qobject_cast<zv::AnalysisPage*>(options->Page("Analysis"));
    ASSERT_NE(page, nullptr);
    options->show();
    // Reset first, so the segue choice starts off, as the next check confirms through the main
    // window.
    options->ResetClick();
    EXPECT_FALSE(form->SegueFromOutro());
    page->SegueFromOutro->setChecked(true);
    page->TargetLoudness->setValue(-20);
    // OK applies the page to the shared settings model, which the main window reads at once, and
    // writes the settings file, which a freshly loaded model confirms; the choice is stored as 1.
    options->OKClick();
    EXPECT_TRUE(form->SegueFromOutro());
    EXPECT_EQ(settings.Values().Analysis.TargetLoudness, -20);
    zv::SettingsModel stored;
    stored.Load();
    EXPECT_EQ(stored.Values().Analysis.SegueFromOutro, 1);
    form->FormClose(false);
}
