// Tick sources: the hand clock every timer test relies on fires what falls due, in time order, as
// often as it falls due, and survives tickers deleted or restarted from their own tick; the Qt
// source's tickers do the same on the event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "core/qtticksource.h"
#include "support/handclock.h"

namespace {

TEST(HandClock, FiresDueTicksInTimeOrderAsOftenAsTheyFallDue) {
    zvtest::HandClock clock(0);
    std::string log;
    auto a = clock.NewTicker([&] { log += "a" + std::to_string(clock.NowMs()) + " "; });
    auto b = clock.NewTicker([&] { log += "b" + std::to_string(clock.NowMs()) + " "; });
    auto c = clock.NewTicker([&] { log += "c" + std::to_string(clock.NowMs()) + " "; });
    a->Start(30);
    b->StartOnce(45);
    c->Start(50);
    c->Stop();
    EXPECT_FALSE(c->IsActive());
    clock.Advance(29);
    EXPECT_EQ(log, "");
    clock.Advance(71);
    EXPECT_EQ(log, "a30 b45 a60 a90 ");
    EXPECT_EQ(clock.NowMs(), 100);
    EXPECT_TRUE(a->IsActive());
    EXPECT_FALSE(b->IsActive());  // once only
    EXPECT_EQ(clock.ActiveTickers(), 1);

    // Restarting counts the interval from now.
    log.clear();
    a->Start(25);
    clock.Advance(50);
    EXPECT_EQ(log, "a125 a150 ");
}

TEST(HandClock, ATickerMayStopRestartOrDeleteItselfFromItsOwnTick) {
    zvtest::HandClock clock(0);
    int ticks = 0;
    std::unique_ptr<zv::Ticker> self;
    self = clock.NewTicker([&] {
        ++ticks;
        if (ticks == 2) self->Start(100);  // slower from here
        if (ticks == 4) self.reset();
    });
    self->Start(10);
    clock.Advance(1000);
    EXPECT_EQ(ticks, 4);  // 10, 20, then 120, 220: deleted there
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(clock.ActiveTickers(), 0);

    // A zero interval ticks once a millisecond, never forever within one step.
    int fast = 0;
    auto z = clock.NewTicker([&] { ++fast; });
    z->Start(0);
    clock.Advance(5);
    EXPECT_EQ(fast, 5);
}

TEST(QtTickSource, TickersRunOnTheEventLoopAndMayDeleteThemselves) {
    zv::TickSource& source = zv::DefaultTickSource();
    const int64_t before = source.NowMs();
    int ticks = 0;
    std::unique_ptr<zv::Ticker> t;
    t = source.NewTicker([&] {
        if (++ticks == 3) t.reset();
    });
    t->Start(0);
    EXPECT_TRUE(t->IsActive());
    for (int i = 0; i < 1000 && t; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(t, nullptr);

    int once = 0;
    auto o = source.NewTicker([&] { ++once; });
    o->StartOnce(0);
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(o->IsActive());
    EXPECT_GE(source.NowMs(), before);
}

}  // namespace
