// Keyboard control on the main window: the key map kept in the settings, the key handler with
// the decks, the playlist, the library, Break and the jingle box behind it, and the key preview
// of the main and crossfader windows with the Alt hot keys. UI thread only.
#pragma once

#include <QWidget>

#include "keyboard/keyboardcontrol.h"
#include "keyboard/keyboardhost.h"
#include "keyboard/keymap.h"
#include "keyboard/ui/keypreview.h"

class TForm1;

namespace zv {

class ShortcutsPage;

class MainKeyboard : public KeyboardHost {
  public:
    // Reads the keys from the form's settings; the preview is installed on the application.
    explicit MainKeyboard(TForm1& form);

    KeyMap& Keys() { return keys_; }
    KeyboardControl& Control() { return control_; }
    KeyPreview& Preview() { return preview_; }

    // The crossfader window's keys go to the handler too.
    void AddWindow(QWidget* window) { preview_.AddWindow(window); }
    // A box that takes typing: when it gets the focus no deck is selected.
    void AddFocusReset(QWidget* widget) { preview_.AddFocusReset(widget); }
    // The options dialog's page over this key map.
    ShortcutsPage* MakeShortcutsPage();
    // Unregisters and registers the hot keys again, with the keys of this moment.
    void RenewHotKeys();

    bool DeckHasArtist(int deck) const override;
    void ShowSelectedDeck(int deck) override;
    void FocusDeckSlider(int deck) override;
    void FocusPlaylist() override;
    void FocusLibrary() override;
    void Break() override;
    int JingleIndex() const override;
    int JingleCount() const override;
    void SetJingleIndex(int index) override;
    void PlayJingle() override;
    void ShowButtonDown(int deck, KeyCommand command, bool down) override;
    void RunDeckCommand(int deck, KeyCommand command) override;
    bool PitchBendActive(int deck) const override;
    void EndPitchBend(int deck) override;

  private:
    TForm1& form_;
    KeyMap keys_;
    KeyboardControl control_;
    KeyPreview preview_;
};

}  // namespace zv
