// The options dialog: what Reset reads, OK writes and Cancel discards; what reaches the players
// and the main window at once; the device lists; pages plugged in from outside.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QTest>

#include "dialogs/scripteddialogs.h"
#include "options/options.h"
#include "optionstesthost.h"
#include "settings/settingskeys.h"
#include "support/testenv.h"

namespace {

// SetUp fills a fresh program folder with language files, a bitmap, skin folders and stray files.
// It also picks a settings path that does not exist yet, so each test starts as a fresh
// installation.
class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        appDir = zvtest::MakeTempDir("options-appdir") + '/';
        // Deutsch.LNG checks that the language extension matches without regard to case;
        // readme.txt must not be listed.
        for (const char* f : {"English.lng", "Nederlands.lng", "Deutsch.LNG", "readme.txt", "Clouds.bmp"})
            zvtest::WriteFile(appDir + f, "x");
        QDir().mkpath(appDir + "skins/Dark Steel");
        QDir().mkpath(appDir + "skins/Amber");
        // A hidden folder and a plain file under skins must not appear as player looks.
        QDir().mkpath(appDir + "skins/.cache");
        zvtest::WriteFile(appDir + "skins/notes.txt", "x");
        iniPath = zvtest::MakeTempDir("options-config") + "/zelvaron.ini";
    }

    // The dialog over the settings file as it is now.
    std::unique_ptr<TOptions> MakeDialog() {
        // A new model is loaded on each call, so a test can write the file first and see it read.
        settings = std::make_unique<zv::SettingsModel>(iniPath);
        settings->Load();
        auto dialog = std::make_unique<TOptions>(*settings, appDir);
        // The host records what the dialog sends to the players, the grid and the main window; the
        // assertions read it.
        dialog->SetHost(&host);
        return dialog;
    }

    // Reads the file back through a separate model, so the assertions see what reached disk rather
    // than the dialog's model.
    zv::Settings Stored() const {
        zv::SettingsModel m(iniPath);
        m.Load();
        return m.Values();
    }

    // The device list as the left deck's player reports it.
    static void ListDevices(TOptions& dialog, const QStringList& devices) {
        // The device count of a module comes first, then each device by its index.
        dialog.OutputModuleInfo(zv::audio::kModuleWave, devices.size());
        for (int i = 0; i < devices.size(); ++i)
            dialog.OutputDeviceInfo(zv::audio::kModuleWave, i, devices[i]);
        // The second module repeats them under other names: ignored.
        dialog.OutputModuleInfo(zv::audio::kModuleDSound, devices.size());
        dialog.OutputDeviceInfo(zv::audio::kModuleDSound, 0, "ignored");
    }

    QString appDir;
    QString iniPath;
    zvtest::OptionsTestHost host;
    std::unique_ptr<zv::SettingsModel> settings;
};

TEST_F(OptionsTest, ListsComeFromTheProgramFolderAndPagesStandInOrder) {
    auto dialog = MakeDialog();
    auto items = [](QComboBox* box) {
        QStringList l;
        for (int i = 0; i < box->count(); ++i) l << box->itemText(i);
        return l;
    };
    // Languages are the .lng files without their extension, sorted; background images are the
    // bitmaps after <None>; looks are the skin subfolders after <Default>.
    EXPECT_EQ(items(dialog->General->Language), QStringList({"Deutsch", "English", "Nederlands"}));
    EXPECT_EQ(items(dialog->General->BackImage), QStringList({"<None>", "Clouds"}));
    EXPECT_EQ(items(dialog->General->PlayerLook), QStringList({"<Default>", "Amber", "Dark Steel"}));
    EXPECT_EQ(items(dialog->General->FontSize), QStringList({"6", "7", "8", "9", "10", "11", "12"}));
    QStringList tabs;
    for (int i = 0; i < dialog->Pages->count(); ++i) tabs << dialog->Pages->tabText(i);
    // The five built-in pages stand in this fixed order.
    EXPECT_EQ(tabs, QStringList({"General", "Players", "Database", "Security", "Equalizer"}));
}

TEST_F(OptionsTest, FreshInstallationReadsDefaults) {
    auto dialog = MakeDialog();
    // Reset over an empty file shows the defaults and also applies them. The pitch range, the
    // equalizers and the player priorities reach the host, and exactly one settings set is
    // applied.
    dialog->ResetClick();
    EXPECT_TRUE(dialog->General->WinSizeable->isChecked());
    EXPECT_TRUE(dialog->General->Minimizeable->isChecked());
    EXPECT_TRUE(dialog->General->StartBlackScrn->isChecked());
    EXPECT_TRUE(dialog->General->ShowHints->isChecked());
    EXPECT_FALSE(dialog->General->SafeClose->isChecked());
    EXPECT_EQ(dialog->General->Language->currentText(), "English");
    EXPECT_EQ(dialog->General->FontSize->currentText(), "8");
    EXPECT_EQ(dialog->Players->PitchBar->value(), 2);
    EXPECT_EQ(dialog->Players->PriorityBar->value(), 3);
    ASSERT_TRUE(host.pitch);
    // Pitch step 2 maps to 800..1200, as PitchBarSetsBothDeckSliderRanges traces.
    EXPECT_EQ(*host.pitch, std::make_pair(800, 1200));
    // Both equalizers are off: flat levels went to both decks, none to the pre-listen player.
    EXPECT_EQ(host.LastEqualizer(1), std::vector<int>(64, 0));
    EXPECT_EQ(host.LastEqualizer(2), std::vector<int>(64, 0));
    EXPECT_TRUE(host.LastEqualizer(3).empty());
    ASSERT_EQ(host.applied.size(), 1u);
    EXPECT_EQ(host.players[0]->Priority(), 3u);
    EXPECT_EQ(host.players[1]->Priority(), 3u);
}

TEST_F(OptionsTest, OKWritesExactlyWhatResetReads) {
    // Every key the pages show, away from its default.
    const QString font = QFontDatabase::families().value(0);
    {
        zv::SettingsModel m(iniPath);
        m.Load();
        zv::Settings& s = m.Values();
        // Positional values for every field of the general section, each chosen away from its
        // default.
        s.Algemeen = {0, 0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 1, "Nederlands", font, 5, "Clouds", "Dark Steel",
                      4, 1};
        s.AudioOut = {2, 3, 1, 4, "ALSA: A", "ALSA: B", "ALSA: C", "ALSA: D", 0, 2,
                      0, 2, 4, 3, 0,         0,         0,         0,         0};
        s.Database = {0, 0, 0, 0, 0, 1, 0, 0, 7};
        s.EqPlayer[0].On = 1;
        s.EqPlayer[1].On = 1;
        for (int b = 0; b < zv::kEqBands; ++b) {
            // Left bands sit at their lower limits and right bands count up from 1, so no band
            // keeps its default of 0.
            s.EqPlayer[0].Bands[b] = -zv::kEqBandLimits[b];
            s.EqPlayer[1].Bands[b] = b + 1;
        }
        s.Algemeen.ShowHints = 2;  // a greyed box stays greyed
        ASSERT_TRUE(m.Save());
    }
    const zv::Settings before = Stored();
    auto dialog = MakeDialog();
    dialog->ResetClick();
    EXPECT_EQ(dialog->General->ShowHints->checkState(), Qt::PartiallyChecked);
    // Whatever the pages do not write would now fall back to its default.
    settings->Values() = zv::Settings{};
    // OK must write every shown key from the widgets alone, since the model now holds only
    // defaults.
    dialog->OKClick();
    const zv::Settings after = Stored();
    zv::Settings b = before, a = after;
    int compared = 0;
    // Each key is compared as text or integer according to its kind. The counter proves that no
    // more keys were skipped than intended.
    for (const zv::SettingKey& k : zv::SettingKeys()) {
        if (k.section == "Window" || k.section == "ShortCuts" || k.section == "Analysis" ||
            k.key == "AutomixSec" || k.key == "RandNum")
            continue;  // not on these pages
        ++compared;
        if (k.isText)
            EXPECT_EQ(k.text(a), k.text(b)) << k.section.toStdString() << "/" << k.key.toStdString();
        else
            EXPECT_EQ(k.integer(a), k.integer(b)) << k.section.toStdString() << "/" << k.key.toStdString();
    }
    EXPECT_EQ(compared, 67);  // every key but the window, shortcuts, analysis, automix seconds and shuffle
    // OK also closes the dialog.
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(OptionsTest, CancelDiscardsTheEditsAndAppliesTheStoredValuesAgain) {
    auto dialog = MakeDialog();
    dialog->ResetClick();
    dialog->show();
    dialog->General->SafeClose->setChecked(true);
    dialog->Database->ShowAlbum->setChecked(false);
    dialog->Equalizer->EqClick(dialog->Equalizer->EqLeft);
    dialog->Equalizer->Eq[4]->SetValue(12);
    ASSERT_EQ(host.LastEqualizer(1)[5], 12);  // heard at once
    dialog->Players->PitchBar->setValue(3);
    ASSERT_EQ(*host.pitch, std::make_pair(600, 1400));
    // Index 6 is 12 points, since the list starts at 6.
    dialog->General->FontSize->setCurrentIndex(6);

    // Cancel must apply the stored values once more, so the applied count grows by exactly one.
    const size_t applied = host.applied.size();
    dialog->CancelBtnClick();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->General->SafeClose->isChecked());
    EXPECT_TRUE(dialog->Database->ShowAlbum->isChecked());
    EXPECT_FALSE(dialog->Equalizer->EqLeft->Lit());
    EXPECT_EQ(dialog->Equalizer->Eq[4]->Value(), 0);
    EXPECT_EQ(host.LastEqualizer(1), std::vector<int>(64, 0));
    EXPECT_EQ(*host.pitch, std::make_pair(800, 1200));
    EXPECT_EQ(host.applied.size(), applied + 1);
    EXPECT_EQ(host.applied.back().Algemeen.SafeClose, 0);
    // Index 2 is the stored 8 points.
    EXPECT_EQ(dialog->General->FontSize->currentIndex(), 2);
    EXPECT_FALSE(QFileInfo::exists(iniPath));  // nothing written
}

TEST_F(OptionsTest, EqualizerSlidersReachTheirDeckAtOnce) {
    auto dialog = MakeDialog();
    dialog->ResetClick();
    zv::EqualizerPage& eq = *dialog->Equalizer;
    // Off: moving a slider sends flat levels (the hint still follows it).
    eq.Eq[9]->SetValue(-25);  // left 16 kHz
    EXPECT_EQ(host.LastEqualizer(1), std::vector<int>(64, 0));
    // The tooltip shows the value in tenths of a decibel: -25 reads as -2.5.
    EXPECT_EQ(eq.Eq[9]->toolTip(), "-2.5 db");
    eq.EqClick(eq.EqLeft);
    EXPECT_TRUE(eq.EqLeft->Lit());
    std::vector<int> left = host.LastEqualizer(1);
    ASSERT_EQ(left.size(), 64u);
    // Slider 9 drives bands 25 to 31 of the first 32 values, and the second 32 repeat the first.
    for (int band = 0; band < 32; ++band) {
        EXPECT_EQ(left[band], band >= 25 ? -25 : 0) << band;
        EXPECT_EQ(left[32 + band], left[band]) << band;
    }
    EXPECT_EQ(host.LastEqualizer(2), std::vector<int>(64, 0));  // the right deck is untouched
    // The right deck's 1 kHz slider with its switch on.
    eq.EqClick(eq.EqRight);
    eq.Eq[14]->SetValue(18);  // past its ±18 range: held at 18
    std::vector<int> right = host.LastEqualizer(2);
    // The right 1 kHz slider drives bands 5 and 6 but not 7. This matches the left 1 kHz slider
    // Eq[4], which set band 5 in the Cancel test.
    EXPECT_EQ(right[5], 18);
    EXPECT_EQ(right[6], 18);
    EXPECT_EQ(right[32 + 6], 18);
    EXPECT_EQ(right[7], 0);
    // A double click puts the slider back to 0; switching off flattens the deck.
    eq.EqDblClick(eq.Eq[14]);
    EXPECT_EQ(host.LastEqualizer(2), std::vector<int>(64, 0));
    eq.EqClick(eq.EqLeft);
    EXPECT_EQ(host.LastEqualizer(1), std::vector<int>(64, 0));
}

TEST_F(OptionsTest, EqualizerSlidersShowTheirWholeRangeUpIsLouder) {
    auto dialog = MakeDialog();
    dialog->show();
    dialog->Pages->setCurrentWidget(dialog->Equalizer);
    // For every slider, the thumb must rise from minimum to zero to maximum and stay inside the
    // slider.
    for (zv::TQVSlider* slider : dialog->Equalizer->Eq) {
        slider->SetValue(slider->MinValue());
        const QRect low = slider->ThumbRect();
        slider->SetValue(0);
        const QRect middle = slider->ThumbRect();
        slider->SetValue(slider->MaxValue());
        const QRect high = slider->ThumbRect();
        EXPECT_GT(low.top(), middle.top()) << slider->objectName().toStdString();
        EXPECT_GT(middle.top(), high.top()) << slider->objectName().toStdString();
        EXPECT_TRUE(slider->rect().contains(low) && slider->rect().contains(high))
            << slider->objectName().toStdString();
    }
}

TEST_F(OptionsTest, PitchBarSetsBothDeckSliderRanges) {
    auto dialog = MakeDialog();
    dialog->ResetClick();
    // Each pitch step widens the range around 1000: ±50, ±100, ±200, ±400.
    const std::pair<int, int> expected[4] = {{950, 1050}, {900, 1100}, {800, 1200}, {600, 1400}};
    // Steps are visited out of order and end at the default 2, so each change is checked against
    // its own entry.
    for (int p : {0, 1, 3, 2}) {
        dialog->Players->PitchBar->setValue(p);
        ASSERT_TRUE(host.pitch);
        EXPECT_EQ(*host.pitch, expected[p]) << p;
    }
}

TEST_F(OptionsTest, ColumnsPriorityAndTheJinglesPageFollowTheSettings) {
    // A page built outside the dialog: Reset reads the first shortcut key and Write stores 188
    // there, showing that plugged pages take part in Reset and OK.
    struct PluggedPage : zv::OptionsPage {
        explicit PluggedPage(const QString& title) : zv::OptionsPage(title) {}
        void Reset(const zv::Settings& s) override { resetKey = s.ShortCuts.Keys[0]; }
        void Write(zv::Settings& s) const override { s.ShortCuts.Keys[0] = 188; }
        int resetKey = 0;
    };
    auto dialog = MakeDialog();
    auto* shortcuts = new PluggedPage("Shortcuts");
    dialog->AddPage(shortcuts);
    dialog->AddPage(new PluggedPage("Jingles"));
    // Five built-in pages plus the two plugged ones.
    ASSERT_EQ(dialog->Pages->count(), 7);
    // Jingles stands before Shortcuts even though it was added after it.
    EXPECT_EQ(dialog->Pages->tabText(5), "Jingles");
    EXPECT_EQ(dialog->Pages->tabText(6), "Shortcuts");

    settings->Values().Database.ShowAlbum = 0;
    settings->Values().Database.ShowInOutro = 0;
    settings->Values().AudioOut.Jingles = 0;
    settings->Values().AudioOut.Priority = 4;
    dialog->ResetClick();
    // Nothing stored this key, so Reset hands the plugged page the model's default for it.
    EXPECT_EQ(shortcuts->resetKey, 80);
    // A width of -1 marks a hidden column. Album, Intro and Outro follow the two switches turned
    // off above, and Year keeps its width.
    EXPECT_EQ(host.grid.ColWidths(host.Column("Album")), -1);
    EXPECT_EQ(host.grid.ColWidths(host.Column("Intro")), -1);
    EXPECT_EQ(host.grid.ColWidths(host.Column("Outro")), -1);
    EXPECT_EQ(host.grid.ColWidths(host.Column("Year")), 37);
    EXPECT_EQ(host.grid.ColWidths(host.Column("Played times")), -1);  // off unless asked for
    // The Jingles tab is hidden while jingles are off, and shown again once OK turns them on.
    EXPECT_FALSE(dialog->Pages->isTabVisible(5));
    EXPECT_EQ(host.players[0]->Priority(), 4u);
    EXPECT_EQ(host.players[1]->Priority(), 4u);

    dialog->Database->ShowAlbum->setChecked(true);
    dialog->Players->JingleEnabled->setChecked(true);
    dialog->OKClick();
    EXPECT_EQ(host.grid.ColWidths(host.Column("Album")), 64);
    EXPECT_TRUE(dialog->Pages->isTabVisible(5));
    EXPECT_EQ(Stored().ShortCuts.Keys[0], 188);  // the plugged page wrote its key

    // A page with the title of one already there takes its place.
    dialog->AddPage(new PluggedPage("Security"));
    // The replaced page is deleted later, so deferred deletions run before its pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog->Security.isNull());
    EXPECT_EQ(dialog->Pages->count(), 7);
    // The replacement takes the old page's position.
    EXPECT_EQ(dialog->Pages->tabText(3), "Security");
    dialog->ResetClick();  // runs over the new page without the old one
}

TEST_F(OptionsTest, TextValuesSelectOnlyItemsTheListHolds) {
    auto dialog = MakeDialog();
    settings->Values().Algemeen.Language = "Nederlands";
    dialog->ResetClick();
    EXPECT_EQ(dialog->General->Language->currentText(), "Nederlands");
    // An uninstalled language leaves the box where it was, and OK writes what it shows.
    settings->Values().Algemeen.Language = "Klingon";
    settings->Values().Algemeen.PlayerLook = "Gone";
    dialog->ResetClick();
    EXPECT_EQ(dialog->General->Language->currentText(), "Nederlands");
    // The look box stays on its first item, <Default>, for the same reason.
    EXPECT_EQ(dialog->General->PlayerLook->currentText(), "<Default>");
    dialog->OKClick();
    EXPECT_EQ(Stored().Algemeen.Language, "Nederlands");
}

TEST_F(OptionsTest, WheelScrollTakesDigitsOnlyAndEmptyIsAWholePage) {
    auto dialog = MakeDialog();
    dialog->ResetClick();
    QLineEdit* wheel = dialog->Database->WheelScroll;
    wheel->clear();
    // Only digits are accepted, so the letter, the minus sign and the space are dropped.
    QTest::keyClicks(wheel, "1x-2 ");
    EXPECT_EQ(wheel->text(), "12");
    dialog->OKClick();
    EXPECT_EQ(Stored().Database.WheelScroll, 12);
    EXPECT_EQ(host.applied.back().Database.WheelScroll, 12);
    wheel->clear();
    // An empty field is stored as 0.
    dialog->OKClick();
    EXPECT_EQ(Stored().Database.WheelScroll, 0);
}

TEST_F(OptionsTest, OperatorsCardChoiceReachesThePlayerAndIsStoredWithItsName) {
    auto dialog = MakeDialog();
    dialog->ResetClick();
    ListDevices(*dialog, {"Default", "ALSA: Onboard", "ALSA: USB Audio"});
    // The data player and jingle lists start with their own first entries, while the deck lists
    // start with the first reported device.
    EXPECT_EQ(dialog->Players->OutputDataPlayer->itemText(0), "Of not active player");
    EXPECT_EQ(dialog->Players->OutputJingles->itemText(0), "Same as active player");
    EXPECT_EQ(dialog->Players->OutputPlayer1->itemText(0), "Default");
    EXPECT_EQ(dialog->Players->OutputPlayer2->itemText(2), "ALSA: USB Audio");

    dialog->show();
    QComboBox* left = dialog->Players->OutputPlayer1;
    left->setFocus();
    // Two presses from index 0 select index 2, which reaches the left player at once.
    QTest::keyClick(left, Qt::Key_Down);
    QTest::keyClick(left, Qt::Key_Down);
    EXPECT_EQ(left->currentIndex(), 2);
    EXPECT_EQ(host.players[0]->Soundcard(), 2u);
    EXPECT_EQ(host.LastOutput(1), "/dev/wave/2");
    EXPECT_TRUE(host.LastOutput(2).empty());  // the right deck stays on the default
    // The channel bar: the field follows, nothing is sent until the next track opens.
    dialog->Players->Stereo1->setValue(0);
    dialog->OKClick();
    const zv::Settings stored = Stored();
    EXPECT_EQ(stored.AudioOut.Player1, 2);
    // The card is stored both by number and by name.
    EXPECT_EQ(stored.AudioOut.Player1Card, "ALSA: USB Audio");
    EXPECT_EQ(stored.AudioOut.Player1Stereo, 0);
    EXPECT_EQ(stored.AudioOut.Player2, 0);
}

TEST_F(OptionsTest, MissingCardFallsBackToTheDefaultWithOneWarningAndIsKept) {
    {
        zv::SettingsModel m(iniPath);
        m.Load();
        m.Values().AudioOut.Player1 = 2;
        m.Values().AudioOut.Player1Card = "ALSA: USB Audio";
        ASSERT_TRUE(m.Save());
    }
    // Scripted dialogs record each message instead of showing it.
    zv::ScriptedDialogsGuard dialogs;
    auto dialog = MakeDialog();
    dialog->ResetClick();
    // Before the sound system has answered, the stored number is used as it stands.
    EXPECT_EQ(host.players[0]->Soundcard(), 2u);
    ListDevices(*dialog, {"Default", "ALSA: Onboard"});  // the USB card is unplugged
    // The stored name is not in the new list, so the left player falls back to device 0. One
    // warning names the missing card in quotes.
    EXPECT_EQ(host.players[0]->Soundcard(), 0u);
    EXPECT_EQ(host.LastOutput(1), "/dev/wave/0");
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].kind, zv::DialogRequest::Kind::Warning);
    EXPECT_TRUE(dialogs->asked[0].text.contains("\"ALSA: USB Audio\""))
        << dialogs->asked[0].text.toStdString();
    EXPECT_EQ(dialog->Players->OutputPlayer1->currentIndex(), 0);

    // Told once, and the choice survives OK and a new list without the card.
    dialog->OKClick();
    ListDevices(*dialog, {"Default", "ALSA: Onboard"});
    EXPECT_EQ(dialogs->asked.size(), 1u);
    // The fallback is not written back: the stored number and name stay as they were.
    EXPECT_EQ(Stored().AudioOut.Player1, 2);
    EXPECT_EQ(Stored().AudioOut.Player1Card, "ALSA: USB Audio");

    // Plugged in again (under another number): the next opening of the dialog finds it.
    const size_t listed = host.logs[0]->With(zv::audio::XA_MSG_COMMAND_OUTPUT_MODULES_LIST).size();
    dialog->show();
    EXPECT_EQ(host.logs[0]->With(zv::audio::XA_MSG_COMMAND_OUTPUT_MODULES_LIST).size(), listed + 1);
    ListDevices(*dialog, {"Default", "ALSA: USB Audio", "ALSA: Onboard"});
    // The card is found by its name at its new index 1, and no second warning is given.
    EXPECT_EQ(host.players[0]->Soundcard(), 1u);
    EXPECT_EQ(host.LastOutput(1), "/dev/wave/1");
    EXPECT_EQ(dialog->Players->OutputPlayer1->currentText(), "ALSA: USB Audio");
    EXPECT_EQ(dialogs->asked.size(), 1u);
}

TEST_F(OptionsTest, SettingsThatCannotBeWrittenAreToldOnceAndStillApplied) {
    // A file stands where the settings folder should be, so the settings file cannot be created.
    const QString blocked = zvtest::MakeTempDir("options-blocked") + "/config";
    zvtest::WriteFile(blocked, "a file where the folder should be");
    iniPath = blocked + "/zelvaron.ini";
    zv::ScriptedDialogsGuard dialogs;
    auto dialog = MakeDialog();
    dialog->ResetClick();
    dialog->General->SafeClose->setChecked(true);
    dialog->OKClick();
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_TRUE(dialogs->asked[0].text.startsWith("The settings could not be written"))
        << dialogs->asked[0].text.toStdString();
    // The model and the host still get the new value, and the dialog closes despite the failed
    // write.
    EXPECT_EQ(settings->Values().Algemeen.SafeClose, 1);
    EXPECT_EQ(host.applied.back().Algemeen.SafeClose, 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(OptionsTest, FontLinksAndPasswordGoToTheMainWindow) {
    auto dialog = MakeDialog();
    dialog->ResetClick();
    dialog->show();
    QComboBox* size = dialog->General->FontSize;
    size->setFocus();
    QTest::keyClick(size, Qt::Key_Down);  // 8 -> 9 points, applied at once
    ASSERT_TRUE(host.mainFont);
    EXPECT_EQ(host.mainFont->second, 9);
    // The main window gets the family shown on the general page together with the new size.
    EXPECT_EQ(host.mainFont->first, dialog->General->FontFamily());
    dialog->Security->ChangePass->click();
    EXPECT_EQ(host.passwordShown, 1);
    emit dialog->General->DownloadLink->linkActivated("#");
    emit dialog->Players->CardLink->linkActivated("#");
    // Each link reports its own number to the host, in the order they were activated.
    EXPECT_EQ(host.links, std::vector<int>({4, 3}));
}

}  // namespace
