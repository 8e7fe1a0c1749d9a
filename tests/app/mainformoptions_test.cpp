// The options on the main window: what OK and the first activation apply, and settings that
// survive a restart.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include "app/mainform.h"
#include "app/proginfo.h"
#include "app/xfader.h"
#include "core/appdir.h"
#include "dialogs/scripteddialogs.h"
#include "options/options.h"
#include "settings/settingsmodel.h"
#include "support/testenv.h"

namespace {

// One run of the program's windows over the settings file.
struct ProgramRun {
    // Loads the settings before building the main window and the options dialog, which both take
    // them, then gives the main window the options dialog, program-info window and crossfader
    // through SetWindows; the tests call FormActivate only after this wiring.
    explicit ProgramRun(const QString& appDir) {
        settings.Load();
        form = std::make_unique<TForm1>(nullptr, appDir, QString(), settings);
        options = std::make_unique<TOptions>(settings, appDir);
        AppWindows w;
        w.Options = options.get();
        w.ProgInfo = &progInfo;
        w.XFader = &xfader;
        form->SetWindows(w);
    }
    // Scans header row 0 of the library grid from left to right and returns the first column whose
    // caption equals the title, or -1 when no caption matches.
    int Column(const char* title) const {
        for (int c = 0; c < form->DBGrid->ColCount(); ++c)
            if (form->DBGrid->CellView(c, 0) == title) return c;
        return -1;
    }
    // Declared before the windows, so it is destroyed after them: members are destroyed in reverse
    // order, so the options dialog goes first, then the main window, then progInfo, xfader and
    // settings.
    zv::SettingsModel settings;
    TProgInfo progInfo;
    TXFader xfader;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TOptions> options;
};

class MainFormOptionsTest : public ::testing::Test {
  protected:
    // Deleting the settings file gives each test the default settings, and a fresh temporary app
    // directory keeps files from earlier tests out; its trailing slash is there because paths are
    // built by appending names to it.
    void SetUp() override {
        QFile::remove(zv::SettingsFilePath());
        appDir = zvtest::MakeTempDir("appdir") + '/';
    }
    QString appDir;
};

TEST_F(MainFormOptionsTest, FreshStartOpensTheManagementFunctionsAndShowsEverything) {
    ProgramRun run(appDir);
    run.form->FormActivate();
    TForm1& f = *run.form;
    EXPECT_TRUE(f.CtrlOptions->isVisible());
    EXPECT_TRUE(f.CtrlDatabase->isVisible());
    EXPECT_FALSE(f.Openbeheer->isVisible());
    EXPECT_FALSE(f.BrowseTree->isHidden());
    EXPECT_FALSE(f.ThePlayers->Deck(1).VolCtrl->isHidden());
    EXPECT_TRUE(f.UseCueDJing->isChecked());
    EXPECT_EQ(f.PlaylistView->Playlist->ColWidths(6), 50);
    EXPECT_EQ(f.DBGrid->ColWidths(run.Column("Album")), 64);
    EXPECT_EQ(f.DBGrid->ColWidths(run.Column("Played times")), -1);
    EXPECT_FALSE(f.AutomixOn());
    EXPECT_FALSE(run.xfader.isVisible());
}

TEST_F(MainFormOptionsTest, StoredSwitchesReachTheMainWindowAtFirstActivation) {
    {
        zv::SettingsModel m;
        m.Load();
        zv::Settings& s = m.Values();
        s.Algemeen.ShowBrowser = 0;
        s.Algemeen.Security = 1;
        s.Algemeen.StartMix = 1;
        s.Algemeen.StartXFader = 1;
        s.Algemeen.SafeClose = 1;
        s.AudioOut.Gain = 0;
        s.AudioOut.CueVisible = 0;
        s.AudioOut.InOutro = 0;
        s.Database.ShowAlbum = 0;
        s.Database.WheelScroll = 3;
        ASSERT_TRUE(m.Save());
    }
    zv::ScriptedDialogsGuard dialogs;
    ProgramRun run(appDir);
    run.form->FormActivate();
    TForm1& f = *run.form;
    EXPECT_TRUE(f.BrowseTree->isHidden());
    EXPECT_TRUE(f.Openbeheer->isVisible());
    // With Security set, the management entry (Openbeheer) shows and the options control stays
    // hidden.
    EXPECT_FALSE(f.CtrlOptions->isVisible());  // secured: closed until the password is given
    EXPECT_TRUE(f.AutomixOn());
    EXPECT_TRUE(run.xfader.isVisible());
    EXPECT_TRUE(f.ThePlayers->Deck(1).VolCtrl->isHidden());
    EXPECT_TRUE(f.ThePlayers->Deck(2).VolCtrl->isHidden());
    EXPECT_FALSE(f.UseCueDJing->isChecked());
    EXPECT_EQ(f.PlaylistView->Playlist->ColWidths(6), -1);
    EXPECT_EQ(f.PlaylistView->Playlist->ColWidths(7), -1);
    EXPECT_EQ(f.DBGrid->ColWidths(run.Column("Album")), -1);
    // A WheelScroll of 3 reaches both the library grid and the playlist.
    EXPECT_EQ(f.DBGrid->WheelMoveBy(), 3);
    EXPECT_EQ(f.PlaylistView->Playlist->WheelMoveBy(), 3);

    // Start-up switches count only at the start: OK later does not start automix again.
    f.SetAutomix(false);
    run.xfader.hide();
    run.options->OKClick();
    EXPECT_FALSE(f.AutomixOn());
    EXPECT_FALSE(run.xfader.isVisible());
    // Safe close now comes from the settings.
    f.Decks().Core(1).SetState(1);
    EXPECT_FALSE(f.FormClose());
    f.Decks().Core(1).SetState(0);
}

TEST_F(MainFormOptionsTest, CardAwayAtStartIsToldOnceAndTheDefaultPlays) {
    {
        zv::SettingsModel m;
        m.Load();
        m.Values().AudioOut.Player2 = 3;
        m.Values().AudioOut.Player2Card = "ALSA: USB Audio CODEC";
        ASSERT_TRUE(m.Save());
    }
    zv::ScriptedDialogsGuard dialogs;
    ProgramRun run(appDir);
    run.form->FormActivate();
    // The sound system's list comes back as notices: the boxes fill and the card is looked for.
    for (int i = 0; i < 20 && run.options->OutputDevices().isEmpty(); ++i) QCoreApplication::processEvents();
    // The device list comes back through events, so the loop above gives it up to 20 rounds of
    // event processing before the list must be filled.
    ASSERT_FALSE(run.options->OutputDevices().isEmpty());
    EXPECT_EQ(run.options->Players->OutputPlayer2->count(), run.options->OutputDevices().size());
    // The missing card is reported in exactly one notice, and player 2 falls back to sound card 0.
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_TRUE(dialogs->asked[0].text.contains("ALSA: USB Audio CODEC"));
    EXPECT_EQ(run.form->Player2->Soundcard(), 0u);
    // Opening the dialog asks again; the card is still away and is not told again.
    run.options->show();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->asked.size(), 1u);
    ASSERT_TRUE(run.form->FormClose());
    zv::SettingsModel after;
    after.Load();
    // Closing keeps the stored card name and Player2 = 3; the fallback to card 0 is not written
    // back to the settings.
    EXPECT_EQ(after.Values().AudioOut.Player2Card, "ALSA: USB Audio CODEC");
    EXPECT_EQ(after.Values().AudioOut.Player2, 3);
}

TEST_F(MainFormOptionsTest, FontChangesAtOnceAndCancelPutsTheStoredFontBack) {
    ProgramRun run(appDir);
    run.form->show();
    run.form->FormActivate();
    EXPECT_EQ(run.form->font().pointSize(), 8);  // size item 2
    TOptions& o = *run.options;
    o.show();
    QComboBox* size = o.General->FontSize;
    size->setFocus();
    // Two Down presses move from size item 2 to item 4, and the main window changes to 10 points
    // before OK is pressed.
    QTest::keyClick(size, Qt::Key_Down);
    QTest::keyClick(size, Qt::Key_Down);
    EXPECT_EQ(run.form->font().pointSize(), 10);
    // Cancel brings the stored size back, item 2 at 8 points.
    o.CancelBtnClick();
    EXPECT_EQ(run.form->font().pointSize(), 8);
    // OK keeps it, and the next start uses it.
    o.show();
    size->setFocus();
    // One Up press from item 2 goes to item 1, which is 7 points.
    QTest::keyClick(size, Qt::Key_Up);
    o.OKClick();
    EXPECT_EQ(run.form->font().pointSize(), 7);
    // The setting stores the item's index, 1, and not the point size.
    EXPECT_EQ(run.settings.Values().Algemeen.FontSize, 1);
}

TEST_F(MainFormOptionsTest, ChangesMadeInTheDialogAreFoundAsLeftAfterARestart) {
    {
        // The first run sits in its own scope, so all its windows are destroyed before the second
        // run loads the settings it saved.
        ProgramRun run(appDir);
        run.form->FormActivate();
        TOptions& o = *run.options;
        o.show();
        o.Equalizer->EqClick(o.Equalizer->EqLeft);
        o.Equalizer->Eq[4]->SetValue(9);  // left deck, 1 kHz up 0.9 dB
        // The pitch range changes at once, before OK: bar position 1 gives deck 2's slider a range
        // from 900 to 1100.
        o.Players->PitchBar->setValue(1);
        EXPECT_EQ(run.form->PitchLow, 900);
        EXPECT_EQ(run.form->PitchHigh, 1100);
        EXPECT_EQ(run.form->ThePlayers->Deck(2).Pitch->MinValue(), 900);
        EXPECT_EQ(run.form->ThePlayers->Deck(2).Pitch->MaxValue(), 1100);
        o.Database->ShowAlbum->setChecked(false);
        o.Players->Stereo1->setValue(2);
        o.Database->WheelScroll->setText("4");
        o.OKClick();
        // After OK the Album column gets the width -1, the same value that a stored ShowAlbum of 0
        // gives at start.
        EXPECT_EQ(run.form->DBGrid->ColWidths(run.Column("Album")), -1);
        ASSERT_TRUE(run.form->FormClose());
    }
    ProgramRun again(appDir);
    again.form->FormActivate();
    TOptions& o = *again.options;
    EXPECT_TRUE(o.Equalizer->EqLeft->Lit());
    EXPECT_EQ(o.Equalizer->Eq[4]->Value(), 9);
    EXPECT_EQ(o.Players->PitchBar->value(), 1);
    EXPECT_EQ(again.form->PitchLow, 900);
    EXPECT_FALSE(o.Database->ShowAlbum->isChecked());
    EXPECT_EQ(again.form->DBGrid->ColWidths(again.Column("Album")), -1);
    // The value 2 given to Stereo1 comes back after the restart as Channel[0].
    EXPECT_EQ(o.Players->Channel[0], 2);
    EXPECT_EQ(again.form->DBGrid->WheelMoveBy(), 4);
}

}  // namespace
