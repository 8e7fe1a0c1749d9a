/*
 * Turns main-window keys into actions: FormKeyDown tries the function keys first, and a key they
 * leave unused goes to RunOn, which looks it up in the KeyMap and runs the command on a deck
 * chosen from the modifiers and the selected deck held in selected_. FormKeyUp releases what a
 * press showed down, and HotKeyFilter replays registered Alt hot keys through FormKeyDown.
 */
#include "keyboard/keyboardcontrol.h"

#include "keyboard/virtualkeys.h"

namespace zv {

namespace {
constexpr int kF1 = kVkF1;
constexpr int kF2 = kVkF1 + 1;
constexpr int kF3 = kVkF1 + 2;
constexpr int kF4 = kVkF1 + 3;
constexpr int kF5 = kVkF1 + 4;
constexpr int kF6 = kVkF1 + 5;
constexpr int kF7 = kVkF1 + 6;
constexpr int kF8 = kVkF1 + 7;
}  // namespace

KeyboardControl::KeyboardControl(KeyboardHost& host, KeyMap& keys) : host_(host), keys_(keys) {}

void KeyboardControl::RemoveFocus() {
    selected_ = 0;
    host_.ShowSelectedDeck(0);
}

bool KeyboardControl::SelectDeck(int deck) {
    // An empty deck or the deck already selected: the key goes on to the command keys.
    if (!host_.DeckHasArtist(deck) || selected_ == deck) return false;
    RemoveFocus();
    host_.FocusDeckSlider(deck);
    selected_ = deck;
    host_.ShowSelectedDeck(deck);
    return true;
}

void KeyboardControl::FormKeyDown(int key, unsigned shift) {
    switch (key) {
        case kF1:
            // When the deck cannot be selected, F1 and F2 fall through to the command keys below.
            if (SelectDeck(1)) return;
            break;
        case kF2:
            if (SelectDeck(2)) return;
            break;
        case kF3:
            host_.FocusPlaylist();
            return;
        case kF4:
            host_.FocusLibrary();
            return;
        case kF5:
            host_.Break();
            return;
        case kF6:
            // F6 and F7 step the jingle box within its range; at either end the key falls through
            // to the command keys.
            if (host_.JingleIndex() > 0) {
                host_.SetJingleIndex(host_.JingleIndex() - 1);
                return;
            }
            break;
        case kF7:
            if (host_.JingleIndex() < host_.JingleCount() - 1) {
                host_.SetJingleIndex(host_.JingleIndex() + 1);
                return;
            }
            break;
        case kF8:
            host_.PlayJingle();
            return;
        default:
            break;
    }
    const bool ctrl = (shift & kCtrlKey) != 0;
    const bool alt = (shift & kAltKey) != 0;
    // Ctrl runs on the left deck, Alt on the right, both on both, and no modifier on the selected
    // deck (on none when it is 0); Shift is ignored. With Ctrl held and the right deck selected
    // only deck 1 runs, since the second test fails on ctrl.
    if (ctrl || (selected_ == 1 && !alt)) RunOn(1, key);
    if (alt || (selected_ == 2 && !ctrl)) RunOn(2, key);
}

void KeyboardControl::RunOn(int deck, int key) {
    const std::optional<KeyCommand> command = keys_.CommandOf(key);
    if (!command) return;
    if (InfoOf(*command).button) host_.ShowButtonDown(deck, *command, true);
    host_.RunDeckCommand(deck, *command);
}

void KeyboardControl::FormKeyUp(int key, unsigned) {
    const std::optional<KeyCommand> command = keys_.CommandOf(key);
    if (!command) return;
    switch (*command) {
        case KeyCommand::PitchBUp:
        case KeyCommand::PitchBDown:
            // The release cannot tell which deck got the press, so bends end and buttons are
            // released on both decks.
            for (int deck : {1, 2}) {
                if (host_.PitchBendActive(deck)) host_.EndPitchBend(deck);
            }
            return;
        case KeyCommand::PitchUp:
        case KeyCommand::PitchDown:
        case KeyCommand::PitchZero:
            return;  // sliders: nothing to release
        default:
            for (int deck : {1, 2}) host_.ShowButtonDown(deck, *command, false);
            return;
    }
}

void KeyboardControl::SetHotKeys() {
    registered_ = keys_.HotKeys();
}

void KeyboardControl::RemHotKeys() {
    registered_.clear();
}

bool KeyboardControl::HotKeyFilter(int key, unsigned shift, bool mainOrFaderActive) {
    // Only Alt alone counts, so Alt+Shift and Ctrl+Alt are refused; replaying with Alt sends the
    // command to the right deck.
    if (!mainOrFaderActive || shift != kAltKey) return false;
    // Of two ids on one key the first registered holds it.
    for (const HotKey& hot : registered_) {
        if (hot.key == key) {
            FormKeyDown(hot.key, kAltKey);
            return true;
        }
    }
    return false;
}

}  // namespace zv
