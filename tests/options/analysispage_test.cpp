// The options dialog's "Analysis" page: it reads and writes the two analysis keys through the
// dialog's Reset, OK and Cancel, stands after the dialog's own pages, and offers only values the
// settings file keeps.
#include <gtest/gtest.h>

#include "analysis/ui/analysispage.h"
#include "options/options.h"
#include "optionstesthost.h"
#include "settings/settingsmodel.h"
#include "support/testenv.h"

namespace {

class AnalysisPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        appDir = zvtest::MakeTempDir("analysispage-appdir") + '/';
        iniPath = zvtest::MakeTempDir("analysispage-config") + "/zelvaron.ini";
    }

    // The dialog over the settings file as it is now, with the page plugged in.
    std::unique_ptr<TOptions> MakeDialog() {
        settings = std::make_unique<zv::SettingsModel>(iniPath);
        settings->Load();
        auto dialog = std::make_unique<TOptions>(*settings, appDir);
        dialog->SetHost(&host);
        page = new zv::AnalysisPage;
        dialog->AddPage(page);
        return dialog;
    }

    zv::AnalysisSettings Stored() const {
        zv::SettingsModel m(iniPath);
        m.Load();
        return m.Values().Analysis;
    }

    QString appDir;
    QString iniPath;
    zvtest::OptionsTestHost host;
    std::unique_ptr<zv::SettingsModel> settings;
    zv::AnalysisPage* page = nullptr;
};

}  // namespace

TEST_F(AnalysisPageTest, ShowsTheStoredValuesAndOKWritesTheEdits) {
    zvtest::WriteFile(iniPath, "[Analysis]\nTargetLoudness=-23\nSegueFromOutro=1\n");
    auto dialog = MakeDialog();
    EXPECT_EQ(dialog->Pages->tabText(dialog->Pages->count() - 1), "Analysis");
    dialog->ResetClick();
    EXPECT_EQ(page->TargetLoudness->value(), -23);
    EXPECT_TRUE(page->SegueFromOutro->isChecked());

    page->TargetLoudness->setValue(-14);
    page->SegueFromOutro->setChecked(false);
    dialog->OKClick();
    EXPECT_EQ(settings->Values().Analysis.TargetLoudness, -14);  // what the analysis and automix read
    EXPECT_EQ(settings->Values().Analysis.SegueFromOutro, 0);
    EXPECT_EQ(Stored().TargetLoudness, -14);
    EXPECT_EQ(Stored().SegueFromOutro, 0);
}

TEST_F(AnalysisPageTest, CancelKeepsTheStoredValues) {
    auto dialog = MakeDialog();
    dialog->ResetClick();
    EXPECT_EQ(page->TargetLoudness->value(), -16);  // the defaults on a fresh installation
    EXPECT_FALSE(page->SegueFromOutro->isChecked());
    page->TargetLoudness->setValue(-30);
    page->SegueFromOutro->setChecked(true);
    dialog->CancelBtnClick();
    EXPECT_EQ(page->TargetLoudness->value(), -16);
    EXPECT_FALSE(page->SegueFromOutro->isChecked());
    EXPECT_EQ(settings->Values().Analysis.TargetLoudness, -16);
    EXPECT_EQ(Stored().SegueFromOutro, 0);
}

TEST_F(AnalysisPageTest, TheBoxOffersOnlyWhatTheFileKeeps) {
    // Typed past either end, the box stops at the key's limit, which reads back as it was written
    // (a value outside the key's range would read back as the default).
    for (int typed : {-90, 0}) {
        SCOPED_TRACE(typed);
        auto dialog = MakeDialog();
        dialog->ResetClick();
        page->TargetLoudness->setValue(typed);
        const int shown = page->TargetLoudness->value();
        EXPECT_EQ(shown, typed < 0 ? -40 : -5);
        dialog->OKClick();
        EXPECT_EQ(Stored().TargetLoudness, shown);
    }
}
