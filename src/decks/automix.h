// AutoMix: the automatic mix between the two decks without widgets. A set number of seconds (the
// entry's segue) before the running track ends it loads the next playlist entry into the other
// deck and starts it one second later, and, with the crossfader's automatic crossfade on, slides
// the fader over one step per time event. Break holds a prepared deck back. UI thread only.
#pragma once

#include <functional>

namespace zv {

class DeckPair;
class XFaderCore;

class AutoMix {
  public:
    AutoMix(DeckPair& decks, XFaderCore& fader);

    bool On() const { return on_; }
    bool BreakOn() const { return break_; }
    // True from the moment automix starts the other deck until the fader passes either end.
    bool FadeActive() const { return fadeActive_; }

    // Toggles automix: the crossfader's automatic switch is enabled and follows it; switched on
    // while the left deck is stopped and the right one plays, the cursor takes the right deck's row.
    void AutoMixClick();
    void SetOn(bool on);
    // Toggles Break; switched off, a paused left deck starts, else a paused right deck unless the
    // left one plays.
    void BreakClick();
    void SwitchBreakOff();

    // The step of a time event of `deck` (before its display shows it): `elapsed` whole seconds,
    // the event's own `seconds` and `fractions`.
    void Step(int deck, int elapsed, int seconds, int fractions);

    // The second at which the other deck is started for a track of `durationSeconds` with
    // `segue` seconds: a track too short for its segue plays to its end.
    static int StartSecond(int durationSeconds, int segue);

    // The pre-listen player stops when it shares the sound card of the deck automix is about to
    // start; the window decides that.
    std::function<void(int deck)> StopPreListenFor;
    // Told when automix or Break switch (the window lights its controls and shows the segue column).
    std::function<void()> OnChanged;

  private:
    int SegueOf(int deck) const;
    void Crossfade(int deck, int elapsed, int start);

    DeckPair& decks_;
    XFaderCore& fader_;
    bool on_ = false;
    bool break_ = false;
    bool fadeActive_ = false;
    // The deck automix loaded at the last step whose state notice has not come yet.
    bool loading_[2] = {false, false};
};

}  // namespace zv
