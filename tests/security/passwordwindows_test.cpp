// The password prompt, the change-password window and the lock of the management entries, as
// the operator uses them (messages answered by script).
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QtTest/QTest>

#include "dialogs/scripteddialogs.h"
#include "security/passwordstore.h"
#include "security/ui/changepassword.h"
#include "security/ui/managemententries.h"
#include "security/ui/password.h"
#include "support/testenv.h"

namespace {

using Kind = zv::StoredPassword::Kind;

// Fixture giving each test its own temporary application folder and a PasswordStore on that
// folder, used to seed or inspect the stored password.
class PasswordWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The trailing slash matters, because every path below is built as appDir + "data/...".
        appDir = zvtest::MakeTempDir("pw") + '/';
        store = std::make_unique<zv::PasswordStore>(appDir.toStdString());
        // The windows' own stores get the same round count through Store().SetRounds in the tests
        // below.
        store->SetRounds(50);
    }
    // Collects the text of every message the scripted dialogs were asked to show, in order, so one
    // expectation can compare the whole sequence. An empty list means no message appeared.
    QStringList Messages() {
        QStringList texts;
        for (const zv::DialogRequest& r : dialogs->asked) texts << r.text;
        return texts;
    }

    // Installs scripted dialogs for the fixture's lifetime. Its asked list records each message
    // request.
    zv::ScriptedDialogsGuard dialogs;
    QString appDir;
    std::unique_ptr<zv::PasswordStore> store;
};

// Each case writes or removes security.ini, types a password and presses OK, then checks the
// dialog result and whether exactly one "Password wrong" message appeared.
TEST_F(PasswordWindowsTest, PromptAcceptsWarnsOrJustCloses) {
    // One window serves every case, so each pass must reset the result and the message list
    // itself.
    TPassword w(appDir);
    EXPECT_EQ(w.windowTitle(), "Security");
    EXPECT_EQ(w.Paswoord->echoMode(), QLineEdit::Password);
    struct Case {
        const char* stored;  // nullptr: no file
        QString typed;
        int result;
        bool warned;
    };
    const Case cases[] = {
        {nullptr, "qorvex", QDialog::Accepted, false},
        {nullptr, "letmein", QDialog::Rejected, true},
        {nullptr, "qor", QDialog::Rejected, false},  // too short: closes without a word
        {"84A431F", "qorvex", QDialog::Rejected, true},
        {"4A521E77", "qorvex", QDialog::Accepted, false},  // the scramble of the built-in itself
        {"garbage!", "qorvex", QDialog::Rejected, true},
    };
    for (const Case& c : cases) {
        // A stored value goes under [Zelvaron] as USER= with CRLF line ends. A null entry removes
        // the file instead, so the prompt falls back to its behaviour without a file.
        if (c.stored)
            zvtest::WriteFile(appDir + "data/security.ini",
                              std::string("[Zelvaron]\r\nUSER=") + c.stored + "\r\n");
        else
            QFile::remove(appDir + "data/security.ini");
        dialogs->asked.clear();
        // -1 is neither Accepted nor Rejected, so a result that OKBtnClick left untouched fails
        // either expectation.
        w.setResult(-1);
        w.Paswoord->setText(c.typed);
        w.OKBtnClick();
        EXPECT_EQ(w.result(), c.result)
            << c.typed.toStdString() << " with " << (c.stored ? c.stored : "none");
        // With no file, "letmein" gives Rejected plus one warning, while "qor" gives Rejected and
        // an empty list.
        EXPECT_EQ(Messages(), c.warned ? QStringList{"Password wrong"} : QStringList{})
            << c.typed.toStdString();
    }
}

// Showing the prompt must clear stale text and focus the box. Return must act as OK for a password
// holding a non-ASCII character.
TEST_F(PasswordWindowsTest, PromptEmptiesOnShowingAndTakesEnterAsOk) {
    // The store holds the same UTF-8 text that is later put in the box, so acceptance shows the
    // typed text is compared in its UTF-8 form.
    ASSERT_TRUE(store->Write("S\xC3\xA9same 1"));
    TPassword w(appDir);
    w.Paswoord->setText("left over");
    w.show();
    // Focus only moves to a widget in an active window, so the hasFocus check depends on this.
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(w.Paswoord->text().isEmpty());
    EXPECT_TRUE(w.Paswoord->hasFocus());
    w.Paswoord->setText(QString::fromUtf8("S\xC3\xA9same"));  // typing tools know ASCII only
    QTest::keyClicks(w.Paswoord, " 1");
    QTest::keyClick(w.Paswoord, Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Accepting also hides the window, and success shows no message.
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(dialogs->asked.empty());
}

// Each bad pair must show exactly its message, keep the window open, clear both boxes and put the
// focus back in the first box. After all cases no file exists.
TEST_F(PasswordWindowsTest, ChangeRefusesShortAndDifferentEntries) {
    TChangePassword w(appDir);
    // The window owns its own store, so it is given the same round count as the fixture's store.
    w.Store().SetRounds(50);
    w.show();
    QApplication::setActiveWindow(&w);
    struct Case {
        QString first, again, message;
    };
    // "abc" has 3 characters, below the minimum of 4, so the length message is shown even though
    // both entries agree.
    const Case cases[] = {
        {"abc", "abc", "The password must atleast contain 4 characters!"},
        {"", "", "The password must atleast contain 4 characters!"},
        {"abcd", "abcD", "The new password is NOT wright!"},
        {"abcd", "", "The new password is NOT wright!"},
    };
    for (const Case& c : cases) {
        dialogs->asked.clear();
        // Focus starts in the second box, so the later check shows the window moved it back to the
        // first.
        w.NewPaswoordCheck->setFocus();
        w.NewPaswoord->setText(c.first);
        w.NewPaswoordCheck->setText(c.again);
        w.OKBtnClick();
        EXPECT_EQ(Messages(), QStringList{c.message}) << c.first.toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.NewPaswoord->text().isEmpty());
        EXPECT_TRUE(w.NewPaswoordCheck->text().isEmpty());
        EXPECT_TRUE(w.NewPaswoord->hasFocus());
    }
    // Refused entries never reach the store.
    EXPECT_FALSE(QFile::exists(appDir + "data/security.ini"));
}

TEST_F(PasswordWindowsTest, ChangeByKeyboardKeepsADigest) {
    TChangePassword w(appDir);
    w.Store().SetRounds(50);
    w.show();
    QApplication::setActiveWindow(&w);
    const QString password = QString(1000, QChar(0x00FC));  // 1000 characters, none ASCII
    QTest::keyClicks(w.NewPaswoord, "abcd");
    QTest::keyClick(w.NewPaswoord, Qt::Key_Return);  // Enter goes to the next box, changes nothing
    EXPECT_TRUE(w.NewPaswoordCheck->hasFocus());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.NewPaswoord->text(), "abcd");  // no Enter character either
    w.NewPaswoord->setFocus();
    // The down arrow also moves from the first box to the second.
    QTest::keyClick(w.NewPaswoord, Qt::Key_Down);
    EXPECT_TRUE(w.NewPaswoordCheck->hasFocus());

    w.NewPaswoord->setText(password);
    w.NewPaswoordCheck->setText(password);
    QTest::keyClick(w.NewPaswoordCheck, Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(dialogs->asked.empty());
    // Read back through the fixture's store on the same folder, which shows the window wrote to
    // appDir's data/security.ini.
    const zv::StoredPassword kept = store->Read();
    EXPECT_EQ(kept.kind, Kind::Digest);
    // toStdString gives UTF-8, so the digest must have been made from the password's UTF-8 form.
    EXPECT_TRUE(kept.Matches(password.toStdString()));

    // Shown again: both boxes empty, the focus in the first.
    w.show();
    // A second show() repeats the clearing done on the first.
    EXPECT_TRUE(w.NewPaswoord->text().isEmpty());
    EXPECT_TRUE(w.NewPaswoordCheck->text().isEmpty());
}

// A folder at the file's path makes the write fail. The window must report it with a fixed prefix
// followed by the reason, stay open and not accept.
TEST_F(PasswordWindowsTest, ChangeThatCannotBeSavedSaysSoAndStaysOpen) {
    // Something in the way of the file (a folder of that name): nothing can be kept there.
    ASSERT_TRUE(QDir().mkpath(appDir + "data/security.ini/x"));
    TChangePassword w(appDir);
    w.Store().SetRounds(50);
    w.show();
    w.NewPaswoord->setText("new password");
    w.NewPaswoordCheck->setText("new password");
    w.OKBtnClick();
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_TRUE(dialogs->asked[0].text.startsWith("The password could not be saved: "))
        << dialogs->asked[0].text.toStdString();
    EXPECT_TRUE(w.isVisible());
    // The result only needs to be anything but Accepted.
    EXPECT_NE(w.result(), QDialog::Accepted);
}

// A prompt that answers as scripted, counting how often it was asked.
class FakePrompt : public QDialog {
  public:
    // Shows nothing. It counts the call and returns answer, so a test can see whether
    // ManagementEntries asked for a password and steer the outcome.
    int exec() override {
        ++asked;
        return answer;
    }
    int answer = QDialog::Rejected;
    int asked = 0;
};

// A menu with two guarded entries, the open/close entry, a separator and an edit entry. The lock
// is given the open/close action and the separator.
struct Menu {
    QMenu menu;
    QAction* database = menu.addAction("Database");
    QAction* options = menu.addAction("Options");
    QAction* openbeheer = menu.addAction("Open control");
    QAction* n1 = menu.addSeparator();
    QAction* editTrack = menu.addAction("Edit info track(s)");
    // Members are initialised in declaration order, so the lock is built after the actions it
    // refers to.
    zv::ManagementEntries lock{openbeheer, n1};
    Menu() {
        lock.AddEntry(database);
        lock.AddEntry(options);
        // Passed true, and State also records this entry's enabled flag. In the tests below it is
        // hidden and disabled when locked, and shown and enabled when open.
        lock.AddEntry(editTrack, true);
    }
    // Visible entries, enabled state of the edit entry.
    std::vector<bool> State() const {
        // Order: database, options, separator, edit visible, edit enabled, open/close visible.
        return {database->isVisible(),  options->isVisible(),   n1->isVisible(),
                editTrack->isVisible(), editTrack->isEnabled(), openbeheer->isVisible()};
    }
};

// Opening asks the prompt and succeeds only on Accepted. Closing never asks.
TEST(ManagementEntriesTest, OpenNeedsThePromptCloseDoesNot) {
    Menu m;
    FakePrompt prompt;
    m.lock.SetPasswordWindow(&prompt);
    using S = std::vector<bool>;
    // Locked at start: the guarded entries and the separator are hidden, and only the open/close
    // entry shows.
    EXPECT_EQ(m.State(), (S{false, false, false, false, false, true}));  // closed at start
    EXPECT_FALSE(m.lock.IsOpen());

    // FakePrompt answers Rejected by default.
    m.lock.OpenbeheerClick();  // refused
    EXPECT_EQ(prompt.asked, 1);
    EXPECT_FALSE(m.lock.IsOpen());
    EXPECT_EQ(m.openbeheer->text(), "Open control");

    prompt.answer = QDialog::Accepted;
    m.lock.OpenbeheerClick();
    EXPECT_EQ(prompt.asked, 2);
    EXPECT_EQ(m.State(), (S{true, true, true, true, true, true}));
    EXPECT_EQ(m.openbeheer->text(), "Close control");

    m.lock.OpenbeheerClick();  // closing asks nothing
    EXPECT_EQ(prompt.asked, 2);
    EXPECT_EQ(m.State(), (S{false, false, false, false, false, true}));
    EXPECT_EQ(m.openbeheer->text(), "Open control");
}

TEST(ManagementEntriesTest, SecuringSwitch) {
    using S = std::vector<bool>;
    Menu m;
    // With false, everything is open and the open/close entry is hidden.
    m.lock.ApplySecuring(false);  // default: open at once, no open/close entry
    EXPECT_EQ(m.State(), (S{true, true, true, true, true, false}));
    m.lock.ApplySecuring(true);  // checked and OK: the entry shows, the functions stay open
    EXPECT_EQ(m.State(), (S{true, true, true, true, true, true}));
    EXPECT_EQ(m.openbeheer->text(), "Close control");
    // Beheer("Close") locks without asking the prompt.
    m.lock.Beheer("Close");
    // Applying true on a locked state keeps it locked, whereas the first apply on the open state
    // left it open.
    m.lock.ApplySecuring(true);  // applied again at the next start: stays locked
    EXPECT_EQ(m.State(), (S{false, false, false, false, false, true}));

    // A language change puts the caption for the current state.
    m.lock.SetTexts("Beheer openen", "Beheer sluiten");
    EXPECT_EQ(m.openbeheer->text(), "Beheer openen");
    FakePrompt prompt;
    prompt.answer = QDialog::Accepted;
    m.lock.SetPasswordWindow(&prompt);
    m.lock.OpenbeheerClick();
    EXPECT_EQ(m.openbeheer->text(), "Beheer sluiten");
    EXPECT_TRUE(m.lock.IsOpen());
}

// With no password window set, opening is refused.
TEST(ManagementEntriesTest, NoPromptKeepsItLocked) {
    Menu m;
    m.lock.OpenbeheerClick();
    EXPECT_FALSE(m.lock.IsOpen());
}

}  // namespace
