// AsRunRecorder: follows what goes on air - each deck's tracks and the jingles - and writes a
// line to the as-run log when an item stops sounding: "ended" when it played out, "stopped"
// when it was stopped (or the program closed), "skipped" when its deck took another file while
// it played, "failed" when it could not be played or fell silent. The wiring calls it from the
// decks' and jingles' events. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "decks/asrunlog.h"

namespace zv {

class DeckCore;

class AsRunRecorder {
  public:
    // `nowMs`: milliseconds since the epoch (the log's start times).
    AsRunRecorder(AsRunLog& log, std::function<int64_t()> nowMs);

    // --- Decks --------------------------------------------------------------------------------
    // A state notice of the deck's player, before the deck acts on it.
    void DeckState(const DeckCore& deck, int state);
    // A time event, after the deck showed it.
    void DeckTime(const DeckCore& deck);
    // The deck opens another file: what it had on air was skipped.
    void DeckOpening(const DeckCore& deck);
    // The deck could not play `file` (it would not open, or it fell silent while on air).
    void DeckFailed(const DeckCore& deck, const std::string& file, const std::string& artist,
                    const std::string& title);

    // --- Jingles --------------------------------------------------------------------------------
    void JingleStarted(const void* jingle, const std::string& title, const std::string& file);
    void JingleFinished(const void* jingle, bool playedOut);

    // The clock of the start times (tests, benches: a stream clock).
    void SetClock(std::function<int64_t()> nowMs) { nowMs_ = std::move(nowMs); }

    // The program closes: everything on air was stopped.
    void StopAll();

    // Whether a deck has an item on air (tests, the dead-air guard).
    bool OnAir(int deck) const { return decks_.count(deck) != 0; }

  private:
    struct Open {
        AsRunItem item;
        int firstHeard = -1;  // the deck's time as first shown (hundredths)
        int lastHeard = 0;
        int duration = 0;
    };
    void Close(Open& open, const std::string& how, int extraHundredths = 0);

    AsRunLog& log_;
    std::function<int64_t()> nowMs_;
    std::map<int, Open> decks_;
    std::map<const void*, Open> jingles_;
};

}  // namespace zv
