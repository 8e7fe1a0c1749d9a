// TickSource: where logic code gets its timers and its notion of "now". The program uses the Qt
// event loop (QtTickSource); tests step a hand clock (tests/support/handclock.h), so no test waits
// on the wall clock and every timer-driven behaviour can be replayed exactly.
// Threads: a tick source and its tickers belong to one thread (the user-interface thread); ticks
// are delivered on that thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace zv {

// One timer. A ticker that is deleted stops; deleting it from inside its own tick is allowed.
class Ticker {
  public:
    virtual ~Ticker() = default;
    // Ticks every intervalMs from now on (restarts when already running).
    virtual void Start(int intervalMs) = 0;
    // Ticks once, delayMs from now, then stops.
    virtual void StartOnce(int delayMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

class TickSource {
  public:
    virtual ~TickSource() = default;
    // A stopped ticker that calls onTick at each tick.
    virtual std::unique_ptr<Ticker> NewTicker(std::function<void()> onTick) = 0;
    // Milliseconds on a monotonic clock (its zero is arbitrary).
    virtual int64_t NowMs() const = 0;
};

// The program's tick source: Qt timers on the calling thread's event loop and a monotonic clock.
TickSource& DefaultTickSource();

}  // namespace zv
