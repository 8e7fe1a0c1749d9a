// What the key handler needs from the main window and the decks. UI thread only.
#pragma once

#include "keyboard/keycommands.h"

namespace zv {

class KeyboardHost {
  public:
    virtual ~KeyboardHost() = default;

    // Deck 1 is the left deck, 2 the right one.
    // True when the deck shows an artist (a track is loaded).
    virtual bool DeckHasArtist(int deck) const = 0;
    // Colours the decks' artist and title labels: yellow for `deck`, lime for the other (0: none).
    virtual void ShowSelectedDeck(int deck) = 0;
    // Gives the focus to the deck's position slider.
    virtual void FocusDeckSlider(int deck) = 0;

    virtual void FocusPlaylist() = 0;
    // The library grid when it is visible, else the file list.
    virtual void FocusLibrary() = 0;
    // The break button's action.
    virtual void Break() = 0;

    // The main window's jingle box.
    virtual int JingleIndex() const = 0;
    virtual int JingleCount() const = 0;
    virtual void SetJingleIndex(int index) = 0;
    virtual void PlayJingle() = 0;

    // A command's button on the deck shown pressed or released.
    virtual void ShowButtonDown(int deck, KeyCommand command, bool down) = 0;
    virtual void RunDeckCommand(int deck, KeyCommand command) = 0;
    // Pitch bend: active while a bend button or key is held.
    virtual bool PitchBendActive(int deck) const = 0;
    // Ends the bend: both bend buttons released, the pitch again from the slider, the flag off.
    virtual void EndPitchBend(int deck) = 0;
};

}  // namespace zv
