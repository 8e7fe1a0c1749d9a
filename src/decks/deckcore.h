// DeckCore: one deck without widgets - its player, its state, and what it shows. It turns the
// player's time and position events into the time displays, the intro countdown and the position
// slider, and does the deck's own arithmetic: the pitch label and pitch bend, the volume, cue point
// set and recall, and cue search. What involves both decks or the playlist (loading, the end of a
// track, the blink) is DeckPair's. UI thread only.
#pragma once

#include <functional>
#include <string>

#include "audio/qvcxaudio.h"
#include "decks/deckview.h"

namespace zv {

class DeckCore {
  public:
    // `deck` is 1 (left, "Player1") or 2 (right, "Player2"); the player outlives the core.
    DeckCore(int deck, TQVCXAudio& player);

    int Deck() const { return deck_; }
    TQVCXAudio& Player() { return player_; }
    const TQVCXAudio& Player() const { return player_; }
    // "Player1" / "Player2", and the playlist mark of this deck ("1" / "2").
    std::string Name() const { return deck_ == 1 ? "Player1" : "Player2"; }
    std::string Mark() const { return deck_ == 1 ? "1" : "2"; }

    // The deck state: 0 stopped, 1 playing, 2 paused, 3 ended, 4 cueing.
    int State() const { return state_; }
    void SetState(int s) { state_ = s; }

    const DeckView& View() const { return view_; }
    // Told after every change of the view (the panel redraws).
    std::function<void(const DeckView&)> OnViewChanged;

    // --- The loaded entry -----------------------------------------------------------------------
    void ShowEntry(const std::string& artist, const std::string& title, const std::string& outro,
                   int introSeconds);
    void ClearEntry();  // artist and title emptied
    int IntroSeconds() const { return introSeconds_; }

    // --- Time and position ------------------------------------------------------------------------
    // The elapsed seconds of a time event (with time left shown: Duration / 100 minus the shown time).
    int ElapsedSeconds(int minutes, int seconds) const;
    // The displays of a time event: minutes, seconds, hundredths (when `fractions`), the intro
    // countdown from the elapsed seconds.
    void ShowTime(int minutes, int seconds, int fractions, bool fractionsShown);
    // The time played as last shown, in hundredths (also when the time left is shown).
    int PlayedHundredths() const { return played_; }
    // A position event: moves the position slider unless the operator is dragging it.
    void ShowPosition(int offset, int range);
    void SetSliderDragging(bool dragging) { sliderDragging_ = dragging; }
    bool SliderDragging() const { return sliderDragging_; }
    // The operator moved the position slider: seek to value / maximum.
    void SliderChanged(int value);
    // Toggles showing the time left.
    void TimeClick();

    // --- Pitch ------------------------------------------------------------------------------------
    // The pitch slider's range: 1000 - range .. 1000 + range (the value is clamped into it).
    void SetPitchRange(int range);
    // The pitch slider was moved (or set by code): label and player follow.
    void SetPitch(int value);
    // Label and player for a value that need not be the slider's (a bend).
    void PitchChanged(int value);
    // A press or press-repeat of a bend button (`up` true for the up button).
    void PitchPress(bool up);
    // The bend button was released: back to the slider's own value. False when not bending.
    bool PitchMouseUp();
    bool Bending() const { return bending_; }
    int BendValue() const { return bendValue_; }

    // --- Volume -----------------------------------------------------------------------------------
    // The volume slider (0..100) and the gain label follow; false when nothing changed.
    bool SetVolume(int value);

    // --- Cue ----------------------------------------------------------------------------------------
    void SetCuePoint();  // cue point := what is heard now
    void ToCue();        // seek to the cue point
    // One step of cue search (`back` for the back button): starts the cue loop when it is not
    // running and moves the cue point by one hundredth within 1 .. Duration - 10. Nothing happens
    // without a loaded entry.
    void SearchPress(bool back);

    // --- Lights and controls ----------------------------------------------------------------------
    void SetPlayLight(bool on);
    void SetStopLight(bool on);
    void SetEnabled(bool on);
    void SetShown(bool cueRow, bool volume, bool inOutro);

  private:
    void Changed();

    int deck_;
    TQVCXAudio& player_;
    DeckView view_;
    int state_ = 0;
    int introSeconds_ = 0;
    bool bending_ = false;
    int bendValue_ = 1000;
    bool sliderDragging_ = false;
    int played_ = 0;
};

}  // namespace zv
