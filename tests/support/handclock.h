// HandClock: a tick source that only moves when the test says so. Advance(ms) moves "now" forward
// and fires every ticker that falls due on the way, in time order (a ticker due several times
// ticks several times), each tick seeing NowMs() at its own due time.
// Threads: the test's thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/ticksource.h"

namespace zvtest {

class HandClock : public zv::TickSource {
  public:
    explicit HandClock(int64_t startMs = 1000000) : state_(std::make_shared<State>()) {
        state_->now = startMs;
    }

    std::unique_ptr<zv::Ticker> NewTicker(std::function<void()> onTick) override {
        return std::make_unique<HandTicker>(state_, std::move(onTick));
    }
    int64_t NowMs() const override { return state_->now; }

    // Moves the clock forward by ms, firing what falls due.
    void Advance(int64_t ms) {
        const int64_t target = state_->now + std::max<int64_t>(ms, 0);
        for (;;) {
            HandTicker* next = nullptr;
            for (HandTicker* t : state_->tickers)
                if (t->active_ && t->due_ <= target && (!next || t->due_ < next->due_)) next = t;
            if (!next) break;
            state_->now = next->due_;
            if (next->once_)
                next->active_ = false;
            else
                next->due_ += next->interval_;
            auto tick = next->onTick_;  // the ticker may be deleted by its own tick
            tick();
        }
        state_->now = target;
    }
    // Tickers running now.
    int ActiveTickers() const {
        return int(std::count_if(state_->tickers.begin(), state_->tickers.end(),
                                 [](const HandTicker* t) { return t->active_; }));
    }

  private:
    class HandTicker;
    struct State {
        int64_t now = 0;
        std::vector<HandTicker*> tickers;
    };

    class HandTicker : public zv::Ticker {
      public:
        HandTicker(std::shared_ptr<State> s, std::function<void()> f)
            : state_(std::move(s)), onTick_(std::move(f)) {
            state_->tickers.push_back(this);
        }
        ~HandTicker() override { std::erase(state_->tickers, this); }
        void Start(int intervalMs) override { Arm(intervalMs, false); }
        void StartOnce(int delayMs) override { Arm(delayMs, true); }
        void Stop() override { active_ = false; }
        bool IsActive() const override { return active_; }

      private:
        friend class HandClock;
        void Arm(int ms, bool once) {
            // A zero interval would tick forever within one Advance(): take 1 ms, as a timer would.
            interval_ = std::max(ms, 1);
            due_ = state_->now + interval_;
            once_ = once;
            active_ = true;
        }
        std::shared_ptr<State> state_;
        std::function<void()> onTick_;
        int64_t due_ = 0;
        int interval_ = 1;
        bool once_ = false;
        bool active_ = false;
    };

    std::shared_ptr<State> state_;
};

}  // namespace zvtest
