// The main window's key handling: function keys select a deck or a list and work the jingles;
// command keys run deck commands on the left deck (Ctrl), the right deck (Alt) or the selected
// deck (no modifier); Ctrl+Alt runs them on both. Also the hot-key map that gives Alt+key to the
// key handler. UI thread only.
#pragma once

#include <vector>

#include "keyboard/keyboardhost.h"
#include "keyboard/keymap.h"

namespace zv {

// Modifier keys held with a key.
enum KeyShift : unsigned {
    kShiftKey = 1,
    kCtrlKey = 2,
    kAltKey = 4,
};

class KeyboardControl {
  public:
    KeyboardControl(KeyboardHost& host, KeyMap& keys);

    // `key` is a stored key code. Never swallows a key: the focused control still gets it.
    void FormKeyDown(int key, unsigned shift);
    void FormKeyUp(int key, unsigned shift);

    // No deck selected.
    void RemoveFocus();
    // 0 none, 1 left, 2 right.
    int SelectedDeck() const { return selected_; }

    // Registers the thirteen Alt hot keys with the keys of this moment (the options' OK calls
    // RemHotKeys and SetHotKeys again, so that changed keys take effect).
    void SetHotKeys();
    void RemHotKeys();
    const std::vector<HotKey>& RegisteredHotKeys() const { return registered_; }
    // A key pressed with Alt alone while the main or crossfader window is active: when it is a
    // registered hot key, runs the key handler with its key and Alt and returns true (handled).
    bool HotKeyFilter(int key, unsigned shift, bool mainOrFaderActive);

  private:
    bool SelectDeck(int deck);
    void RunOn(int deck, int key);

    KeyboardHost& host_;
    KeyMap& keys_;
    int selected_ = 0;
    std::vector<HotKey> registered_;
};

}  // namespace zv
