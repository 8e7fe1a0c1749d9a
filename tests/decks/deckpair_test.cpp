// The two decks without widgets, on scripted engines: loading entries (row choice, wrap to the
// top, missing and unreadable files, shuffle), the transport, the end of a track, cue search,
// pitch bend, the time displays and the blink.
#include <gtest/gtest.h>

#include "decktestbed.h"

using namespace zv::audio;
using zvtest::Entry;

namespace {

class DeckPairTest : public zvtest::DeckTestBed {};

TEST_F(DeckPairTest, PlayTrackLoadsTheEntryWithItsVolumeIntroAndOutro) {
    const std::string file = Track();
    struct Case {
        std::string gain;
        int volume;
    } cases[] = {{"", 76}, {"0", 76}, {"-6", 70}, {"+5", 81}, {"40", 100}, {"loud", 76}};
    for (const Case& c : cases) {
        Entry e{file};
        e.artist = "Band", e.title = "Song", e.gain = c.gain, e.intro = "0:12", e.outro = "0:30";
        SetEntries({e});
        Forget();
        ASSERT_EQ(pair->PlayTrack("Playlist", "Player1", 1), 1) << c.gain;
        const zv::DeckView& v = Deck(1).View();
        EXPECT_EQ(v.artist, "Band");
        EXPECT_EQ(v.title, "Song");
        EXPECT_EQ(v.outro, "0:30");
        EXPECT_EQ(Deck(1).IntroSeconds(), 12);
        EXPECT_EQ(v.volume, c.volume) << c.gain;
        EXPECT_EQ(v.gainLabel, std::to_string(c.volume));
        EXPECT_EQ(playlist.LeftDeckRow, 1);
        const auto volume = With(1, XA_MSG_SET_OUTPUT_VOLUME);
        ASSERT_FALSE(volume.empty());
        EXPECT_EQ(volume.back().i2, c.volume);
        const auto open = With(1, XA_MSG_COMMAND_INPUT_OPEN);
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0].s1, file);
        // Open, then play; the pitch back to normal speed first.
        const auto codes = Codes(1);
        const auto at = [&](int code) { return std::find(codes.begin(), codes.end(), code) - codes.begin(); };
        EXPECT_LT(at(XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER), at(XA_MSG_COMMAND_INPUT_OPEN));
        EXPECT_LT(at(XA_MSG_COMMAND_INPUT_OPEN), at(XA_MSG_COMMAND_PLAY));
        EXPECT_EQ(With(1, XA_MSG_COMMAND_PAUSE).size(), 0u);
    }
    // The play notice marks the entry and lights Play.
    State(1, 1);
    EXPECT_EQ(Marks(), std::vector<std::string>{"1"});
    EXPECT_TRUE(Deck(1).View().playLight);
    EXPECT_FALSE(Deck(1).View().stopLight);
}

TEST_F(DeckPairTest, ADeckLoadedWhileTheOtherPlaysOrBreakIsOnWaitsPaused) {
    const std::string file = Track();
    SetEntries({{file}, {file}, {file}});
    LoadAndPlay(1, 1);
    Forget();
    ASSERT_EQ(pair->PlayTrack("Playlist", "Player2", 2), 1);
    EXPECT_EQ(Codes(2).back(), XA_MSG_COMMAND_PAUSE);
    EXPECT_EQ(playlist.RightDeckRow, 2);
    State(2, 2);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"1", "2", ""}));

    // Break on: paused too, even with the other deck stopped.
    State(1, 0);
    host.breakOn = true;
    Forget();
    ASSERT_EQ(pair->PlayTrack("Playlist", "Player1", 3), 1);
    EXPECT_EQ(Codes(1).back(), XA_MSG_COMMAND_PAUSE);
}

TEST_F(DeckPairTest, PlayTrackChoosesTheRow) {
    const std::string f = Track();
    struct Case {
        std::vector<std::string> marks;
        int start;
        bool automix;
        int row;  // 0: nothing loaded
        std::vector<std::string> after;
    } cases[] = {
        {{"V", "", "X"}, 1, false, 1, {"V", "", "X"}},  // played entries are taken again
        {{"V", "", "X"}, 1, true, 2, {"V", "", "X"}},   // but not under automix
        {{"1", "X", ""}, 0, false, 3, {"1", "X", ""}},  // start 0 counts as 1
        {{"", "V", "X"}, 3, true, 1, {"", "", "X"}},    // the end wraps to the top, "V" cleared
        {{"V", "X", "2"}, 2, true, 1, {"", "X", "2"}},
        {{"X", "X"}, 1, false, 0, {"X", "X"}},  // nothing playable: idle
        {{"X", "V"}, 2, true, 2, {"X", ""}},
    };
    for (const auto& c : cases) {
        std::vector<Entry> entries;
        for (const auto& m : c.marks) entries.push_back({f, m});
        SetEntries(entries);
        host.automix = c.automix;
        playlist.LeftDeckRow = 0;
        Deck(1).SetState(0);
        EXPECT_EQ(pair->PlayTrack("Playlist", "Player1", c.start), c.row ? 1 : 0) << c.start;
        EXPECT_EQ(playlist.LeftDeckRow, c.row) << c.start;
        EXPECT_EQ(Marks(), c.after) << c.start;
    }
}

TEST_F(DeckPairTest, EntriesWhoseFileIsGoneAreRemovedWhileScanning) {
    const std::string f = Track();
    const std::string gone = dir + "/gone.mp3";
    Entry a{gone}, b{f}, c{gone};
    a.duration = "1000", b.duration = "2000", c.duration = "3000";
    SetEntries({a, b, c, {f, "2"}});
    playlist.TotalTime = 1000 + 2000 + 3000 + 15000;
    playlist.RightDeckRow = 4;
    ASSERT_EQ(pair->PlayTrack("Playlist", "Player1", 1), 1);
    EXPECT_EQ(playlist.LeftDeckRow, 1);  // the second entry moved up
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(playlist.RightDeckRow, 3);
    EXPECT_EQ(playlist.TotalTime, 2000 + 3000 + 15000);

    // A list of missing files only ends empty, the deck idle.
    SetEntries({{gone}, {gone}});
    EXPECT_EQ(pair->PlayTrack("Playlist", "Player2", 2), 0);
    EXPECT_TRUE(playlist.IsEmpty());
    EXPECT_EQ(playlist.RightDeckRow, 0);
    EXPECT_EQ(pair->PlayTrack("Playlist", "Player2", 1), 0);  // the empty playlist
}

TEST_F(DeckPairTest, AFileThatCannotBeOpenedIsMarkedXAndTheNextEntryLoads) {
    const std::string junk = Junk();
    SetEntries({{junk}, {Track()}});
    ASSERT_EQ(pair->PlayTrack("Playlist", "Player1", 1), 1);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"X", ""}));
    EXPECT_EQ(playlist.LeftDeckRow, 2);
    EXPECT_EQ(With(1, XA_MSG_COMMAND_INPUT_OPEN).size(), 1u);
    // Unplayable files only: the scan ends (the wrap does not bring them back).
    SetEntries({{junk}, {junk}});
    EXPECT_EQ(pair->PlayTrack("Playlist", "Player1", 2), 0);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"X", "X"}));
    EXPECT_TRUE(Deck(1).View().artist.empty());
}

TEST_F(DeckPairTest, ShuffleFollowsTheOrderAndBackDoesNothingAtItsStart) {
    const std::string f = Track();
    SetEntries({{f}, {f}, {f}, {f}});
    playlist.ShuffleClick(true);
    const auto& order = playlist.Shuffle.Order();
    ASSERT_EQ(order.size(), 5u);  // the header's 0 is in it too
    std::vector<int> rows;
    for (const auto& o : order)
        if (o != "0") rows.push_back(std::stoi(o));

    // Back at the first position: nothing at all.
    pair->GoTrack(0);
    EXPECT_TRUE(Sent(1).empty());
    // Each load takes the next row of the order (the header's place is passed over).
    ASSERT_EQ(pair->PlayTrack("Player1", "Player1", 0), 1);
    EXPECT_EQ(playlist.LeftDeckRow, rows[0]);
    pair->GoTrack(1);
    EXPECT_EQ(playlist.LeftDeckRow, rows[1]);
    pair->GoTrack(1);
    EXPECT_EQ(playlist.LeftDeckRow, rows[2]);
    pair->GoTrack(0);
    EXPECT_EQ(playlist.LeftDeckRow, rows[1]);
    // The playlist's own requests do not move the cursor.
    const int cursor = playlist.Shuffle.Cursor();
    pair->PlayTrack("Playlist", "Player2", 1);
    EXPECT_EQ(playlist.Shuffle.Cursor(), cursor);
}

TEST_F(DeckPairTest, TrackButtonsWithoutShuffle) {
    const std::string f = Track();
    SetEntries({{f}, {f, "V"}, {f}, {f}});
    LoadAndPlay(1, 3);
    // Back: up to the nearest entry not yet played (row 2 is "V").
    Forget();
    pair->GoTrack(0);
    EXPECT_EQ(playlist.LeftDeckRow, 1);
    const auto codes = Codes(1);
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[0], XA_MSG_COMMAND_PAUSE);
    EXPECT_EQ(codes[1], XA_MSG_COMMAND_OUTPUT_RESET);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"", "V", "", ""}));  // the deck mark is gone
    // Next takes the row below; a played entry counts while shuffle and automix are off.
    pair->GoTrack(1);
    EXPECT_EQ(playlist.LeftDeckRow, 2);
    playlist.LeftDeckRow = 4;
    Forget();
    pair->GoTrack(1);  // at the last row: nothing
    EXPECT_TRUE(Sent(1).empty());
    // The right deck's buttons move the right deck.
    pair->GoTrack(3);
    EXPECT_EQ(playlist.RightDeckRow, 1);
    // Disabled buttons do nothing.
    pair->EnableCtrls(false);
    Forget();
    pair->GoTrack(2);
    pair->PlayClick(1);
    pair->StopClick(1);
    EXPECT_TRUE(Sent(1).empty());
    EXPECT_TRUE(Sent(2).empty());
}

TEST_F(DeckPairTest, PlayAndStopActByTheDeckState) {
    SetEntries({{Track()}});
    struct Case {
        int state;
        bool cueing;
        int sent;       // 0: nothing sent, the playlist asked instead
        int openAsked;  // deck asked to open the selected entry
    } cases[] = {{2, false, XA_MSG_COMMAND_PLAY, 0},
                 {1, false, XA_MSG_COMMAND_PAUSE, 0},
                 {0, false, 0, 2},
                 {3, false, 0, 2},
                 {4, true, XA_MSG_COMMAND_PAUSE, 0}};
    for (const auto& c : cases) {
        Deck(2).SetState(c.state);
        if (c.cueing) player2->SetCueing(true);
        Forget();
        host.openSelected.clear();
        pair->PlayClick(2);
        if (c.sent)
            EXPECT_EQ(Codes(2), std::vector<int>{c.sent}) << c.state;
        else
            EXPECT_TRUE(Sent(2).empty()) << c.state;
        EXPECT_EQ(host.openSelected, c.openAsked ? std::vector<int>{2} : std::vector<int>{}) << c.state;
        player2->SetCueing(false);
    }
    // Play switches Break off first.
    host.breakOn = true;
    pair->PlayClick(1);
    EXPECT_EQ(host.breakSwitchedOff, 1);

    // Stop: plain stop, or while cueing back to the cue point, paused.
    ASSERT_EQ(pair->PlayTrack("Playlist", "Player1", 1), 1);
    State(1, 1);
    Forget();
    pair->StopClick(1);
    EXPECT_EQ(Codes(1), std::vector<int>{XA_MSG_COMMAND_STOP});
    EXPECT_EQ(Deck(1).State(), 0);
    player1->SetCueing(true);
    player1->SetCuePoint(40);
    Forget();
    pair->StopClick(1);
    ASSERT_EQ(Codes(1), (std::vector<int>{XA_MSG_COMMAND_PAUSE, XA_MSG_COMMAND_SEEK}));
    EXPECT_EQ(Sent(1)[1].i1, 40);
    EXPECT_EQ(Sent(1)[1].i2, player1->Duration());
}

TEST_F(DeckPairTest, AFinishedTrackIsMarkedCountedAndTheNextEntryFollows) {
    const std::string a = Track(1500), b = Track(1600);
    for (bool useXMark : {false, true}) {
        settings.useXMark = useXMark;
        SetEntries({{a}, {b}});
        host.counted.clear();
        LoadAndPlay(1, 1);
        Forget();
        State(1, 3);
        EXPECT_EQ(Marks(), (std::vector<std::string>{useXMark ? "V" : "", ""}));
        EXPECT_EQ(host.counted, std::vector<std::string>{a});
        const auto open = With(1, XA_MSG_COMMAND_INPUT_OPEN);
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0].s1, b);
        EXPECT_TRUE(With(1, XA_MSG_COMMAND_STOP).empty());
        State(1, 1);
        // The last entry ends: without "V" marks the list starts again, with them too (the wrap
        // clears them); the deck plays on.
        Forget();
        State(1, 3);
        EXPECT_EQ(With(1, XA_MSG_COMMAND_INPUT_OPEN).size(), 1u);
        EXPECT_EQ(playlist.LeftDeckRow, 1);
        State(1, 0);
    }
    // Counting off: nothing counted.
    settings.countPlTimes = false;
    SetEntries({{a, "X"}, {b}});
    host.counted.clear();
    LoadAndPlay(1, 2);
    Forget();
    State(1, 3);
    EXPECT_TRUE(host.counted.empty());
}

TEST_F(DeckPairTest, ALoneEntryRepeatsAndAStoppedDeckIsCleared) {
    const std::string a = Track();
    // The only playable entry ends: the list starts again from the top with it.
    SetEntries({{a}, {a, "X"}});
    LoadAndPlay(1, 1);
    Forget();
    State(1, 3);
    EXPECT_EQ(With(1, XA_MSG_COMMAND_INPUT_OPEN).size(), 1u);
    EXPECT_EQ(playlist.LeftDeckRow, 1);
    State(1, 1);

    // Under automix the ended deck loads nothing: it is stopped, and the stop notice clears it.
    host.automix = true;
    Forget();
    State(1, 3);
    EXPECT_EQ(Codes(1).back(), XA_MSG_COMMAND_STOP);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"V", "X"}));
    Forget();
    State(1, 0);
    EXPECT_TRUE(Deck(1).View().artist.empty());
    EXPECT_TRUE(Deck(1).View().stopLight);
    EXPECT_FALSE(Deck(1).View().playLight);
    const auto codes = Codes(1);
    EXPECT_NE(std::find(codes.begin(), codes.end(), XA_MSG_COMMAND_INPUT_CLOSE), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), XA_MSG_COMMAND_OUTPUT_DRAIN), codes.end());
}

TEST_F(DeckPairTest, UnderAutomixAFinishedDeckStopsAndThePausedOneStarts) {
    const std::string a = Track();
    SetEntries({{a}, {a}});
    host.automix = true;
    LoadAndPlay(1, 1);
    ASSERT_EQ(pair->PlayTrack("Playlist", "Player2", 2), 1);
    State(2, 2);
    EXPECT_EQ(playlist.LeftDeckRow, 2);  // the automix cursor follows the right deck's load
    Forget();
    State(1, 3);
    EXPECT_EQ(Codes(2), std::vector<int>{XA_MSG_COMMAND_PLAY});
    EXPECT_EQ(Codes(1).back(), XA_MSG_COMMAND_STOP);
    // Break on: the paused deck waits.
    host.breakOn = true;
    State(2, 2);
    Forget();
    State(1, 3);
    EXPECT_TRUE(With(2, XA_MSG_COMMAND_PLAY).empty());
}

TEST_F(DeckPairTest, ShortEntriesUnderAutomixGoToTheJingleWindow) {
    const std::string a = Track();
    Entry shortOne{a};
    shortOne.duration = "1200";  // 12 s, segue 5: at most 2 x (5 + 1) s
    Entry longOne{a};
    SetEntries({shortOne, longOne});
    host.automix = true;
    host.jingles = true;
    ASSERT_EQ(pair->PlayTrack("Player1", "Player1", 1), 1);
    EXPECT_EQ(host.jingleFiles, std::vector<std::string>{a});
    EXPECT_TRUE(pair->JingleBusy);
    EXPECT_EQ(Marks()[0], "V");
    EXPECT_EQ(playlist.LeftDeckRow, 2);  // the entry after it went into the deck
    // A second short entry while the jingle plays waits as the pending row.
    SetEntries({shortOne, longOne});
    EXPECT_EQ(pair->PlayTrack("Player1", "Player1", 1), 1);
    EXPECT_EQ(pair->JinglePendingRow, 1);
    // Without a jingle window the short entry plays in the deck.
    host.jingles = false;
    pair->JingleBusy = false;
    SetEntries({shortOne, longOne});
    ASSERT_EQ(pair->PlayTrack("Player1", "Player1", 1), 1);
    EXPECT_EQ(playlist.LeftDeckRow, 1);
}

TEST_F(DeckPairTest, CueSearchMovesTheCuePointWithinTheTrack) {
    SetEntries({{Track(1500)}});
    ASSERT_EQ(pair->PlayTrack("Playlist", "Player1", 1), 1);
    State(1, 2);
    const int duration = player1->Duration();
    ASSERT_EQ(duration, 150);
    struct Case {
        int cue, tag, after;
    } cases[] = {{0, 0, 1},
                 {1, 0, 2},
                 {2, 0, 1},
                 {50, 0, 49},
                 {50, 1, 51},
                 {duration - 11, 1, duration - 10},
                 {duration - 10, 1, duration - 10},
                 {duration - 10, 0, duration - 11}};
    for (const auto& c : cases) {
        player1->SetCuePoint(c.cue);
        pair->SearchPress(c.tag);
        EXPECT_EQ(player1->CuePoint(), c.after) << c.cue << " " << c.tag;
    }
    EXPECT_TRUE(player1->Cueing());
    EXPECT_TRUE(pair->PauseTimerActive());
}

TEST_F(DeckPairTest, CueSearchStartsTheCueLoop) {
    SetEntries({{Track()}, {Track()}});
    // A paused deck: Play starts the stream, which the player reports as cueing.
    LoadAndPlay(1, 1);
    State(1, 2);
    Forget();
    pair->SearchPress(0);
    EXPECT_EQ(Codes(1), std::vector<int>{XA_MSG_COMMAND_PLAY});
    EXPECT_FALSE(Deck(1).View().playLight);
    // A playing deck turns into the cue loop at once.
    LoadAndPlay(2, 2);
    Forget();
    pair->SearchPress(3);
    EXPECT_EQ(Deck(2).State(), 4);
    EXPECT_TRUE(Sent(2).empty());
    // No entry: nothing but the blink; hidden cue row: nothing at all.
    State(1, 0);
    Forget();
    pair->SearchPress(1);
    EXPECT_TRUE(Sent(1).empty());
    pair->SetCueRowShown(false);
    player2->SetCuePoint(10);
    pair->SearchPress(3);
    pair->SetCue(2);
    pair->ToCue(2);
    EXPECT_EQ(player2->CuePoint(), 10);
    EXPECT_TRUE(Sent(2).empty());
}

TEST_F(DeckPairTest, PitchBendStaysWithinFivePercentAndSpringsBack) {
    Deck(1).SetPitch(1030);
    Forget();
    auto pitchSent = [&] {
        const auto env = With(1, XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER);
        return env.empty() ? -1 : env.back().i1;
    };
    pair->PitchPress(1);
    EXPECT_EQ(pitchSent(), 1040);           // 1 % at the first press
    EXPECT_EQ(Deck(1).View().pitch, 1030);  // the slider does not move
    for (int i = 0; i < 30; ++i) pair->PitchPress(1);
    EXPECT_EQ(pitchSent(), 1080);  // never beyond 5 %
    EXPECT_EQ(Deck(1).View().pitchLabel, "+8.0%");
    pair->PitchMouseUp();
    EXPECT_EQ(pitchSent(), 1030);
    EXPECT_FALSE(Deck(1).Bending());
    // Down on the right deck: 0.2 % per repeat.
    pair->PitchPress(2);
    pair->PitchPress(2);
    EXPECT_EQ(Deck(2).BendValue(), 988);
    for (int i = 0; i < 30; ++i) pair->PitchPress(2);
    EXPECT_EQ(Deck(2).BendValue(), 950);
    pair->PitchMouseUp();
    EXPECT_EQ(Deck(2).View().pitchLabel, "0.0%");
    // The pitch range narrows the slider and pulls its value in.
    settings.pitchRange = 50;
    pair->ApplySettings();
    EXPECT_EQ(Deck(1).View().pitchMin, 950);
    EXPECT_EQ(Deck(1).View().pitch, 1030);
    Deck(1).SetPitch(1200);
    EXPECT_EQ(Deck(1).View().pitch, 1050);
}

TEST_F(DeckPairTest, TimeDisplaysAndTheIntroCountdown) {
    Entry e{Track(1500)};
    e.intro = "0:12";
    SetEntries({e});
    ASSERT_EQ(pair->PlayTrack("Playlist", "Player1", 1), 1);
    const zv::DeckView& v = Deck(1).View();
    pair->PlayerNotifyInputTimecode(1, 0, 0, 5, 7);
    EXPECT_EQ(v.minutes, "0");
    EXPECT_EQ(v.seconds, "5");
    EXPECT_EQ(v.hundredths, "7");
    EXPECT_EQ(v.intro, "0:07");
    pair->PlayerNotifyInputTimecode(1, 0, 0, 13, 0);
    EXPECT_EQ(v.intro, "0:00");
    // Time left: "- 3" for one digit, "-12" for two; the intro still counts the time played.
    player1->SetRemainTime(true);
    pair->PlayerNotifyInputTimecode(1, 0, 3, 0, 0);
    EXPECT_EQ(v.minutes, "- 3");
    pair->PlayerNotifyInputTimecode(1, 0, 12, 0, 0);
    EXPECT_EQ(v.minutes, "-12");
    pair->PlayerNotifyInputTimecode(1, 0, 0, 1, 0);  // 1 of 1.5 s left: 0 s played
    EXPECT_EQ(v.intro, "0:12");
    // Hundredths hidden unless chosen; the intro hidden with the intro/outro setting.
    settings.milliseconds = false;
    settings.inOutro = false;
    pair->ApplySettings();
    pair->PlayerNotifyInputTimecode(1, 0, 0, 1, 50);
    EXPECT_EQ(v.hundredths, "");
    EXPECT_EQ(v.intro, "0:00");
    // The automix step sees the elapsed seconds, only while automix is on.
    EXPECT_TRUE(host.automixSteps.empty());
    host.automix = true;
    player1->SetRemainTime(false);
    pair->PlayerNotifyInputTimecode(1, 0, 1, 2, 0);
    ASSERT_FALSE(host.automixSteps.empty());
    EXPECT_EQ(host.automixSteps.back(), std::make_pair(1, 62));
}

TEST_F(DeckPairTest, PositionEventsMoveTheSliderUnlessItIsDragged) {
    pair->PlayerNotifyInputPosition(2, 40, 164);
    EXPECT_EQ(Deck(2).View().sliderValue, 40);
    Deck(2).SetSliderDragging(true);
    pair->PlayerNotifyInputPosition(2, 80, 164);
    EXPECT_EQ(Deck(2).View().sliderValue, 40);
    Deck(2).SetSliderDragging(false);
    Deck(2).SliderChanged(82);
    const auto seek = With(2, XA_MSG_COMMAND_SEEK);
    ASSERT_EQ(seek.size(), 1u);
    EXPECT_EQ(seek[0].i1, 82);
    EXPECT_EQ(seek[0].i2, 164);
}

TEST_F(DeckPairTest, PausedAndCueingDecksBlinkInStep) {
    SetEntries({{Track()}, {Track()}});
    LoadAndPlay(1, 1);
    LoadAndPlay(2, 2);
    State(1, 2);
    State(2, 4);
    EXPECT_TRUE(pair->PauseTimerActive());
    for (int tick = 0; tick < 4; ++tick) {
        clock.Advance(500);
        EXPECT_EQ(Deck(1).View().playLight, Deck(2).View().stopLight) << tick;
    }
    const bool lit = Deck(1).View().playLight;
    clock.Advance(499);
    EXPECT_EQ(Deck(1).View().playLight, lit);  // not before the half second
    // Both playing: the blink ends.
    State(1, 1);
    State(2, 1);
    EXPECT_FALSE(pair->PauseTimerActive());
    // One deck paused alone blinks on its own.
    State(2, 2);
    const bool before = Deck(2).View().playLight;
    clock.Advance(500);
    EXPECT_NE(Deck(2).View().playLight, before);
}

TEST_F(DeckPairTest, StaleAndMissingRowsNeverBreakTheHandlers) {
    // A deck row past the end, row 0, an empty playlist: every handler copes.
    SetEntries({});
    playlist.LeftDeckRow = 7;
    playlist.RightDeckRow = 0;
    for (int state : {1, 2, 3, 4, 0}) {
        State(1, state);
        State(2, state);
    }
    for (int tag = 0; tag < 4; ++tag) {
        pair->GoTrack(tag);
        pair->SearchPress(tag);
        pair->PitchPress(tag);
    }
    pair->PlayClick(1);
    pair->StopClick(2);
    EXPECT_EQ(pair->PlayTrack("Player1", "Player1", 99), 0);
    EXPECT_EQ(playlist.LeftDeckRow, 0);
    EXPECT_TRUE(playlist.IsEmpty());
}

TEST_F(DeckPairTest, TheChosenChannelIsAppliedWhenATrackLoads) {
    settings.channel[1] = 2;
    SetEntries({{Track()}});
    ASSERT_EQ(pair->PlayTrack("Playlist", "Player2", 1), 1);
    EXPECT_EQ(player2->OutputChannel(), Mono_to_Right);
    const auto channels = With(2, XA_MSG_SET_OUTPUT_CHANNELS);
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].i1, 3);
}

}  // namespace
