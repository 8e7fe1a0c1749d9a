#include "decks/jinglehub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "audio/xamessage.h"
#include "decks/jinglelist.h"
#include "decktestbed.h"
#include "grid/sortgridcore.h"
#include "support/handclock.h"
#include "support/mp3fixtures.h"
#include "support/scriptedengine.h"
#include "support/testenv.h"

namespace {

using namespace zv::audio;
using zv::JingleCore;
using zv::JingleHub;
using zvtest::EngineLog;

struct TestJingleHost : zv::JingleHost {
    int setting = 0, card1 = 3, card2 = 5, channel = 1;
    bool leftPlaying = false;
    int JingleCardSetting() const override { return setting; }
    int DeckCard(int deck) const override { return deck == 1 ? card1 : card2; }
    bool DeckPlaying(int deck) const override { return deck == 1 && leftPlaying; }
    int JingleChannel() const override { return channel; }
};

// The hub on scripted engines: one log per jingle player, in the order they were made.
struct JingleBed {
    TestJingleHost host;
    zvtest::HandClock clock;
    std::vector<std::shared_ptr<EngineLog>> logs;
    JingleHub hub{host, clock, [this] {
                      logs.push_back(std::make_shared<EngineLog>());
                      return std::make_unique<zvtest::ScriptedEngine>(logs.back());
                  }};

    static std::string Jingle() {
        zvtest::Mp3Recipe recipe;
        recipe.lengthMs = 1200;
        return zvtest::MakeMp3(recipe);
    }
    JingleCore* Core(int i) {
        for (auto& core : hub.Open())
            if (core->Name() == "JP" + std::to_string(i)) return core.get();
        return nullptr;
    }
    // Any command carries the serial of the player's latest open; ask for one and forget it.
    unsigned LastSerial(JingleCore& core) {
        core.Player().GetPlayerMode();
        auto& commands = LogOf(core).commands;
        const unsigned serial = commands.back().serial;
        commands.pop_back();
        return serial;
    }
    // Delivers a state or time notice to the player of this core.
    void State(JingleCore& core, int state) {
        auto& log = LogOf(core);
        log.notify(zvtest::StateNotice(state, LastSerial(core)));
    }
    // The end of the file: the player runs its output out, then reports the end.
    void End(JingleCore& core) {
        State(core, 3);
        clock.Advance(5000);
    }
    void Time(JingleCore& core, int hundredthsLeft) {
        auto& log = LogOf(core);
        log.notify(zvtest::TimeNotice(hundredthsLeft, LastSerial(core)));
    }
    EngineLog& LogOf(JingleCore& core) {
        // Players are made in serial order, one log each.
        return *logs[std::stoi(core.Name().substr(2))];
    }
};

TEST(JingleHub, FourListJinglesPlayAtOnceAFifthIsRefusedUntilOneCloses) {
    JingleBed bed;
    const std::string file = JingleBed::Jingle();
    std::vector<std::string> opened;
    bed.hub.OnOpened = [&](JingleCore& c) { opened.push_back(c.Name() + " " + c.Title()); };
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(bed.hub.LoadJingle(false, file, 60, "J" + std::to_string(i)));
    EXPECT_FALSE(bed.hub.LoadJingle(false, file, 60, "J4"));
    EXPECT_EQ(bed.hub.OpenCount(), 4);
    // An automix item is never refused.
    EXPECT_TRUE(bed.hub.LoadJingle(true, file, 76, "Automix"));
    EXPECT_EQ(bed.hub.OpenCount(), 5);
    EXPECT_EQ(opened.front(), "JP0 J0");
    EXPECT_EQ(opened.back(), "JP4 Automix");
    // A missing file is ignored.
    EXPECT_FALSE(bed.hub.LoadJingle(true, "/nowhere/x.mp3", 60, "Gone"));
    // Two close: one more list jingle may play, then none again.
    bed.State(*bed.Core(0), 1);
    bed.End(*bed.Core(0));
    bed.hub.Open().front()->StopClick();  // JP1: not playing yet, so it closes at once
    EXPECT_EQ(bed.hub.OpenCount(), 3);
    EXPECT_TRUE(bed.hub.LoadJingle(false, file, 60, "J5"));
    EXPECT_FALSE(bed.hub.LoadJingle(false, file, 60, "J6"));  // the automix item still counts
}

TEST(JingleHub, TheCardAndChannelFollowTheSettingsAndTheDeckThatPlays) {
    struct Case {
        int setting;
        bool leftPlaying;
        int channel;
        int card;
    } cases[] = {{0, true, 1, 3}, {0, false, 0, 5}, {7, true, 2, 7}};
    for (const auto& c : cases) {
        JingleBed bed;
        bed.host.setting = c.setting;
        bed.host.leftPlaying = c.leftPlaying;
        bed.host.channel = c.channel;
        ASSERT_TRUE(bed.hub.LoadJingle(false, JingleBed::Jingle(), 45, "J"));
        JingleCore& core = *bed.hub.Open().front();
        EXPECT_EQ(core.Player().Soundcard(), uint32_t(c.card)) << c.setting;
        EXPECT_EQ(core.Player().OutputChannel(), TOutputChannel(c.channel)) << c.setting;
        EXPECT_TRUE(core.Player().RemainingTime());
        EXPECT_EQ(core.Player().Priority(), 4u);
        EXPECT_EQ(core.Volume(), 45);
        const auto vols = bed.logs[0]->With(XA_MSG_SET_OUTPUT_VOLUME);
        // Balance and master stay (255), the level is the gain; a mono channel sets its balance.
        EXPECT_TRUE(std::any_of(vols.begin(), vols.end(),
                                [](const auto& v) { return v.i1 == 255 && v.i2 == 45 && v.i3 == 255; }));
        EXPECT_FALSE(bed.logs[0]->With(XA_MSG_COMMAND_PLAY).empty());
    }
}

TEST(JingleHub, FadeLowersTheGainByOneEverySecondTimeEventAndStopsAtZero) {
    JingleBed bed;
    ASSERT_TRUE(bed.hub.LoadJingle(false, JingleBed::Jingle(), 3, "Fade me"));
    JingleCore& core = *bed.hub.Open().front();
    bed.State(core, 1);
    core.FadeClick();
    std::vector<int> volumes;
    for (int i = 0; i < 6; ++i) {
        bed.Time(core, 100 - i);
        volumes.push_back(core.Volume());
    }
    EXPECT_EQ(volumes, (std::vector<int>{3, 2, 2, 1, 1, 0}));
    EXPECT_FALSE(bed.logs[0]->With(XA_MSG_COMMAND_STOP).empty());
    EXPECT_EQ(bed.hub.OpenCount(), 1);  // the stop notice closes it
    bed.State(core, 0);
    EXPECT_EQ(bed.hub.OpenCount(), 0);
    // Playing again (state 1) ends a fade; double click puts the gain back to 60.
    ASSERT_TRUE(bed.hub.LoadJingle(false, JingleBed::Jingle(), 30, "Again"));
    JingleCore& next = *bed.hub.Open().front();
    next.FadeClick();
    bed.State(next, 1);
    EXPECT_FALSE(next.Fading());
    next.VolumeDblClick();
    EXPECT_EQ(next.Volume(), 60);
    next.NotifyInputTimecode(0, 10, 3, 0);  // the player reports the time left
    EXPECT_EQ(next.TimeText(), " - 10:03.00");
    next.NotifyInputTimecode(0, 0, 7, 25);
    EXPECT_EQ(next.TimeText(), " -  0:07.25");
}

TEST(JingleHub, AJingleClosesOnceAndIsFreedOutsideItsPlayersEvent) {
    JingleBed bed;
    int closed = 0;
    bed.hub.OnOpened = [&](JingleCore& c) { c.OnClose = [&] { ++closed; }; };
    ASSERT_TRUE(bed.hub.LoadJingle(false, JingleBed::Jingle(), 60, "J"));
    JingleCore& core = *bed.hub.Open().front();
    bed.State(core, 1);
    core.StopClick();  // playing: the player is told to stop; the notice closes the window
    EXPECT_EQ(closed, 0);
    bed.State(core, 0);
    bed.State(core, 0);  // a second notice (the file went away too): still one close
    bed.State(core, 3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bed.hub.Counter().Count(), 1);
    EXPECT_EQ(bed.hub.PendingFree(), 1);
    EXPECT_FALSE(bed.logs[0]->deleted);
    bed.clock.Advance(1);
    EXPECT_EQ(bed.hub.PendingFree(), 0);
    EXPECT_TRUE(bed.logs[0]->deleted);
}

TEST(JingleHub, AOneSecondJingleStaysOpenUntilItsSoundHasRunOut) {
    // Its first time code is already its end (the decoder runs a second ahead) and the end notice
    // follows at once: the window must stay, and the player with it, for the second still queued.
    JingleBed bed;
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 1000;
    int closed = 0;
    bed.hub.OnOpened = [&](JingleCore& c) { c.OnClose = [&] { ++closed; }; };
    ASSERT_TRUE(bed.hub.LoadJingle(false, zvtest::MakeMp3(recipe), 60, "Short"));
    JingleCore& core = *bed.hub.Open().front();
    bed.State(core, 1);
    bed.Time(core, 100);
    bed.State(core, 3);
    bed.clock.Advance(900);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(bed.hub.OpenCount(), 1);
    EXPECT_FALSE(bed.logs[0]->deleted);
    bed.clock.Advance(200);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bed.hub.OpenCount(), 0);
    EXPECT_TRUE(bed.logs[0]->deleted);
}

TEST(JingleHub, AFileThatCannotBePlayedClosesAtOnce) {
    JingleBed bed;
    const std::string junk = zvtest::MakeTempDir("junk").toStdString() + "/junk.mp3";
    zvtest::WriteFile(QString::fromStdString(junk), std::string(3000, 'x'));
    int closed = 0;
    bed.hub.OnOpened = [&](JingleCore& c) { c.OnClose = [&] { ++closed; }; };
    EXPECT_FALSE(bed.hub.LoadJingle(false, junk, 60, "Junk"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bed.hub.OpenCount(), 0);
    EXPECT_EQ(bed.hub.Counter().Count(), 1);
}

struct JingleAutomixTest : zvtest::DeckTestBed {};

TEST_F(JingleAutomixTest, ClosingAnAutomixJingleResumesLoadingAtThePendingRow) {
    JingleBed bed;
    bed.hub.SetDecks(pair.get());
    const std::string track = Track();
    SetEntries({{track}, {track}, {track}});
    pair->JingleBusy = true;
    pair->JingleTitle = "Short";
    pair->JingleDeckName = "Player2";
    pair->JinglePendingRow = 3;
    // Another jingle closing does not resume automix.
    ASSERT_TRUE(bed.hub.LoadJingle(false, JingleBed::Jingle(), 60, "Other"));
    bed.End(*bed.Core(0));
    EXPECT_TRUE(pair->JingleBusy);
    ASSERT_TRUE(bed.hub.LoadJingle(true, JingleBed::Jingle(), 76, "Short"));
    bed.End(*bed.Core(1));
    EXPECT_FALSE(pair->JingleBusy);
    EXPECT_EQ(playlist.RightDeckRow, 3);
    EXPECT_EQ(player2->Filename(), track);
}

TEST(JingleHub, PlayJingleClickTakesTheListEntryAtTheRestVolume) {
    JingleBed bed;
    zv::SortGridCore grid;
    zv::JingleList list(grid);
    const std::string dir = zvtest::MakeTempDir("jl").toStdString();
    list.Load(zv::JingleList::FilePath(dir));
    EXPECT_FALSE(bed.hub.PlayJingleClick(list, 0, ""));  // the empty list's one empty item
    list.Add(JingleBed::Jingle(), "Ident");
    EXPECT_FALSE(bed.hub.PlayJingleClick(list, 1, "Ident"));
    EXPECT_FALSE(bed.hub.PlayJingleClick(list, -1, "Ident"));
    ASSERT_TRUE(bed.hub.PlayJingleClick(list, 0, "Ident"));
    EXPECT_EQ(bed.hub.Open().front()->Title(), "Ident");
    EXPECT_EQ(bed.hub.Open().front()->Volume(), 60);
}

// A thousand jingles played through: every player is freed and nothing stays counted.
TEST(JingleHub, AThousandJinglesLeaveNoPlayerBehind) {
    JingleBed bed;
    const std::string file = JingleBed::Jingle();
    int windows = 0;
    bed.hub.OnOpened = [&](JingleCore& c) {
        ++windows;
        c.OnClose = [&] { --windows; };
    };
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(bed.hub.LoadJingle(i % 3 == 0, file, 60, "J")) << i;
        JingleCore& core = *bed.hub.Open().back();
        bed.State(core, 1);
        bed.Time(core, 50);
        if (i % 2) {
            core.StopClick();
            bed.State(core, 0);
        } else {
            bed.End(core);
        }
    }
    bed.clock.Advance(10);
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(bed.hub.OpenCount(), 0);
    EXPECT_EQ(bed.hub.PendingFree(), 0);
    EXPECT_EQ(bed.hub.Counter().Count(), 1);
    EXPECT_EQ(bed.logs.size(), 1000u);
    for (const auto& log : bed.logs) EXPECT_TRUE(log->deleted);
}

}  // namespace
