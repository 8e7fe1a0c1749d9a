// OnAir: what keeps a program that is left alone honest and on air - the as-run log of every
// item that sounded, and the dead-air guard - wired to the decks' and jingles' events. The main
// window makes one and tells it when the program closes. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ticksource.h"
#include "decks/asrunlog.h"
#include "decks/asrunrecorder.h"
#include "decks/deadairguard.h"

namespace zv {

class AutoMix;
class DeckPair;
class JingleHub;

class OnAir {
  public:
    // `logsFolder`: AppDir + "logs". `nowMs`: milliseconds since the epoch for the log's start
    // times (unset: the system clock). `jingles` may be null.
    OnAir(DeckPair& decks, AutoMix& mix, JingleHub* jingles, std::string logsFolder, TickSource& ticks,
          std::function<int64_t()> nowMs = {});
    ~OnAir();

    AsRunLog& Log() { return log_; }
    AsRunRecorder& Recorder() { return *recorder_; }
    DeadAirGuard& Guard() { return *guard_; }

    // The program closes: what is on air is logged as stopped.
    void Closing();

  private:
    DeckPair& decks_;
    JingleHub* jingles_;
    AsRunLog log_;
    std::unique_ptr<AsRunRecorder> recorder_;
    std::unique_ptr<DeadAirGuard> guard_;
};

}  // namespace zv
