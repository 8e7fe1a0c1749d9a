// The jingle windows, the main window's jingle drop-down and the options page, on the offscreen
// platform with scripted engines.
#include "decks/ui/jinglewindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "decks/jinglecore.h"
#include "decks/ui/jingledesk.h"
#include "decks/ui/jinglespage.h"
#include "decktestbed.h"
#include "dialogs/scripteddialogs.h"
#include "settings/settingsmodel.h"
#include "support/mp3fixtures.h"
#include "support/scriptedengine.h"
#include "support/testenv.h"

namespace {

using namespace zv::audio;

// The desk's engine factory appends a fresh EngineLog for each player it makes. So jingleLogs[n]
// is the log of the n-th player created, which JingleState relies on.
class JingleDeskTest : public zvtest::DeckTestBed {
  protected:
    JingleDeskTest() {
        appDir = zvtest::MakeTempDir("jingleapp");
        settings = std::make_unique<zv::SettingsModel>(appDir + "/zelvaron.ini");
        desk = std::make_unique<zv::JingleDesk>(*settings, *pair, clock, [this] {
            jingleLogs.push_back(std::make_shared<zvtest::EngineLog>());
            return std::make_unique<zvtest::ScriptedEngine>(jingleLogs.back());
        });
        desk->LoadList(appDir);
    }
    // The desk is destroyed first; then the posted deferred deletes are delivered, so objects
    // queued for deletion are gone before the fixture ends.
    ~JingleDeskTest() override {
        desk.reset();
        FlushDeletes();
    }
    // Runs pending deferred deletions at once, without an event loop.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static std::string Jingle(int ms = 1200) {
        zvtest::Mp3Recipe recipe;
        recipe.lengthMs = ms;
        return zvtest::MakeMp3(recipe);
    }
    // A state notice for the jingle player made n-th.
    void JingleState(zv::JingleCore& core, int n, int state) {
        // GetPlayerMode makes the player log a command. Its serial is taken and the command
        // popped, so it never shows in later command checks. The notice then answers with that
        // serial, as the engine would.
        core.Player().GetPlayerMode();
        auto& commands = jingleLogs[n]->commands;
        const unsigned serial = commands.back().serial;
        commands.pop_back();
        jingleLogs[n]->notify(zvtest::StateNotice(state, serial));
    }
    // Returns nullptr when no top-level jingle window shows this core, for example after it
    // closed.
    TJingleWindow* WindowOf(const zv::JingleCore& core) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* jw = qobject_cast<TJingleWindow*>(w); jw && jw->Core() == &core) return jw;
        return nullptr;
    }
    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < desk->JingleList->count(); ++i) items << desk->JingleList->itemText(i);
        return items;
    }

    QString appDir;
    std::unique_ptr<zv::SettingsModel> settings;
    std::vector<std::shared_ptr<zvtest::EngineLog>> jingleLogs;
    std::unique_ptr<zv::JingleDesk> desk;
};

TEST_F(JingleDeskTest, TheWindowShowsItsJingleAndItsControlsWork) {
    const int before = TJingleWindow::LiveCount();
    zv::JingleList& list = desk->List();
    list.Add(Jingle(), "Station ident");
    // The drop-down is rebuilt from the list only when CreateJingleList is called.
    desk->CreateJingleList();
    desk->JingleList->setCurrentIndex(0);
    desk->PlayJingleClick();
    ASSERT_EQ(desk->Hub().OpenCount(), 1);
    zv::JingleCore& core = *desk->Hub().Open().front();
    TJingleWindow* window = WindowOf(core);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The caption is "Jingle " plus the description, and the object name is the counter's serial
    // name.
    EXPECT_EQ(window->windowTitle(), "Jingle Station ident");
    EXPECT_EQ(window->objectName(), "JP0");
    EXPECT_EQ(window->JingleName->text(), "Station ident");
    EXPECT_EQ(window->Volume->value(), 60);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);

    // State 1 marks the player as playing, so timecodes reach the window's Time label.
    JingleState(core, 0, 1);
    core.NotifyInputTimecode(0, 0, 7, 25);
    EXPECT_EQ(window->Time->text(), " -  0:07.25");
    window->Volume->setValue(20);
    EXPECT_EQ(core.Volume(), 20);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    // A double-click on the volume slider puts it back to 60.
    QApplication::sendEvent(window->Volume, &dbl);
    EXPECT_EQ(window->Volume->value(), 60);
    window->Fade->click();
    EXPECT_TRUE(core.Fading());
    // With fading on, two timecodes take the volume from 60 to 59.
    core.NotifyInputTimecode(0, 0, 7, 0);
    core.NotifyInputTimecode(0, 0, 6, 90);
    EXPECT_EQ(window->Volume->value(), 59);

    // Stop: the player is told to stop; its notice closes the window.
    window->Stop->click();
    EXPECT_FALSE(jingleLogs[0]->With(XA_MSG_COMMAND_STOP).empty());
    JingleState(core, 0, 0);
    EXPECT_FALSE(window->isVisible());
    // The window is freed only through the deferred delete. Only after that and a clock step are
    // the live count, the hub and the engine checked.
    FlushDeletes();
    clock.Advance(1);
    EXPECT_EQ(TJingleWindow::LiveCount(), before);
    EXPECT_EQ(desk->Hub().OpenCount(), 0);
    EXPECT_TRUE(jingleLogs[0]->deleted);
}

TEST_F(JingleDeskTest, EnterInTheDropDownPlaysAndTheEmptyListPlaysNothing) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // An empty list shows a single empty item, and Enter on it opens no jingle.
    QApplication::sendEvent(desk->JingleList, &enter);
    EXPECT_EQ(desk->Hub().OpenCount(), 0);
    EXPECT_EQ(Items(), QStringList{""});
    desk->List().Add(Jingle(), "B");
    desk->List().Add(Jingle(1300), "A");
    desk->CreateJingleList();
    // The drop-down follows the list's sorted order, not the order of adding.
    EXPECT_EQ(Items(), (QStringList{"A", "B"}));
    desk->JingleList->setCurrentIndex(1);
    QApplication::sendEvent(desk->JingleList, &enter);
    ASSERT_EQ(desk->Hub().OpenCount(), 1);
    EXPECT_EQ(desk->Hub().Open().front()->Title(), "B");
}

// A thousand jingles through windows and players: none is left open, alive or counted.
TEST_F(JingleDeskTest, AThousandJinglesLeaveNoWindowOrPlayerBehind) {
    const int before = TJingleWindow::LiveCount();
    const std::string file = Jingle();
    for (int i = 0; i < 1000; ++i) {
        // Each pass ends its jingle before the next one loads, so at most one is open at a time.
        // So the four-jingle limit never refuses a load here.
        ASSERT_TRUE(desk->Hub().LoadJingle(i % 5 == 0, file, 60, "J")) << i;
        zv::JingleCore& core = *desk->Hub().Open().back();
        JingleState(core, i, 1);
        // Odd passes stop through the window's Stop button. Even passes reach state 3 and then let
        // 5 s pass on the clock.
        if (i % 2) {
            WindowOf(core)->Stop->click();
            JingleState(core, i, 0);
        } else {
            JingleState(core, i, 3);
            clock.Advance(5000);  // the run-out, then the end
        }
        // Deletions are flushed every tenth pass and again at the end, so queued windows and
        // players pile up in between.
        if (i % 10 == 9) {
            FlushDeletes();
            clock.Advance(1);
        }
    }
    FlushDeletes();
    clock.Advance(1);
    EXPECT_EQ(TJingleWindow::LiveCount(), before);
    EXPECT_EQ(desk->Hub().OpenCount(), 0);
    EXPECT_EQ(desk->Hub().PendingFree(), 0);
    // Back at the counter's rest value of 1.
    EXPECT_EQ(desk->Hub().Counter().Count(), 1);
    ASSERT_EQ(jingleLogs.size(), 1000u);
    int alive = 0;
    for (const auto& log : jingleLogs) alive += log->deleted ? 0 : 1;
    EXPECT_EQ(alive, 0);
}

TEST_F(JingleDeskTest, TheOptionsPageAddsRemovesAndPreviews) {
    zv::ScriptedDialogsGuard dialogs;
    zv::JinglesPage page(*desk);
    const std::string files[3] = {Jingle(1100), Jingle(1200), Jingle(1300)};
    const char* names[3] = {"Zoo", "Apple, \"red\"", "Mid"};
    for (int i = 0; i < 3; ++i) {
        page.FileName->setText(QString::fromStdString(files[i]));
        page.Description->setText(names[i]);
        page.AddJingleBtn->click();
        // A successful add clears the file field.
        EXPECT_TRUE(page.FileName->text().isEmpty());
    }
    // Nothing is added without an existing file or a description.
    page.FileName->setText("/nowhere.mp3");
    page.Description->setText("Gone");
    page.AddJingleBtn->click();
    page.FileName->setText(QString::fromStdString(files[0]));
    page.Description->clear();
    page.AddJingleBtn->click();
    EXPECT_EQ(Items(), (QStringList{"Apple, \"red\"", "Mid", "Zoo"}));
    EXPECT_EQ(page.JingleData->rowCount(), 3);
    // The field's limit matches the 25 characters CleanDescription keeps.
    EXPECT_EQ(page.Description->maxLength(), 25);
    page.ClearBtn->click();
    EXPECT_TRUE(page.FileName->text().isEmpty());

    // The list is on disk: a fresh desk reads it back.
    {
        // A desk built without an engine factory is enough to read the saved list.
        zv::JingleDesk other(*settings, *pair, clock);
        other.LoadList(appDir);
        EXPECT_EQ(other.JingleList->count(), 3);
        EXPECT_EQ(other.List().Description(0), "Apple, \"red\"");
    }

    // Remove asks first; No keeps the jingle.
    page.JingleData->setCurrentCell(1, 0);
    // The answer is queued before the click, because the question is asked during the click.
    dialogs->answers.push_back({zv::DialogAnswer::No, {}});
    page.RemoveJingleBtn->click();
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].kind, zv::DialogRequest::Kind::YesNo);
    EXPECT_EQ(dialogs->asked[0].text, "Do you really want to delete Mid from the jingle list?");
    EXPECT_EQ(dialogs->asked[0].caption, "Delete jingle");
    EXPECT_EQ(Items().size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Row 0 is taken each time, since every removal moves the rest up.
        page.JingleData->setCurrentCell(0, 0);
        dialogs->answers.push_back({zv::DialogAnswer::Yes, {}});
        page.RemoveJingleBtn->click();
    }
    EXPECT_EQ(Items(), QStringList{""});  // the last one leaves one empty item
    page.JingleData->setCurrentCell(0, 0);
    page.RemoveJingleBtn->click();  // nothing to remove: no question
    // One No plus three Yes answers; the empty row raised no question.
    EXPECT_EQ(dialogs->asked.size(), 4u);

    // Play previews the file in a modal window captioned "Preview " and the description; the
    // window ends when the jingle does, and nothing is counted.
    page.FileName->setText(QString::fromStdString(files[2]));
    page.Description->setText("Try");
    QString caption;
    bool closedModal = false;
    // The modal run is replaced by a call that drives the newest player to state 1 and then 0. The
    // window must then have dropped its core and been accepted.
    page.RunModal = [&](TJingleWindow& window) {
        caption = window.windowTitle();
        EXPECT_EQ(window.objectName(), "Preview");
        zv::JingleCore& core = *window.Core();
        JingleState(core, int(jingleLogs.size()) - 1, 1);
        JingleState(core, int(jingleLogs.size()) - 1, 0);
        closedModal = window.Core() == nullptr && window.result() == QDialog::Accepted;
    };
    page.PlayJingleBtn->click();
    EXPECT_EQ(caption, "Preview Try");
    EXPECT_TRUE(closedModal);
    // The preview leaves the counter at its rest value.
    EXPECT_EQ(desk->Hub().Counter().Count(), 1);
    EXPECT_TRUE(jingleLogs.back()->deleted);
}

}  // namespace
