// Key preview, the Alt hot keys and the shortcut page with real key events on windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "keyboard/keyboardcontrol.h"
#include "keyboard/ui/keypreview.h"
#include "keyboard/ui/shortcutspage.h"
#include "keyboard/virtualkeys.h"

namespace {

using zv::KeyCommand;

// Counts the commands run per deck.
struct CountingHost : zv::KeyboardHost {
    std::vector<std::pair<int, KeyCommand>> runs;
    int released = 0;
    bool DeckHasArtist(int) const override { return true; }
    void ShowSelectedDeck(int) override {}
    void FocusDeckSlider(int) override {}
    void FocusPlaylist() override {}
    void FocusLibrary() override {}
    void Break() override {}
    int JingleIndex() const override { return 0; }
    int JingleCount() const override { return 0; }
    void SetJingleIndex(int) override {}
    void PlayJingle() override {}
    void ShowButtonDown(int, KeyCommand, bool down) override { released += down ? 0 : 1; }
    void RunDeckCommand(int deck, KeyCommand c) override { runs.emplace_back(deck, c); }
    bool PitchBendActive(int) const override { return false; }
    void EndPitchBend(int) override {}
};

using Runs = std::vector<std::pair<int, KeyCommand>>;

// A main window with a search box and a menu whose mnemonic Alt+S would open it, and a second
// window standing for the crossfader.
class KeyPreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&main);
        menuBar = new QMenuBar(&main);
        menu = menuBar->addMenu("&Setup");
        search = new QLineEdit(&main);
        other = new QLineEdit(&main);
        layout->setMenuBar(menuBar);
        layout->addWidget(search);
        layout->addWidget(other);
        preview.AddWindow(&main);
        preview.AddWindow(&fader);
        preview.AddFocusReset(search);
        main.show();
        fader.show();
        Activate(&main);
        other->setFocus();
    }
    // Pending window-system events (a window shown later asks to be active) go first.
    static void Activate(QWidget* w) {
        QApplication::processEvents();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        ASSERT_TRUE(w->isActiveWindow());
    }
    void Press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(w->windowHandle(), key, mods);
    }

    CountingHost host;
    zv::KeyMap keys;
    zv::KeyboardControl control{host, keys};
    zv::KeyPreview preview{control};
    QWidget main;
    QWidget fader;
    QMenuBar* menuBar;
    QMenu* menu;
    QLineEdit* search;
    QLineEdit* other;
};

TEST_F(KeyPreviewTest, KeysReachTheHandlerAndTheFocusedBox) {
    Press(&main, Qt::Key_F1);  // select the left deck
    ASSERT_EQ(control.SelectedDeck(), 1);
    Press(&main, Qt::Key_P);
    Press(&main, Qt::Key_8, Qt::KeypadModifier);
    Press(&main, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(
        host.runs,
        (Runs{
            {1, KeyCommand::Play}, {1, KeyCommand::PitchUp}, {1, KeyCommand::Play}, {2, KeyCommand::Play}}));
    EXPECT_EQ(other->text(), "p8p");  // the box got its keys too (Ctrl+Alt types, as AltGr)
    EXPECT_EQ(host.released, 4);      // P released twice, on both decks

    // Clicking into the search box deselects the decks: typing "ps" there starts nothing.
    host.runs.clear();
    search->setFocus();
    EXPECT_EQ(control.SelectedDeck(), 0);
    Press(&main, Qt::Key_P);
    Press(&main, Qt::Key_S);
    EXPECT_TRUE(host.runs.empty());
    EXPECT_EQ(search->text(), "ps");
}

TEST_F(KeyPreviewTest, AltHotKeyGoesAheadOfTheMenuMnemonicOnceRegistered) {
    control.SetHotKeys();
    Press(&main, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(host.runs, (Runs{{2, KeyCommand::Stop}}));  // once, not twice
    EXPECT_FALSE(menu->isVisible());

    // From the crossfader window too.
    host.runs.clear();
    Activate(&fader);
    Press(&fader, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(host.runs, (Runs{{2, KeyCommand::Stop}}));

    // Unregistered, Alt+S still reaches the key handler through the preview.
    control.RemHotKeys();
    host.runs.clear();
    Press(&fader, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(host.runs, (Runs{{2, KeyCommand::Stop}}));
}

TEST_F(KeyPreviewTest, OtherWindowsKeepTheirKeys) {
    QWidget dialog;
    auto* box = new QLineEdit(&dialog);
    dialog.show();
    Activate(&dialog);
    box->setFocus();
    control.SetHotKeys();
    Press(&dialog, Qt::Key_P, Qt::AltModifier);
    Press(&dialog, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(host.runs.empty());
}

TEST_F(KeyPreviewTest, ChangedKeyOnTheShortcutPageWorksAtOnceAndWithAltAfterOk) {
    zv::ShortcutsPage page(keys);
    page.show();
    Activate(&page);
    QLineEdit* cueForward = page.Edits[4];
    EXPECT_EQ(cueForward->text(), "NUMPAD 6");
    EXPECT_EQ(page.Edits[0]->text(), "P");
    cueForward->setFocus();
    QTest::keyClick(cueForward, Qt::Key_X);
    EXPECT_EQ(cueForward->text(), "X");
    EXPECT_EQ(cueForward->selectedText(), "X");
    EXPECT_EQ(keys.Key(KeyCommand::CueForw), 'X');
    // Typing in the page ran nothing.
    EXPECT_TRUE(host.runs.empty());

    Activate(&main);
    control.SetHotKeys();  // the options' OK registers again
    Press(&main, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(host.runs, (Runs{{2, KeyCommand::CueForw}}));
}

TEST(ShortcutsPageTest, BoxesShowAndTakeKeys) {
    zv::KeyMap keys;
    zv::ShortcutsPage page(keys);
    ASSERT_EQ(page.Edits.size(), 11);
    const QStringList shown = {"P",        "S",        "T",        "C",        "NUMPAD 6", "NUMPAD 4",
                               "NUMPAD 8", "NUMPAD 2", "NUMPAD 0", "NUMPAD +", "NUMPAD -"};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(page.Edits[i]->text(), shown[i]) << i;

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int stored;  // the key kept for "Play"
        QString text;
    };
    const Case cases[] = {
        {Qt::Key_5, Qt::KeypadModifier, 101, "NUMPAD 5"},
        {Qt::Key_Q, Qt::NoModifier, 81, "Q"},
        {Qt::Key_Return, Qt::NoModifier, 81, "Q"},  // below 48: ignored
        {Qt::Key_Space, Qt::NoModifier, 81, "Q"},
        {Qt::Key_Comma, Qt::NoModifier, 188, ","},
        {Qt::Key_7, Qt::NoModifier, 55, "7"},
    };
    QLineEdit* play = page.Edits[0];
    for (const Case& c : cases) {
        QTest::keyClick(play, c.key, c.mods);
        EXPECT_EQ(keys.Key(KeyCommand::Play), c.stored) << c.text.toStdString();
        EXPECT_EQ(play->text(), c.text);
    }

    // Settings read again (Cancel): the boxes show the kept keys.
    keys.SetKey(KeyCommand::Play, 80);
    page.ShowKeys();
    EXPECT_EQ(play->text(), "P");
}

}  // namespace
