// The key handler without windows: deck selection, the command keys with and without Ctrl and
// Alt, the function keys, key release, and the Alt hot keys.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "keyboard/keyboardcontrol.h"
#include "keyboard/virtualkeys.h"

namespace {

using zv::KeyCommand;

const char* Name(KeyCommand c) {
    static const char* names[] = {"Play",       "Stop",      "SetCue",    "ToCue",     "CueForw",
                                  "CueBack",    "PitchUp",   "PitchDown", "PitchZero", "PitchBUp",
                                  "PitchBDown", "TrackBack", "TrackForw"};
    return names[static_cast<int>(c)];
}

// Records what the handler asks of the window, in order.
struct FakeHost : zv::KeyboardHost {
    bool artist[3] = {false, true, true};
    int jingleIndex = 0;
    int jingleCount = 0;
    bool bend[3] = {false, false, false};
    std::vector<std::string> calls;

    bool DeckHasArtist(int deck) const override { return artist[deck]; }
    void ShowSelectedDeck(int deck) override { calls.push_back("selected " + std::to_string(deck)); }
    void FocusDeckSlider(int deck) override { calls.push_back("slider " + std::to_string(deck)); }
    void FocusPlaylist() override { calls.push_back("playlist"); }
    void FocusLibrary() override { calls.push_back("library"); }
    void Break() override { calls.push_back("break"); }
    int JingleIndex() const override { return jingleIndex; }
    int JingleCount() const override { return jingleCount; }
    void SetJingleIndex(int index) override {
        jingleIndex = index;
        calls.push_back("jingle " + std::to_string(index));
    }
    void PlayJingle() override { calls.push_back("play jingle"); }
    void ShowButtonDown(int deck, KeyCommand c, bool down) override {
        calls.push_back(std::string(down ? "down " : "up ") + std::to_string(deck) + " " + Name(c));
    }
    void RunDeckCommand(int deck, KeyCommand c) override {
        calls.push_back("run " + std::to_string(deck) + " " + Name(c));
    }
    bool PitchBendActive(int deck) const override { return bend[deck]; }
    void EndPitchBend(int deck) override { calls.push_back("end bend " + std::to_string(deck)); }
};

using Calls = std::vector<std::string>;
constexpr int kP = 'P';
constexpr int kF(int n) {
    return zv::kVkF1 + n - 1;
}

class KeyboardControlTest : public ::testing::Test {
  protected:
    void Select(int deck) {
        if (deck) control.FormKeyDown(kF(deck), 0);
        ASSERT_EQ(control.SelectedDeck(), deck);
        host.calls.clear();
    }
    FakeHost host;
    zv::KeyMap keys;
    zv::KeyboardControl control{host, keys};
};

TEST_F(KeyboardControlTest, ModifiersChooseTheDecks) {
    struct Case {
        unsigned shift;
        const char* shiftName;
        std::vector<int> decksBySelection[3];  // no deck, left, right selected
    };
    using zv::kAltKey;
    using zv::kCtrlKey;
    using zv::kShiftKey;
    const Case cases[] = {
        {0, "none", {{}, {1}, {2}}},
        {kShiftKey, "Shift", {{}, {1}, {2}}},
        {kCtrlKey, "Ctrl", {{1}, {1}, {1}}},
        {kAltKey, "Alt", {{2}, {2}, {2}}},
        {kCtrlKey | kAltKey, "Ctrl+Alt", {{1, 2}, {1, 2}, {1, 2}}},
    };
    for (const Case& c : cases) {
        for (int selected = 0; selected <= 2; ++selected) {
            // Every command with its default key: the right command on the right decks, buttons
            // shown pressed first, sliders not.
            for (const zv::KeyCommandInfo& info : zv::KeyCommandTable()) {
                Select(selected);
                control.FormKeyDown(info.defaultKey, c.shift);
                Calls expected;
                for (int deck : c.decksBySelection[selected]) {
                    if (info.button)
                        expected.push_back("down " + std::to_string(deck) + " " + Name(info.command));
                    expected.push_back("run " + std::to_string(deck) + " " + Name(info.command));
                }
                EXPECT_EQ(host.calls, expected)
                    << c.shiftName << ", selected " << selected << ", " << Name(info.command);
                control.RemoveFocus();
            }
        }
    }
}

TEST_F(KeyboardControlTest, DeckSelection) {
    EXPECT_EQ(control.SelectedDeck(), 0);  // none at start
    control.FormKeyDown(kF(1), 0);
    EXPECT_EQ(host.calls, (Calls{"selected 0", "slider 1", "selected 1"}));
    EXPECT_EQ(control.SelectedDeck(), 1);

    host.calls.clear();
    control.FormKeyDown(kF(1), 0);  // already selected: nothing
    EXPECT_TRUE(host.calls.empty());

    control.FormKeyDown(kF(2), 0);  // the other deck takes over
    EXPECT_EQ(control.SelectedDeck(), 2);

    // The search box gets the focus: typing "ps" there starts nothing.
    control.RemoveFocus();
    host.calls.clear();
    control.FormKeyDown('P', 0);
    control.FormKeyDown('S', 0);
    EXPECT_TRUE(host.calls.empty());

    // F1 on an empty deck selects nothing.
    host.artist[1] = false;
    control.FormKeyDown(kF(1), 0);
    EXPECT_EQ(control.SelectedDeck(), 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(KeyboardControlTest, FunctionKeys) {
    struct Case {
        int key;
        int jingleIndex;
        int jingleCount;
        Calls calls;
    };
    const Case cases[] = {
        {kF(3), 0, 0, {"playlist"}},
        {kF(4), 0, 0, {"library"}},
        {kF(5), 0, 0, {"break"}},
        {kF(6), 2, 3, {"jingle 1"}},
        {kF(6), 0, 3, {}},  // already the first
        {kF(7), 1, 3, {"jingle 2"}},
        {kF(7), 2, 3, {}},   // already the last
        {kF(7), -1, 0, {}},  // an empty jingle box
        {kF(8), 0, 3, {"play jingle"}},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        host.jingleIndex = c.jingleIndex;
        host.jingleCount = c.jingleCount;
        control.FormKeyDown(c.key, 0);
        EXPECT_EQ(host.calls, c.calls) << "F" << c.key - zv::kVkF1 + 1 << " at " << c.jingleIndex;
    }
}

TEST_F(KeyboardControlTest, FunctionKeyThatDidNothingGoesOnToTheCommands) {
    keys.SetKey(KeyCommand::Play, kF(6));
    keys.SetKey(KeyCommand::Stop, kF(1));
    Select(2);
    host.jingleCount = 3;
    host.jingleIndex = 0;
    control.FormKeyDown(kF(6), 0);  // no jingle before the first: the deck key runs
    EXPECT_EQ(host.calls, (Calls{"down 2 Play", "run 2 Play"}));
    host.calls.clear();
    host.jingleIndex = 1;
    control.FormKeyDown(kF(6), 0);  // a jingle to go back to: that is all
    EXPECT_EQ(host.calls, (Calls{"jingle 0"}));
    host.calls.clear();
    host.artist[1] = false;
    control.FormKeyDown(kF(1), 0);  // empty left deck: F1 is the stop key of the right deck
    EXPECT_EQ(host.calls, (Calls{"down 2 Stop", "run 2 Stop"}));
}

TEST_F(KeyboardControlTest, EarlierCommandWinsASharedKey) {
    keys.SetKey(KeyCommand::CueForw, kP);     // Play's key too
    keys.SetKey(KeyCommand::PitchZero, 'C');  // To cue's key comes earlier
    keys.SetKey(KeyCommand::TrackBack, 'Q');  // fixed keys stay
    Select(1);
    control.FormKeyDown(kP, 0);
    control.FormKeyDown('C', 0);
    control.FormKeyDown(zv::kVkComma, 0);
    EXPECT_EQ(host.calls, (Calls{"down 1 Play", "run 1 Play", "down 1 ToCue", "run 1 ToCue",
                                 "down 1 TrackBack", "run 1 TrackBack"}));
}

TEST_F(KeyboardControlTest, KeyUpReleasesButtonsAndEndsPitchBend) {
    struct Case {
        int key;
        bool bendLeft, bendRight;
        Calls calls;
    };
    const Case cases[] = {
        {kP, false, false, {"up 1 Play", "up 2 Play"}},
        {102, false, false, {"up 1 CueForw", "up 2 CueForw"}},
        {zv::kVkPeriod, false, false, {"up 1 TrackForw", "up 2 TrackForw"}},
        {107, false, true, {"end bend 2"}},
        {109, true, true, {"end bend 1", "end bend 2"}},
        {107, false, false, {}},
        {104, false, false, {}},  // pitch up is a slider step: nothing to release
        {'X', false, false, {}},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        host.bend[1] = c.bendLeft;
        host.bend[2] = c.bendRight;
        control.FormKeyUp(c.key, zv::kAltKey);
        EXPECT_EQ(host.calls, c.calls) << c.key;
    }
}

TEST_F(KeyboardControlTest, HotKeys) {
    // Not registered yet: Alt+P is no hot key (the key preview still sees it).
    EXPECT_FALSE(control.HotKeyFilter(kP, zv::kAltKey, true));
    EXPECT_TRUE(host.calls.empty());

    control.SetHotKeys();
    ASSERT_EQ(control.RegisteredHotKeys().size(), 13u);
    EXPECT_EQ(control.RegisteredHotKeys()[4].id, 2100);
    EXPECT_EQ(control.RegisteredHotKeys()[4].key, 102);
    EXPECT_EQ(control.RegisteredHotKeys()[12].key, zv::kVkPeriod);

    struct Case {
        int key;
        unsigned shift;
        bool active;
        bool handled;
    };
    const Case cases[] = {
        {kP, zv::kAltKey, true, true},
        {kP, zv::kAltKey, false, false},  // another window is active
        {kP, zv::kAltKey | zv::kCtrlKey, true, false},
        {kP, 0, true, false},
        {'X', zv::kAltKey, true, false},
        {zv::kVkComma, zv::kAltKey, true, true},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        EXPECT_EQ(control.HotKeyFilter(c.key, c.shift, c.active), c.handled) << c.key << " " << c.shift;
        if (c.handled) {
            const char* name = Name(*keys.CommandOf(c.key));
            EXPECT_EQ(host.calls, (Calls{std::string("down 2 ") + name, std::string("run 2 ") + name}));
        } else {
            EXPECT_TRUE(host.calls.empty());
        }
    }

    // A changed key counts for the hot keys once they are registered again.
    keys.SetKey(KeyCommand::CueForw, 'X');
    EXPECT_FALSE(control.HotKeyFilter('X', zv::kAltKey, true));
    control.RemHotKeys();
    EXPECT_TRUE(control.RegisteredHotKeys().empty());
    EXPECT_FALSE(control.HotKeyFilter(kP, zv::kAltKey, true));
    control.SetHotKeys();
    host.calls.clear();
    EXPECT_TRUE(control.HotKeyFilter('X', zv::kAltKey, true));
    EXPECT_EQ(host.calls, (Calls{"down 2 CueForw", "run 2 CueForw"}));
    EXPECT_FALSE(control.HotKeyFilter(102, zv::kAltKey, true));
}

}  // namespace
