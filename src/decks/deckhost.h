// DeckHost: what the decks need from the main window and from the parts built beside them
// (automix, crossfader, jingles, the library). The main window implements it once; every call
// has a harmless default so that a part not built yet simply does nothing. UI thread only.
#pragma once

#include <string>

namespace zv {

class DeckHost {
  public:
    virtual ~DeckHost() = default;

    // --- Automix and the Break button ---------------------------------------------------------
    virtual bool AutomixOn() const { return false; }
    virtual bool BreakOn() const { return false; }
    // Play pressed: the Break button is switched off first.
    virtual void SwitchBreakOff() {}
    // The automix step of each time event of `deck`, with the elapsed seconds e of the shown time
    // and the event's own seconds and hundredths; called only while automix is on, before the
    // deck's display is updated.
    virtual void AutomixStep(int /*deck*/, int /*elapsedSeconds*/, int /*seconds*/, int /*fractions*/) {}

    // --- Crossfader and fades -----------------------------------------------------------------
    // Whether the crossfader window is shown; while it is, it sets the decks' output volumes.
    virtual bool CrossfaderShown() const { return false; }
    // The crossfader recomputes the output volumes; `sender` is "Volume1", "Volume2", "Player1"
    // or "Player2".
    virtual void FadeSlideChange(const std::string& /*sender*/) {}
    // The crossfader's fader jumps fully to `deck` (0 for the left deck, 100 for the right).
    virtual void FaderToDeck(int /*deck*/) {}
    // The deck's fade timer stops (every state change of the deck).
    virtual void StopFade(int /*deck*/) {}

    // --- Jingles ------------------------------------------------------------------------------
    // A short entry during automix goes to the jingle window: `file` at `volume` with `title`.
    // False when there is no jingle window; the entry then goes into the deck as usual.
    virtual bool LoadJingle(const std::string& /*file*/, int /*volume*/, const std::string& /*title*/) {
        return false;
    }

    // --- Playlist and library -----------------------------------------------------------------
    // The playlist's open-in-player action for the selected entry, asked by `deck`'s Play button
    // (it ends in PlayTrack when the entry can be loaded).
    virtual void OpenSelectedEntry(int /*deck*/) {}
    // The library's dragged tracks are added to the playlist (a library drop on a deck).
    virtual void AddLibraryToPlaylist() {}
    // A track has been played out: the library raises the count of the row with this file.
    virtual void CountPlay(const std::string& /*file*/) {}
};

}  // namespace zv
