// Keyboard control on the real main window: key events through the window system (QTest) reach
// the decks, the jingle box and Break; the Alt hot keys work from the crossfader window; the
// "Shortcuts" page's OK changes a hot key at once. Both decks play on the null device.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "app/mainform.h"
#include "app/mainkeyboard.h"
#include "app/xfader.h"
#include "controls/qvslider.h"
#include "core/appdir.h"
#include "decks/ui/jingledesk.h"
#include "decks/ui/mixcontrols.h"
#include "dialogs/scripteddialogs.h"
#include "keyboard/ui/shortcutspage.h"
#include "options/options.h"
#include "settings/settingsmodel.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"
#include "support/waitfor.h"

namespace {

class MainKeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("ZELVARON_NULL_AUDIO", "1");
        QFile::remove(zv::SettingsFilePath());
        appDir = zvtest::MakeTempDir("appdir") + '/';
        settings.Load();
        form = std::make_unique<TForm1>(nullptr, appDir, QString(), settings);
        options = std::make_unique<TOptions>(settings, appDir);
        xfader = std::make_unique<TXFader>();
        AppWindows w;
        w.Options = options.get();
        w.XFader = xfader.get();
        form->SetWindows(w);
        form->show();
        form->FormActivate();
        ASSERT_TRUE(dialogs->asked.empty());

        // A long track in each deck, playing.
        std::string list = "#EXTM3U\n";
        for (int deck : {1, 2}) {
            zvtest::Mp3Recipe recipe;
            recipe.lengthMs = 20000;
            recipe.toneHz = 300 * deck;
            recipe.artist = "Artist " + std::to_string(deck);
            recipe.title = "Title " + std::to_string(deck);
            list += zvtest::CopyFixture(zvtest::MakeMp3(recipe), appDir.toStdString(),
                                        "t" + std::to_string(deck) + ".mp3") +
                    "\n";
        }
        zvtest::WriteFile(appDir + "lists/two.m3u", list);
        form->PlaylistView->LoadPlaylist(appDir + "lists/two.m3u");
        form->OpenInDeck(1, 1);
        form->OpenInDeck(2, 2);
        ASSERT_TRUE(zvtest::WaitFor([&] { return form->DeckState(1) == 1 && form->DeckState(2) == 1; }));
        Activate(form.get());
    }
    void TearDown() override {
        if (form) form->FormClose(false);
    }

    static void Activate(QWidget* w) {
        QApplication::processEvents();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        ASSERT_TRUE(w->isActiveWindow());
    }
    void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(window->windowHandle(), key, mods);
    }
    int Pitch(int deck) { return form->ThePlayers->Deck(deck).Pitch->Value(); }
    zv::KeyboardControl& Control() { return form->Keyboard->Control(); }

    zv::ScriptedDialogsGuard dialogs;
    QString appDir;
    zv::SettingsModel settings;
    std::unique_ptr<TOptions> options;
    std::unique_ptr<TXFader> xfader;
    std::unique_ptr<TForm1> form;
};

TEST_F(MainKeyboardTest, ModifiersAndTheSelectedDeckChooseTheDeck) {
    // Nothing selected: a plain key runs nothing.
    Press(form.get(), Qt::Key_8, Qt::KeypadModifier);
    EXPECT_EQ(Pitch(1), 1000);
    EXPECT_EQ(Pitch(2), 1000);

    Press(form.get(), Qt::Key_F1);
    ASSERT_EQ(Control().SelectedDeck(), 1);
    EXPECT_EQ(form->ThePlayers->Deck(1).Artist->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(form->ThePlayers->Deck(2).Artist->palette().color(QPalette::WindowText), QColor(0, 255, 0));

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int left, right;
    };
    const Case cases[] = {
        {Qt::Key_8, Qt::KeypadModifier, 1001, 1000},                                          // selected deck
        {Qt::Key_8, Qt::KeypadModifier | Qt::ControlModifier, 1002, 1000},                    // Ctrl: left
        {Qt::Key_8, Qt::KeypadModifier | Qt::AltModifier, 1002, 1001},                        // Alt: right
        {Qt::Key_2, Qt::KeypadModifier | Qt::ControlModifier | Qt::AltModifier, 1001, 1000},  // both
        {Qt::Key_0, Qt::KeypadModifier | Qt::AltModifier, 1001, 1000},                        // right to 0 %
        {Qt::Key_0, Qt::KeypadModifier, 1000, 1000},
    };
    for (const Case& c : cases) {
        Press(form.get(), c.key, c.mods);
        EXPECT_EQ(Pitch(1), c.left) << "key " << c.key << " mods " << c.mods;
        EXPECT_EQ(Pitch(2), c.right) << "key " << c.key << " mods " << c.mods;
    }

    // The library grid takes typing: the decks are deselected and "ps" there starts nothing.
    form->DBGrid->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Control().SelectedDeck(), 0);
    Press(form.get(), Qt::Key_P);
    Press(form.get(), Qt::Key_S);
    QApplication::processEvents();
    EXPECT_EQ(form->DeckState(1), 1);
    EXPECT_EQ(form->DeckState(2), 1);

    // F2 selects the right deck; P pauses it and only it.
    Press(form.get(), Qt::Key_F2);
    ASSERT_EQ(Control().SelectedDeck(), 2);
    Press(form.get(), Qt::Key_P);
    EXPECT_TRUE(zvtest::WaitFor([&] { return form->DeckState(2) == 2; }));
    EXPECT_EQ(form->DeckState(1), 1);
}

TEST_F(MainKeyboardTest, AltHotKeysFromTheCrossfaderWindowAndTheirLife) {
    EXPECT_EQ(Control().RegisteredHotKeys().size(), 13u);  // registered at the first activation
    xfader->show();
    Activate(xfader.get());
    Press(xfader.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(zvtest::WaitFor([&] { return form->DeckState(2) == 0; }));
    EXPECT_EQ(form->DeckState(1), 1);
    Press(xfader.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(zvtest::WaitFor([&] { return form->DeckState(1) == 0; }));

    form->FormClose(false);
    EXPECT_TRUE(Control().RegisteredHotKeys().empty());  // unregistered on close
    form.reset();
}

TEST_F(MainKeyboardTest, FunctionKeysWorkBreakAndTheJingleBox) {
    zv::JingleDesk& jingles = *form->Jingles;
    for (int i = 0; i < 3; ++i) {
        zvtest::Mp3Recipe recipe;
        recipe.lengthMs = 3000;
        recipe.toneHz = 500 + 100 * i;
        ASSERT_TRUE(jingles.List().Add(zvtest::MakeMp3(recipe), "Jingle " + std::to_string(i)));
    }
    jingles.CreateJingleList();
    jingles.JingleList->setCurrentIndex(0);

    struct Case {
        Qt::Key key;
        int index;
    };
    // F6 stops at the first jingle, F7 at the last.
    for (const Case& c : {Case{Qt::Key_F7, 1}, Case{Qt::Key_F7, 2}, Case{Qt::Key_F7, 2}, Case{Qt::Key_F6, 1},
                          Case{Qt::Key_F6, 0}, Case{Qt::Key_F6, 0}}) {
        Press(form.get(), c.key);
        EXPECT_EQ(jingles.JingleList->currentIndex(), c.index) << "key " << c.key;
    }
    // F3 and F4: the playlist, then the library.
    Press(form.get(), Qt::Key_F3);
    EXPECT_TRUE(form->PlaylistView->Playlist->hasFocus());
    Press(form.get(), Qt::Key_F4);
    EXPECT_TRUE(form->DBGrid->hasFocus());
    Press(form.get(), Qt::Key_F8);  // the jingle window takes the focus from here
    EXPECT_EQ(jingles.Hub().OpenCount(), 1);

    const bool breakWas = form->Mix->Mix().BreakOn();
    Press(form.get(), Qt::Key_F5);
    EXPECT_NE(form->Mix->Mix().BreakOn(), breakWas);
}

TEST_F(MainKeyboardTest, AKeyChangedOnTheShortcutsPageIsAHotKeyAfterOkAndDroppedByCancel) {
    auto* page = qobject_cast<zv::ShortcutsPage*>(options->Page("Shortcuts"));
    ASSERT_NE(page, nullptr);
    options->show();
    options->ResetClick();
    EXPECT_EQ(page->Edits[6]->text(), "NUMPAD 8");  // "Pitch up"

    page->ShrtCutKeyUp(page->Edits[6], 'U');
    options->OKClick();
    EXPECT_EQ(settings.Values().ShortCuts.Keys[6], 'U');
    // Registered again with the new key (id 2104 is "Pitch up").
    int hotKey = 0;
    for (const zv::HotKey& h : Control().RegisteredHotKeys())
        if (h.id == 2104) hotKey = h.key;
    EXPECT_EQ(hotKey, 'U');
    Activate(form.get());
    Press(form.get(), Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(Pitch(2), 1001);
    EXPECT_EQ(Pitch(1), 1000);

    // Cancel drops a change: the stored key stays the key.
    options->show();
    options->ResetClick();
    page->ShrtCutKeyUp(page->Edits[6], 'K');
    options->CancelBtnClick();
    EXPECT_EQ(form->Keyboard->Keys().Key(zv::KeyCommand::PitchUp), 'U');
    EXPECT_EQ(page->Edits[6]->text(), "U");
    Activate(form.get());
    Press(form.get(), Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(Pitch(2), 1002);
}

}  // namespace
