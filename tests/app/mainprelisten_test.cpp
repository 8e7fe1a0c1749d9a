// The pre-listen panel and the library pop-up's pre-listen entries on the real main window, with
// the pre-listen player on the null device: Shift+P in the library plays its current row after
// the headphone question, the panel shows the time and the place, Shift+S stops and rewinds, and
// automix starting a deck stops it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "app/mainform.h"
#include "app/mainprelisten.h"
#include "audio/xamessage.h"
#include "core/appdir.h"
#include "decks/prelistenchoice.h"
#include "decks/ui/mixcontrols.h"
#include "decks/ui/prelistenpanel.h"
#include "dialogs/scripteddialogs.h"
#include "settings/settingsmodel.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"
#include "support/waitfor.h"

namespace {

using zv::DialogAnswer;
using zv::DialogRequest;

class MainPreListenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("ZELVARON_NULL_AUDIO", "1");
        qputenv("ZELVARON_NULL_SPEED", "4");
        QFile::remove(zv::SettingsFilePath());
        appDir = zvtest::MakeTempDir("appdir") + '/';
        settings.Load();
        form = std::make_unique<TForm1>(nullptr, appDir, QString(), settings);
        form->SetWindows({});
        form->show();
        form->FormActivate();
        dialogs->asked.clear();
        QApplication::setActiveWindow(form.get());

        zvtest::Mp3Recipe recipe;
        recipe.lengthMs = 30000;
        track = zvtest::CopyFixture(zvtest::MakeMp3(recipe), appDir.toStdString(), "track.mp3");
        Library().SetRowCount(3);
        Library().SetCells(0, 1, track);
        Library().SetCells(0, 2, appDir.toStdString() + "gone.mp3");
        Library().SetRow(1);
        form->DBGrid->setFocus();
    }
    void TearDown() override { form->FormClose(false); }

    zv::SortGridCore& Library() { return *form->DBGrid; }
    zv::PreListenPanel& Panel() { return *form->PreListen->Panel(); }
    int State() const { return form->DataPlayer->PlayerState(); }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyClick(form->DBGrid, key, mods); }

    zv::ScriptedDialogsGuard dialogs;
    QString appDir;
    std::string track;
    zv::SettingsModel settings;
    std::unique_ptr<TForm1> form;
};

TEST_F(MainPreListenTest, ShiftPPlaysTheCurrentRowAfterTheQuestionAndShiftSStopsAndRewinds) {
    // Automatic card, no deck playing, no card chosen yet: the headphone question for player 1.
    zv::DialogResult yes;
    yes.answer = DialogAnswer::Yes;
    dialogs->answers.push_back(yes);
    Press(Qt::Key_P, Qt::ShiftModifier);
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].kind, DialogRequest::Kind::YesNo);
    EXPECT_EQ(dialogs->asked[0].text.toStdString(), zv::PreListenQuestion(1));
    ASSERT_TRUE(zvtest::WaitFor([&] { return State() == zv::audio::XA_PLAYER_STATE_PLAYING; }));
    // The panel follows the player: elapsed time and the slider's place (of 30).
    ASSERT_TRUE(zvtest::WaitFor([&] { return Panel().DataSlider->Value() >= 2; }));
    EXPECT_NE(Panel().TimeData->text(), "0:00");
    EXPECT_EQ(Panel().DataSlider->MaxValue(), 30);

    // The player still reports its read-ahead after the stop; the panel stays at the start.
    int placesAfterStop = 0;
    form->DataPlayer->OnNotifyMessage = [&](TQVCXAudio*, const zv::audio::XA_Message& m) {
        if ((m.code & 0xff) == zv::audio::XA_MSG_NOTIFY_INPUT_POSITION) ++placesAfterStop;
    };
    Press(Qt::Key_S, Qt::ShiftModifier);
    ASSERT_TRUE(zvtest::WaitFor([&] { return State() == zv::audio::XA_PLAYER_STATE_STOPPED; }));
    zvtest::WaitFor([&] { return placesAfterStop > 0; }, 2000);
    EXPECT_EQ(Panel().DataSlider->Value(), 0);
    EXPECT_EQ(Panel().TimeData->text(), "0:00");
    EXPECT_EQ(form->DeckState(1), 0);  // the keys never reached a deck
    EXPECT_EQ(form->DeckState(2), 0);

    // The card is remembered: the play button plays again without asking.
    Panel().PlayRecord->OnClick(Panel().PlayRecord);
    EXPECT_EQ(dialogs->asked.size(), 1u);
    EXPECT_TRUE(zvtest::WaitFor([&] { return State() == zv::audio::XA_PLAYER_STATE_PLAYING; }));

    // Automix about to start a deck on the same card stops it.
    form->Mix->Mix().StopPreListenFor(2);
    EXPECT_TRUE(zvtest::WaitFor([&] { return State() == zv::audio::XA_PLAYER_STATE_STOPPED; }));
}

TEST_F(MainPreListenTest, NoAnswerAndAMissingFilePlayNothing) {
    Press(Qt::Key_P, Qt::ShiftModifier);  // the question answered No
    ASSERT_EQ(dialogs->asked.size(), 1u);
    Library().SetRow(2);  // a row whose file is gone
    form->PlayRecordClick();
    ASSERT_EQ(dialogs->asked.size(), 2u);
    EXPECT_TRUE(dialogs->asked[1].text.contains("gone.mp3"));
    QApplication::processEvents();
    EXPECT_NE(State(), zv::audio::XA_PLAYER_STATE_PLAYING);
    EXPECT_EQ(Panel().TimeData->text(), "0:00");
}

TEST_F(MainPreListenTest, ThePopUpOffersBothEntriesAheadOfTheOthers) {
    // After "Add to playlist" and its separator, ahead of the management entries.
    const QList<QAction*> entries = form->LibraryPanel->FileDataMenu->actions();
    ASSERT_GE(entries.size(), 5);
    EXPECT_EQ(entries[0], form->LibraryPanel->AddToPlaylist);
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_EQ(entries[2]->text(), "Pre-listen track");
    EXPECT_EQ(entries[2]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_P));
    EXPECT_EQ(entries[3]->text(), "Stop pre-listening");
    EXPECT_EQ(entries[3]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_S));
    EXPECT_TRUE(entries[4]->isSeparator());
    EXPECT_TRUE(form->DBGrid->actions().contains(entries[2]));  // the keys work on the grid
    // Beside the library at the foot of the window, every control visible.
    for (QWidget* w : {static_cast<QWidget*>(Panel().PlayRecord), static_cast<QWidget*>(Panel().StopRecord),
                       static_cast<QWidget*>(Panel().DataSlider), static_cast<QWidget*>(Panel().TimeData)})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
}

}  // namespace
