// What goes on air, on scripted engines and a hand clock: the as-run lines each way an item can
// end, and the dead-air guard over the faults a box left alone meets - a deck that failed to load,
// a file that died mid-play, a prepared deck that will not start, a playlist with nothing
// playable - without ever showing a dialog or going round for ever.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <cstdlib>
#include <ctime>

#include "decks/automix.h"
#include "decks/onair.h"
#include "decks/xfadercore.h"
#include "decktestbed.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"

using namespace zv::audio;
using zvtest::Entry;

namespace {

class OnAirTest : public zvtest::DeckTestBed {
  protected:
    OnAirTest() {
        fader = std::make_unique<zv::XFaderCore>(*pair);
        mix = std::make_unique<zv::AutoMix>(*pair, *fader);
        host.onAutomixStep = [this](int d, int e, int s, int f) { mix->Step(d, e, s, f); };
        mix->OnChanged = [this] {
            host.automix = mix->On();
            host.breakOn = mix->BreakOn();
        };
        // Local time is the log's time: fixed for the test.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        Renew();
    }
    // A new start of the program's on-air part (the guard forgets what it said).
    void Renew() {
        onAir.reset();
        onAir = std::make_unique<zv::OnAir>(*pair, *mix, nullptr, dir + "/logs", clock,
                                            [this] { return kEpoch + clock.NowMs(); });
        onAir->Guard().OnIdle = [this](const std::string& text) { idle.push_back(text); };
    }
    ~OnAirTest() override {
        onAir.reset();
        host.onAutomixStep = nullptr;
    }

    static std::string Long(int seconds) {
        zvtest::Mp3Recipe r;
        r.lengthMs = seconds * 1000;
        r.sampleRate = 8000;
        r.channels = 1;
        r.bitrate = 8;
        return zvtest::MakeMp3(r);
    }
    // A time event of the deck at `hundredths` as heard.
    void Time(int deck, int hundredths) {
        (deck == 2 ? player2 : player1)->GetPlayerMode();
        const unsigned serial = Log(deck)->commands.back().serial;
        Log(deck)->commands.pop_back();
        Log(deck)->notify(zvtest::TimeNotice(hundredths + 100, serial));
    }
    // The log's lines without the header, each cut to its source, title, seconds and end.
    QStringList Lines() const {
        const QString path = QString::fromStdString(onAir->Log().FileFor(kEpoch + clock.NowMs()));
        QStringList out;
        const QStringList lines =
            QString::fromStdString(zvtest::ReadFile(path)).split("\r\n", Qt::SkipEmptyParts);
        for (int i = 1; i < lines.size(); ++i) {
            const QStringList f = lines[i].split(',');
            out << QStringList{f[1], f[3], f[5], f[6]}.join(' ');
        }
        return out;
    }
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) clock.Advance(1000);
    }

    static constexpr int64_t kEpoch = 1797206400000;  // a midnight: the test stays on one day
    std::unique_ptr<zv::XFaderCore> fader;
    std::unique_ptr<zv::AutoMix> mix;
    std::unique_ptr<zv::OnAir> onAir;
    std::vector<std::string> idle;
};

TEST_F(OnAirTest, EachWayAnItemEndsIsLoggedOnceWhenItStopsSounding) {
    const std::string a = Long(20);
    Entry e1{a}, e2{a}, e3{a}, e4{Junk()}, e5{a};
    e1.title = "One";
    e2.title = "Two";
    e3.title = "Three";
    e4.title = "Broken";
    e5.title = "Five";
    SetEntries({e1, e2, e3, e4, e5});

    // Played out: heard to its end, once, however often it was paused.
    LoadAndPlay(1, 1);
    Time(1, 0);
    Time(1, 500);
    State(1, 2);
    State(1, 1);
    Time(1, 1900);
    EXPECT_TRUE(Lines().isEmpty());  // nothing until it stops sounding
    State(1, 3);
    // Stopped by the operator.
    LoadAndPlay(1, 2);
    Time(1, 0);
    Time(1, 725);
    pair->StopClick(1);
    State(1, 0);
    // Skipped: the deck takes the next entry while it plays; the broken one after it fails.
    LoadAndPlay(1, 3);
    Time(1, 0);
    Time(1, 300);
    pair->GoTrack(1);
    State(1, 1);
    Time(1, 0);
    // The program closes with the last one on air.
    onAir->Closing();
    const QStringList expected{"Player1 One 20.00 ended", "Player1 Two 7.25 stopped",
                               "Player1 Three 3.00 skipped", "Player1 Broken 0.00 failed",
                               "Player1 Five 0.00 stopped"};
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(Marks()[3], "X");
}

TEST_F(OnAirTest, TheSegueOverlapShowsInTheStartTimes) {
    const std::string a = Long(30), b = Long(30);
    Entry e1{a}, e2{b};
    e1.segue = e2.segue = "5";
    SetEntries({e1, e2});
    mix->AutoMixClick();
    LoadAndPlay(1, 1);
    for (int s = 0; s <= 26; ++s) {
        Time(1, s * 100);
        if (s == 25) State(2, 2);  // loaded at 25 s, paused while the left deck plays
        if (s == 26) State(2, 1);  // started at 26 s
        clock.Advance(1000);
    }
    for (int s = 27; s < 30; ++s) {
        Time(1, s * 100);
        Time(2, (s - 26) * 100);
        clock.Advance(1000);
    }
    State(1, 3);
    onAir->Closing();
    const QString path = QString::fromStdString(onAir->Log().FileFor(kEpoch));
    const QStringList lines =
        QString::fromStdString(zvtest::ReadFile(path)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // The left deck went on air at the clock's start, the right one 26 s later, while the left
    // one still had 4 s to play (30 s heard).
    EXPECT_TRUE(lines[1].startsWith("2026-12-14 00:16:40.000,Player1,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(",30.00,ended")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("2026-12-14 00:17:06.000,Player2,")) << lines[2].toStdString();
}

TEST_F(OnAirTest, DeadAirGuardTakesTheNextPlayableEntry) {
    const std::string a = Long(20);
    struct Case {
        const char* fault;
        std::function<void()> make;
        int deck;            // where the rescue loads the next entry
        QStringList logged;  // what the log says went wrong
    };
    // Each case ends with the left deck on air with row 1 and then falls silent.
    std::vector<Case> cases = {
        // A truncated file, a decoder that died, a card that went away: the deck says it plays
        // but no time event comes.
        {"the file died mid-play", [] {}, 1, {"Player1 Title 5.00 failed"}},
        {"the track ended and nothing was loaded to follow it",
         [this] {
             State(1, 3);
             State(1, 0);
         },
         1,
         {"Player1 Title 6.00 ended"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Entry e1{a}, e2{Junk()}, e3{a};
        SetEntries({e1, e2, e3});
        if (!mix->On()) mix->AutoMixClick();
        QFile::remove(QString::fromStdString(onAir->Log().FileFor(kEpoch + clock.NowMs())));
        LoadAndPlay(1, 1);
        Time(1, 0);
        Time(1, 500);
        c.make();
        Forget();
        Seconds(4);  // 4 s of silence: not yet
        EXPECT_TRUE(With(1, XA_MSG_COMMAND_INPUT_OPEN).empty());
        EXPECT_TRUE(With(2, XA_MSG_COMMAND_INPUT_OPEN).empty());
        Seconds(1);  // 5 s: the guard steps in
        const int other = 3 - c.deck;
        ASSERT_FALSE(With(c.deck, XA_MSG_COMMAND_INPUT_OPEN).empty());
        // Row 2 cannot be opened: marked and passed by; row 3 goes on air.
        EXPECT_EQ(With(c.deck, XA_MSG_COMMAND_INPUT_OPEN).back().s1, a);
        EXPECT_TRUE(With(other, XA_MSG_COMMAND_INPUT_OPEN).empty());
        EXPECT_EQ(Marks()[1], "X");
        EXPECT_EQ(Codes(c.deck).back(), XA_MSG_COMMAND_PLAY);
        State(c.deck, 1);
        QStringList expected = c.logged;
        expected << "Player" + QString::number(c.deck) + " Title 0.00 failed";  // the broken row 2
        EXPECT_EQ(Lines(), expected);
        EXPECT_TRUE(idle.empty());
        // Sound again: the guard rests.
        Time(c.deck, 0);
        Forget();
        Seconds(4);
        EXPECT_TRUE(Sent(1).empty());
        EXPECT_TRUE(Sent(2).empty());
        pair->StopClick(c.deck);
        State(c.deck, 0);
        Forget();
    }
}

TEST_F(OnAirTest, APreparedDeckThatWillNotStartFailsToo) {
    const std::string a = Long(20);
    SetEntries({Entry{a}, Entry{a}, Entry{a}});
    mix->AutoMixClick();
    mix->BreakClick();  // Break: the loaded deck waits paused; silence is wanted
    ASSERT_EQ(pair->PlayTrack("Playlist", "Player1", 1), 1);
    State(1, 2);
    Forget();
    Seconds(30);
    EXPECT_TRUE(Sent(1).empty());
    mix->BreakClick();  // off: it is started...
    EXPECT_EQ(Codes(1).back(), XA_MSG_COMMAND_PLAY);
    Forget();
    Seconds(5);  // ...but never sounds: the guard tries it once more
    EXPECT_EQ(Codes(1).back(), XA_MSG_COMMAND_PLAY);
    Forget();
    Seconds(5);  // and then gives up on it and takes the next entry
    EXPECT_FALSE(With(1, XA_MSG_COMMAND_STOP).empty());
    ASSERT_FALSE(With(1, XA_MSG_COMMAND_INPUT_OPEN).empty());
    EXPECT_EQ(Lines(), QStringList{"Player1 Title 0.00 failed"});
}

TEST_F(OnAirTest, NothingPlayableLeavesItIdleAndSaysSoOnce) {
    struct Case {
        const char* playlist;
        std::vector<Entry> entries;
    };
    const std::string a = Long(20);
    std::vector<Case> cases = {
        {"missing files", {Entry{dir + "/gone1.mp3"}, Entry{dir + "/gone2.mp3"}}},
        {"every row marked X", {Entry{a, "X"}, Entry{a, "X"}}},
        {"files that are not MPEG audio", {Entry{Junk()}, Entry{Junk()}, Entry{Junk()}}},
        {"an empty playlist", {}},
    };
    mix->AutoMixClick();
    for (Case& c : cases) {
        SCOPED_TRACE(c.playlist);
        SetEntries(c.entries);
        Renew();
        idle.clear();
        Forget();
        Seconds(60);  // twelve rescues' worth of silence
        EXPECT_EQ(idle, std::vector<std::string>{zv::DeadAirGuard::kIdleText});
        // Each rescue scans the list at most twice over: a bounded number of opens.
        EXPECT_LE(With(1, XA_MSG_COMMAND_INPUT_OPEN).size() + With(2, XA_MSG_COMMAND_INPUT_OPEN).size(),
                  size_t(12 * 2 * 3));
        EXPECT_EQ(pair->DeckState(1), 0);
        EXPECT_EQ(pair->DeckState(2), 0);
    }
    // Something playable again: it plays, and the idle text is taken back.
    SetEntries({Entry{a}});
    Seconds(5);
    ASSERT_FALSE(With(1, XA_MSG_COMMAND_INPUT_OPEN).empty());
    State(1, 1);
    Time(1, 0);
    EXPECT_EQ(idle.back(), "");
    EXPECT_FALSE(onAir->Guard().Idle());
}

}  // namespace
