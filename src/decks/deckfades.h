// DeckFades: the fade buttons of both decks without widgets. A running fade lowers the deck's
// volume slider by 1 per tick until 0; the tick interval makes the fade from the present volume
// to silence last the chosen seconds. UI thread only.
#pragma once

#include <array>
#include <memory>

#include "core/ticksource.h"

namespace zv {

class DeckPair;

class DeckFades {
  public:
    DeckFades(DeckPair& decks, TickSource& ticks);
    ~DeckFades();

    // Starts the deck's fade, or stops it and puts the volume back to 76 (100 when the volume
    // control is hidden).
    void FadeClick(int deck);
    // One tick of the deck's fade.
    void FadeTimer(int deck);
    // The fade menu's choice for `deck`: fade seconds := seconds, interval := seconds x 1000 /
    // volume (ms). At volume 0 the interval stays as it is (nothing left to fade).
    void FadeSecClick(int deck, int seconds);
    void StopFade(int deck);

    bool Fading(int deck) const;
    int FadeSeconds(int deck) const { return seconds_[Index(deck)]; }
    int IntervalMs(int deck) const { return interval_[Index(deck)]; }

    // The deck the fade menu was opened for (FadeMouseDown stores it, FadeSecClick reads it).
    int MenuTag = 1;

  private:
    static size_t Index(int deck) { return deck == 2 ? 1 : 0; }

    DeckPair& decks_;
    std::array<std::unique_ptr<Ticker>, 2> timers_;
    std::array<int, 2> seconds_{5, 5};
    std::array<int, 2> interval_{50, 50};
};

}  // namespace zv
