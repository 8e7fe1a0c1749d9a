// A jingle on the real engine through the null device at speed, from the main window's jingle box:
// it plays, its window counts down, and at the end window and player are gone and the count is
// back where it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "app/mainform.h"
#include "core/appdir.h"
#include "decks/jinglecore.h"
#include "decks/ui/jingledesk.h"
#include "decks/ui/jinglewindow.h"
#include "dialogs/scripteddialogs.h"
#include "settings/settingsmodel.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"
#include "support/waitfor.h"

namespace {

int JingleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TJingleWindow*>(w) && w->isVisible()) ++n;
    return n;
}

TEST(JinglePlay, AJinglePlaysOnTheNullDeviceAndEndsCleanly) {
    qputenv("ZELVARON_NULL_AUDIO", "1");
    qputenv("ZELVARON_NULL_SPEED", "10");
    zv::ScriptedDialogsGuard dialogs;
    QFile::remove(zv::SettingsFilePath());
    const QString appDir = zvtest::MakeTempDir("appdir") + '/';
    zv::SettingsModel settings;
    settings.Load();
    TForm1 form(nullptr, appDir, QString(), settings);
    form.SetWindows({});
    form.FormActivate();
    dialogs->asked.clear();

    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 4000;
    recipe.toneHz = 880;
    zv::JingleDesk& jingles = *form.Jingles;
    ASSERT_TRUE(jingles.List().Add(zvtest::MakeMp3(recipe), "Station ID"));
    jingles.CreateJingleList();
    jingles.JingleList->setCurrentIndex(0);

    const int countAtRest = jingles.Hub().Counter().Count();
    jingles.PlayJingleClick();
    ASSERT_EQ(jingles.Hub().OpenCount(), 1);
    EXPECT_EQ(jingles.Hub().Counter().Count(), countAtRest + 1);
    EXPECT_EQ(JingleWindows(), 1);
    zv::JingleCore& core = *jingles.Hub().Open().front();
    EXPECT_EQ(core.Title(), "Station ID");
    ASSERT_TRUE(zvtest::WaitFor([&] { return core.State() == 1; }));
    // It counts down from the length while it plays.
    const std::string first = core.TimeText();
    ASSERT_TRUE(zvtest::WaitFor([&] { return core.TimeText() != first; }));

    ASSERT_TRUE(zvtest::WaitFor([&] { return jingles.Hub().OpenCount() == 0; }, 30000));
    QApplication::processEvents();
    EXPECT_EQ(JingleWindows(), 0);
    EXPECT_EQ(jingles.Hub().Counter().Count(), countAtRest);
    EXPECT_TRUE(dialogs->asked.empty());
    form.FormClose(false);
}

}  // namespace
