/*
 * Runs one ticker per deck that lowers that deck's volume by one per tick until it reaches 0.
 * FadeClick starts or cancels the fade, and FadeSecClick sets the tick interval so a fade from the
 * current volume lasts the given seconds.
 */
#include "decks/deckfades.h"

#include "decks/deckpair.h"

namespace zv {

DeckFades::DeckFades(DeckPair& decks, TickSource& ticks) : decks_(decks) {
    for (int deck = 1; deck <= 2; ++deck)
        timers_[Index(deck)] = ticks.NewTicker([this, deck] { FadeTimer(deck); });
}

DeckFades::~DeckFades() = default;

bool DeckFades::Fading(int deck) const {
    return timers_[Index(deck)]->IsActive();
}

void DeckFades::FadeClick(int deck) {
    Ticker& t = *timers_[Index(deck)];
    if (t.IsActive()) {
        t.Stop();
        // Cancelling restores the volume: 76 with the volume slider shown, 100 without.
        decks_.VolumeChange(deck, decks_.Core(deck).View().volumeShown ? 76 : 100);
    } else {
        t.Start(interval_[Index(deck)]);
    }
}

void DeckFades::FadeTimer(int deck) {
    const int v = decks_.Core(deck).View().volume - 1;
    decks_.VolumeChange(deck, v < 0 ? 0 : v);
    if (v <= 0) timers_[Index(deck)]->Stop();
}

void DeckFades::FadeSecClick(int deck, int seconds) {
    seconds_[Index(deck)] = seconds;
    const int volume = decks_.Core(deck).View().volume;
    if (volume <= 0) return;
    // Example: 10 s from volume 80 gives 125 ms per step. A running fade restarts at the new pace.
    interval_[Index(deck)] = seconds * 1000 / volume;
    Ticker& t = *timers_[Index(deck)];
    if (t.IsActive()) t.Start(interval_[Index(deck)]);
}

void DeckFades::StopFade(int deck) {
    timers_[Index(deck)]->Stop();
}

}  // namespace zv
