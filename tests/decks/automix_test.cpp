// Automix, the crossfader law and the fade buttons on scripted engines: where the next deck is
// loaded and started, the automatic crossfade to both ends, Break, and playlists that cannot play.
#include <gtest/gtest.h>

#include "decks/automix.h"
#include "decks/deckfades.h"
#include "decks/xfadercore.h"
#include "decktestbed.h"
#include "support/mp3fixtures.h"

using namespace zv::audio;
using zvtest::Entry;

namespace {

class AutoMixTest : public zvtest::DeckTestBed {
  protected:
    AutoMixTest() {
        fader = std::make_unique<zv::XFaderCore>(*pair);
        mix = std::make_unique<zv::AutoMix>(*pair, *fader);
        fades = std::make_unique<zv::DeckFades>(*pair, clock);
        host.onAutomixStep = [this](int d, int e, int s, int f) { mix->Step(d, e, s, f); };
        host.onFadeSlideChange = [this](const std::string& sender) { fader->FadeSlideChange(sender); };
        host.onFaderToDeck = [this](int d) { fader->FaderToDeck(d); };
        host.onStopFade = [this](int d) { fades->StopFade(d); };
        mix->StopPreListenFor = [this](int d) { preListenStopped.push_back(d); };
        mix->OnChanged = [this] {
            host.automix = mix->On();
            host.breakOn = mix->BreakOn();
        };
    }
    ~AutoMixTest() override {
        host.onAutomixStep = nullptr;
        host.onFadeSlideChange = nullptr;
        host.onFaderToDeck = nullptr;
        host.onStopFade = nullptr;
    }

    // A small MP3 of this many seconds (8 kHz mono keeps minutes of it cheap).
    static std::string Long(int seconds) {
        zvtest::Mp3Recipe r;
        r.lengthMs = seconds * 1000;
        r.sampleRate = 8000;
        r.channels = 1;
        r.bitrate = 8;
        return zvtest::MakeMp3(r);
    }
    static Entry E(const std::string& file, const std::string& segue = "5") {
        Entry e{file};
        e.segue = segue;
        return e;
    }
    // A time event of the deck at m:s.f as heard (the decoder reports one second ahead).
    void Time(int deck, int m, int s, int f = 0) {
        (deck == 2 ? player2 : player1)->GetPlayerMode();
        const unsigned serial = Log(deck)->commands.back().serial;
        Log(deck)->commands.pop_back();
        Log(deck)->notify(zvtest::TimeNotice((m * 60 + s) * 100 + f + 100, serial));
    }
    size_t Count(int deck, int code) const { return With(deck, code).size(); }
    // Automix on with row 1 playing in the left deck.
    void StartMix(const std::vector<Entry>& entries) {
        SetEntries(entries);
        mix->AutoMixClick();
        LoadAndPlay(1, 1);
        Forget();
    }

    std::unique_ptr<zv::XFaderCore> fader;
    std::unique_ptr<zv::AutoMix> mix;
    std::unique_ptr<zv::DeckFades> fades;
    std::vector<int> preListenStopped;
};

TEST(AutoMixStartSecond, ATrackTooShortForItsSeguePlaysToItsEnd) {
    struct Case {
        int duration, segue, start;
    } cases[] = {{180, 5, 175}, {12, 5, 12}, {13, 5, 8}, {180, 0, 180}, {180, 15, 165}, {2, 0, 2}, {0, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(zv::AutoMix::StartSecond(c.duration, c.segue), c.start) << c.duration << " " << c.segue;
}

TEST_F(AutoMixTest, SegueFiveOnAThreeMinuteTrackLoadsAt255AndStartsAt256) {
    const std::string a = Long(180), b = Long(30);
    StartMix({E(a), E(b)});
    ASSERT_EQ(player1->Duration() / 100, 180);

    Time(1, 2, 53);
    Time(1, 2, 54);
    EXPECT_EQ(preListenStopped, std::vector<int>{2});  // one second before the start point
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 0u);
    Time(1, 2, 54, 50);
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 0u);

    Time(1, 2, 55);
    ASSERT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 1u);
    EXPECT_EQ(With(2, XA_MSG_COMMAND_INPUT_OPEN)[0].s1, b);
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_OUTPUT_RESET), 1u);
    EXPECT_EQ(Codes(2).back(), XA_MSG_COMMAND_PAUSE);  // loaded and waiting: the left deck plays
    EXPECT_EQ(playlist.LeftDeckRow, 2);
    EXPECT_FALSE(pair->ControlsEnabled());  // until a deck stops or ends
    State(2, 2);
    Forget();

    Time(1, 2, 55, 50);  // the same second: nothing new
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_PLAY), 0u);
    Time(1, 2, 56);
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_PLAY), 1u);
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 0u);
    EXPECT_TRUE(mix->FadeActive());
    State(2, 1);
    Forget();
    Time(1, 2, 57);  // the other deck plays: nothing more
    EXPECT_TRUE(Sent(2).empty());
    State(1, 3);
    EXPECT_TRUE(pair->ControlsEnabled());
}

TEST_F(AutoMixTest, ALoadWhoseNoticeLagsIsStartedLateNeverPassedBy) {
    // A busy machine or a device faster than real time: the deck loaded at the start point has
    // not reported yet when the next second comes.
    const std::string a = Long(180), b = Long(30), c = Long(30);
    StartMix({E(a), E(b), E(c)});
    Time(1, 2, 55);
    ASSERT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 1u);
    Forget();
    Time(1, 2, 56);  // still "stopped": nothing is loaded over it
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 0u);
    EXPECT_EQ(playlist.LeftDeckRow, 2);
    State(2, 2);
    Time(1, 2, 57);  // its notice came: it starts, one second late
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_PLAY), 1u);
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 0u);
    EXPECT_EQ(With(2, XA_MSG_COMMAND_INPUT_OPEN).size(), 0u);
    EXPECT_EQ(playlist.LeftDeckRow, 2);
}

TEST_F(AutoMixTest, APausedOtherDeckIsRewoundOneSecondBeforeTheStartPoint) {
    const std::string a = Long(180), b = Long(30);
    StartMix({E(a), E(b)});
    ASSERT_EQ(pair->PlayTrack("Playlist", "Player2", 2), 1);
    State(2, 2);
    Forget();
    Time(1, 2, 54);
    const auto seeks = With(2, XA_MSG_COMMAND_SEEK);
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_EQ(seeks[0].i1, 0);
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_PLAY), 0u);
    Time(1, 2, 55);  // prepared: started at once, nothing loaded
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_PLAY), 1u);
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 0u);
}

TEST_F(AutoMixTest, ATwelveSecondTrackWithSegueFivePlaysOut) {
    const std::string a = Long(12), b = Long(30);
    StartMix({E(a), E(b)});
    ASSERT_EQ(player1->Duration() / 100, 12);
    for (int s = 0; s < 12; ++s) Time(1, 0, s);
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 0u);
    Time(1, 0, 12);
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 1u);
}

TEST_F(AutoMixTest, ASegueMissingOrUnreadableCountsAsNone) {
    const std::string a = Long(20), b = Long(30);
    for (const std::string segue : {"", "x", "-3"}) {
        StartMix({E(a, segue), E(b)});
        Time(1, 0, 19);
        EXPECT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 0u) << segue;
        Time(1, 0, 20);
        EXPECT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 1u) << segue;
        pair->StopClick(2);
        State(2, 0);
        pair->StopClick(1);
        State(1, 0);
        mix->AutoMixClick();
    }
    // A track that is not from the playlist: no row, no segue.
    SetEntries({E(b, "5")});
    mix->AutoMixClick();
    LoadAndPlay(1, 1);
    playlist.LeftDeckRow = 0;
    playlist.RightDeckRow = 0;
    Forget();
    Time(1, 0, 25);
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 0u);
}

TEST_F(AutoMixTest, BreakHoldsThePreparedDeckUntilItIsSwitchedOff) {
    const std::string a = Long(40), b = Long(30);
    StartMix({E(a), E(b)});
    mix->BreakClick();
    ASSERT_TRUE(host.breakOn);
    Time(1, 0, 35);
    ASSERT_EQ(Count(2, XA_MSG_COMMAND_INPUT_OPEN), 1u);
    EXPECT_EQ(Codes(2).back(), XA_MSG_COMMAND_PAUSE);
    State(2, 2);
    Forget();
    for (int s = 36; s < 39; ++s) Time(1, 0, s);
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_PLAY), 0u);
    EXPECT_FALSE(mix->FadeActive());
    // Switched off while the left deck plays: the next new second starts the prepared deck.
    mix->BreakClick();
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_PLAY), 0u);
    Time(1, 0, 39);
    EXPECT_EQ(Count(2, XA_MSG_COMMAND_PLAY), 1u);
    EXPECT_TRUE(mix->FadeActive());

    // With the left deck stopped, switching Break off starts the paused right deck at once; a
    // paused left deck goes before it.
    struct Case {
        int left, right, playedDeck;
    } cases[] = {{0, 2, 2}, {2, 2, 1}, {1, 2, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        Deck(1).SetState(c.left);
        Deck(2).SetState(c.right);
        mix->BreakClick();
        Forget();
        mix->BreakClick();
        EXPECT_EQ(Count(1, XA_MSG_COMMAND_PLAY), c.playedDeck == 1 ? 1u : 0u) << c.left << c.right;
        EXPECT_EQ(Count(2, XA_MSG_COMMAND_PLAY), c.playedDeck == 2 ? 1u : 0u) << c.left << c.right;
    }
}

TEST_F(AutoMixTest, SwitchingOnWhileOnlyTheRightDeckPlaysMovesTheCursorThere) {
    const std::string a = Long(30);
    SetEntries({E(a), E(a), E(a)});
    LoadAndPlay(2, 3);
    playlist.LeftDeckRow = 0;
    mix->AutoMixClick();
    EXPECT_EQ(playlist.LeftDeckRow, 3);
    EXPECT_TRUE(fader->AutoCrossEnabled());
    EXPECT_TRUE(fader->AutoCross());
    mix->AutoMixClick();
    EXPECT_FALSE(fader->AutoCrossEnabled());
    EXPECT_FALSE(fader->AutoCross());
}

TEST_F(AutoMixTest, FaderLaw) {
    struct Case {
        int fader, left, right, outLeft, outRight;
    } cases[] = {
        {50, 80, 76, 66, 63}, {40, 80, 76, 80, 50}, {60, 80, 76, 53, 76},   {0, 80, 76, 80, 0},
        {100, 80, 76, 0, 76}, {30, 80, 76, 80, 37}, {59, 100, 100, 68, 98}, {1, 100, 100, 100, 1},
    };
    fader->FormShow();
    for (const Case& c : cases) {
        pair->VolumeChange(1, c.left);
        pair->VolumeChange(2, c.right);
        fader->SetValue(c.fader == 50 ? 51 : 50);
        Forget();
        fader->SetValue(c.fader);
        const auto l = With(1, XA_MSG_SET_OUTPUT_VOLUME), r = With(2, XA_MSG_SET_OUTPUT_VOLUME);
        ASSERT_EQ(l.size(), 1u);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(l[0].i2, c.outLeft) << c.fader;
        EXPECT_EQ(r[0].i2, c.outRight) << c.fader;
    }
    // A deck's own slider reaches only its own player.
    fader->SetValue(30);
    Forget();
    host.crossfader = true;
    pair->VolumeChange(2, 76);
    EXPECT_TRUE(With(1, XA_MSG_SET_OUTPUT_VOLUME).empty());
    ASSERT_EQ(With(2, XA_MSG_SET_OUTPUT_VOLUME).size(), 1u);
    EXPECT_EQ(With(2, XA_MSG_SET_OUTPUT_VOLUME)[0].i2, 37);
    // Closing the window gives both decks their slider volumes back.
    Forget();
    fader->FormClose();
    EXPECT_EQ(With(1, XA_MSG_SET_OUTPUT_VOLUME).back().i2, 100);
    EXPECT_EQ(With(2, XA_MSG_SET_OUTPUT_VOLUME).back().i2, 76);
}

TEST_F(AutoMixTest, TheWindowOpensOnTheDeckThatPlaysAlone) {
    const std::string a = Long(30);
    SetEntries({E(a), E(a)});
    struct Case {
        bool left, right;
        int value;
    } cases[] = {{false, false, 50}, {true, false, 0}, {false, true, 100}, {true, true, 50}};
    for (const Case& c : cases) {
        Deck(1).SetState(c.left ? 1 : 0);
        Deck(2).SetState(c.right ? 1 : 0);
        fader->FormShow();
        EXPECT_EQ(fader->Value(), c.value);
        fader->FadeSlideDblClick();
        EXPECT_EQ(fader->Value(), 50);
        fader->FormClose();
    }
}

TEST_F(AutoMixTest, TheAutomaticCrossfadeRunsToTheFarEndAndStops) {
    const std::string a = Long(30), b = Long(30);
    StartMix({E(a), E(b)});
    host.crossfader = true;
    fader->FormShow();
    ASSERT_EQ(fader->Value(), 0);
    Time(1, 0, 25);
    State(2, 2);
    Time(1, 0, 26);
    State(2, 1);
    ASSERT_TRUE(mix->FadeActive());
    // One step per further event of the same second, to 100, then the fade is over.
    for (int f = 1; f <= 100; ++f) Time(1, 0, 26, f % 100);
    EXPECT_EQ(fader->Value(), 100);
    EXPECT_TRUE(mix->FadeActive());
    Time(1, 0, 26, 1);
    EXPECT_FALSE(mix->FadeActive());
    EXPECT_EQ(fader->Value(), 100);

    // Back to the left: right-deck events past the start point with the left deck playing.
    pair->StopClick(1);
    State(1, 0);
    Time(2, 0, 25);  // loads row 1 again into the left deck (the list wraps)
    State(1, 2);
    Time(2, 0, 26);
    State(1, 1);
    ASSERT_TRUE(mix->FadeActive());
    for (int f = 1; f <= 100; ++f) Time(2, 0, 26, f % 100);
    EXPECT_EQ(fader->Value(), 0);
    Time(2, 0, 26, 5);
    EXPECT_FALSE(mix->FadeActive());
    // Without the automatic switch the fader stays.
    fader->AutoCrossClick();
    EXPECT_FALSE(fader->AutoCross());
}

TEST_F(AutoMixTest, FadeButtons) {
    // Two seconds at volume 76: 26 ms a step, down to 0, then the timer stops.
    pair->VolumeChange(1, 76);
    fades->FadeSecClick(1, 2);
    EXPECT_EQ(fades->IntervalMs(1), 26);
    EXPECT_EQ(fades->FadeSeconds(1), 2);
    fades->FadeClick(1);
    EXPECT_TRUE(fades->Fading(1));
    clock.Advance(26 * 75);
    EXPECT_EQ(Deck(1).View().volume, 1);
    clock.Advance(26);
    EXPECT_EQ(Deck(1).View().volume, 0);
    EXPECT_FALSE(fades->Fading(1));
    // At volume 0 there is nothing to divide by: the interval stays.
    fades->FadeSecClick(1, 4);
    EXPECT_EQ(fades->IntervalMs(1), 26);
    EXPECT_EQ(fades->FadeSeconds(1), 4);
    // A second click stops a fade and puts the volume back.
    EXPECT_EQ(fades->IntervalMs(2), 50);
    fades->FadeClick(2);
    clock.Advance(500);
    EXPECT_EQ(Deck(2).View().volume, 66);
    fades->FadeClick(2);
    EXPECT_FALSE(fades->Fading(2));
    EXPECT_EQ(Deck(2).View().volume, 76);
    // A state change of the deck stops its fade.
    fades->FadeClick(2);
    const std::string a = Long(30);
    SetEntries({E(a)});
    LoadAndPlay(2, 1);
    EXPECT_FALSE(fades->Fading(2));
}

TEST_F(AutoMixTest, PlaylistsThatCannotPlayLeaveTheOtherDeckIdle) {
    const std::string a = Long(30), one = Long(1);
    struct Case {
        const char* what;
        std::vector<Entry> rest;
        bool loads;
    } cases[] = {
        {"missing files", {E(dir + "/gone1.mp3"), E(dir + "/gone2.mp3")}, false},
        {"all marked X", {Entry{a, "X"}, Entry{a, "X"}}, false},
        {"junk", {E(Junk()), E(Junk())}, false},
        {"one-second files", {E(one, "0"), E(one, "0")}, true},
    };
    for (const Case& c : cases) {
        std::vector<Entry> entries{E(a)};
        entries.insert(entries.end(), c.rest.begin(), c.rest.end());
        StartMix(entries);
        playlist.SetMark(1, "V");  // the running entry has been taken
        Time(1, 0, 25);
        Time(1, 0, 26);
        // Only the left deck's own row can come round again after the wrap: the rest cannot play.
        const auto opens = With(2, XA_MSG_COMMAND_INPUT_OPEN);
        if (c.loads) {
            ASSERT_EQ(opens.size(), 1u) << c.what;
            EXPECT_EQ(opens[0].s1, one);
        } else {
            for (const auto& o : opens) EXPECT_EQ(o.s1, a) << c.what;
        }
        pair->StopClick(1);
        State(1, 0);
        pair->StopClick(2);
        State(2, 0);
        mix->AutoMixClick();
    }
}

}  // namespace
