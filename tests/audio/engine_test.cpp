// The real engine (libmpg123 decoder threads, mixer, null device) behind the player component,
// on MP3 tones made with lame: a three-minute track to one ended event at high speed, the time
// shown against what is heard on a hand-stepped clock, pitch, seeking, pausing, two players on one
// card, mono to one side, volume, equalizer, device notices and damaged files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <cmath>
#include <mutex>
#include <thread>

#include "audio/engine/audiosystem.h"
#include "audio/engine/engineplayer.h"
#include "audio/qvcxaudio.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"
#include "support/waitfor.h"

using namespace zv::audio;

namespace {

using zvtest::WaitFor;

constexpr int kRate = NullDevice::kRate;

std::string Tone(int lengthMs, double hz = 441.0, int channels = 1, int rate = 44100) {
    zvtest::Mp3Recipe s;
    s.lengthMs = lengthMs;
    s.toneHz = hz;
    s.channels = channels;
    s.sampleRate = rate;
    s.bitrate = channels == 1 ? 64 : 128;
    return zvtest::MakeMp3(s);
}

// Collects what the null device plays.
struct Capture {
    std::mutex m;
    std::vector<float> samples;
    bool on = false;
    void Start() {
        std::lock_guard l(m);
        samples.clear();
        on = true;
    }
    std::vector<float> Take() {
        std::lock_guard l(m);
        on = false;
        return samples;
    }
};

double Rms(const std::vector<float>& v, int channel) {
    double s = 0;
    size_t n = 0;
    for (size_t i = size_t(channel); i < v.size(); i += 2, ++n) s += double(v[i]) * v[i];
    return n ? std::sqrt(s / double(n)) : 0;
}

double Frequency(const std::vector<float>& v, int channel) {
    int crossings = 0;
    for (size_t i = size_t(channel) + 2; i < v.size(); i += 2)
        if ((v[i - 2] < 0) != (v[i] < 0)) ++crossings;
    return crossings / 2.0 / (double(v.size() / 2) / kRate);
}

// One player component on the real engine with its events recorded.
struct Deck {
    TQVCXAudio audio;
    std::vector<int> states;
    std::vector<int> engineStates;  // the engine's own state notices
    std::vector<int> errors;
    int shown = -1;    // last time shown, hundredths
    int last = -1;     // last decoder time code
    int highest = -1;  // highest decoder time code
    int positionOffset = -1;

    Deck() {
        audio.OnNotifyPlayerState = [this](TQVCXAudio*, int s) { states.push_back(s); };
        audio.OnNotifyInputTimecode = [this](TQVCXAudio*, int, int m, int s, int f) {
            shown = f + 100 * s + 6000 * m;
        };
        audio.OnNotifyInputPosition = [this](TQVCXAudio*, int o, int) { positionOffset = o; };
        audio.OnNotifyMessage = [this](TQVCXAudio*, XA_Message m) {
            if (m.code == XA_MSG_NOTIFY_PLAYER_STATE) engineStates.push_back(m.Byte(0));
            if (m.code == XA_MSG_NOTIFY_INPUT_TIMECODE)
                last = m.Byte(3) + 100 * m.Byte(2) + 6000 * m.Byte(1) + 360000 * m.Byte(0);
            if (m.code == XA_MSG_NOTIFY_INPUT_TIMECODE) highest = std::max(highest, last);
            if (m.code == XA_MSG_NOTIFY_INPUT_ERROR) errors.push_back(m.Int(0));
        };
    }
    EnginePlayer& Engine() {
        return *static_cast<EnginePlayer*>(audio.Engine());
    }  // always the real one here
    // Registers the player with the test's hand clock for as long as it lives.
    explicit Deck(std::vector<EnginePlayer*>& list) : Deck() {
        list_ = &list;
        list.push_back(&Engine());
    }
    ~Deck() {
        if (list_) list_->erase(std::find(list_->begin(), list_->end(), &Engine()));
    }
    std::vector<EnginePlayer*>* list_ = nullptr;
    bool Open(const std::string& f) { return audio.InputOpen(f) == 0; }
    bool PlayAndWait() {
        audio.Play();
        return WaitFor([this] { return !engineStates.empty() && engineStates.back() == 1; });
    }
    // Waits until the decoder has filled what it keeps ahead.
    bool WaitDecoded() {
        return WaitFor([this] {
            return Engine().Channel().Ring().ReadableFrames() > size_t(kRate) ||
                   Engine().Channel().DecoderDone();
        });
    }
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        null = &AudioSystem::Instance().Null();
        null->SetManualClock(true);
        null->SetTap([this](const float* b, int frames) {
            std::lock_guard l(capture.m);
            if (capture.on) capture.samples.insert(capture.samples.end(), b, b + frames * 2);
        });
    }
    void TearDown() override {
        null->SetTap({});
        null->SetManualClock(false);
        null->SetSpeed(1);
    }
    // Steps the hand clock by seconds in small steps; after each the decoder threads catch up
    // and their notices are delivered, as they would be with a real clock.
    // deliver false: the notices are left queued, as while the user-interface thread is stalled.
    void Step(double seconds, int chunk = 2048, bool deliver = true) {
        const int frames = int(seconds * kRate);
        for (int done = 0; done < frames; done += chunk) {
            null->Step(std::min(chunk, frames - done));
            Settle(deliver);
        }
    }
    void Settle(bool deliver = true) {
        std::vector<std::pair<EnginePlayer*, uint64_t>> marks;
        for (auto* e : engines) marks.push_back({e, e->Loops()});
        for (int pass = 1; pass <= 2; ++pass) {
            for (auto* e : engines) e->Wake();
            for (auto& [e, n] : marks)
                while (e->Loops() < n + pass) std::this_thread::yield();
        }
        if (deliver) QCoreApplication::processEvents();
    }
    std::vector<EnginePlayer*> engines;  // the players of the test
    NullDevice* null = nullptr;
    Capture capture;
};

TEST_F(EngineTest, WithoutASoundCardTheDeviceListIsTheNullDevice) {
    Deck d(engines);
    std::vector<std::string> modules, devices;
    d.audio.OnNotifyOutputModuleInfo = [&](TQVCXAudio*, int id, int n, const std::string& name,
                                           const std::string&) {
        modules.push_back(std::to_string(id) + ":" + std::to_string(n) + ":" + name);
    };
    d.audio.OnNotifyOutputDeviceInfo = [&](TQVCXAudio*, int module, int index, int flags,
                                           const std::string& name, const std::string& description) {
        if (module == 2)
            devices.push_back(std::to_string(index) + ":" + std::to_string(flags) + ":" + name + ":" +
                              description);
    };
    d.audio.OutputModulesList();
    ASSERT_TRUE(WaitFor([&] { return devices.size() == 2; }));
    EXPECT_EQ(modules, (std::vector<std::string>{"1:2:wave", "2:2:dsound"}));
    EXPECT_EQ(devices[0], "0:3:/dev/dsound/0:Null: no sound card (default)");
    EXPECT_EQ(devices[1], "1:2:/dev/dsound/1:Null: no sound card");
    d.audio.SetSoundCard(1);
    EXPECT_EQ(d.Engine().Device(), null);
}

TEST_F(EngineTest, TimeShownIsWhatIsHeardAndTheTrackEndsOnce) {
    Deck d(engines);
    const std::string f = Tone(20000);
    ASSERT_TRUE(d.Open(f));
    ASSERT_TRUE(d.WaitDecoded());
    ASSERT_TRUE(d.PlayAndWait());
    const uint64_t start = null->FramesPlayed();
    double heard = 0;
    while (d.engineStates.back() != 3 && heard < 25) {
        Step(0.25, 256);
        heard = double(null->FramesPlayed() - start) / kRate;
        if (d.engineStates.back() == 3) break;
        // The decoder's time code is one second ahead of what is heard, the time shown is on it.
        ASSERT_NEAR(d.last, heard * 100 + 100, 2) << heard;
        ASSERT_NEAR(d.shown, heard * 100, 2) << heard;
    }
    // The decoder finished while the last second is still to be heard.
    EXPECT_NEAR(heard, 19.0, 0.26);
    EXPECT_TRUE(d.states.empty() || d.states.back() == 1);
    Step(1.0);
    ASSERT_TRUE(WaitFor([&] { return !d.states.empty() && d.states.back() == 3; }));
    // The run-out ends on the device's clock and never shows more than the length. The length
    // is the one the player has at the end: the exact length found by the scan of the file may
    // replace the header's figure at any moment after the open, as soon as or as late as the
    // machine's load lets the scan finish.
    const int duration = d.audio.Duration();
    EXPECT_NEAR(duration, 2000, 3);
    EXPECT_GE(d.shown, duration - 1);
    EXPECT_LE(d.shown, duration);
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    EXPECT_EQ(std::count(d.states.begin(), d.states.end(), 3), 1);
    EXPECT_EQ(d.Engine().Channel().UnderrunFrames(), 0u);
}

TEST_F(EngineTest, AStalledUserInterfaceNeverStarvesTheDecoders) {
    // Two decks play ten seconds while the user-interface thread takes no notices (a modal
    // dialog, a slow save): far more time codes than the notice queue holds. The decoders keep
    // feeding the device, and the ended state made meanwhile is not lost.
    Deck a(engines), b(engines);
    ASSERT_TRUE(a.Open(Tone(9000)));
    ASSERT_TRUE(b.Open(Tone(9000, 882.0)));
    ASSERT_TRUE(a.WaitDecoded() && b.WaitDecoded());
    ASSERT_TRUE(a.PlayAndWait() && b.PlayAndWait());
    a.engineStates.clear();
    b.engineStates.clear();
    Step(10.0, 256, false);
    EXPECT_EQ(a.Engine().Channel().UnderrunFrames(), 0u);
    EXPECT_EQ(b.Engine().Channel().UnderrunFrames(), 0u);
    EXPECT_TRUE(a.engineStates.empty());  // nothing delivered yet
    Step(1.5);                            // the run-outs, on the device's clock
    ASSERT_TRUE(WaitFor([&] {
        return !a.states.empty() && a.states.back() == 3 && !b.states.empty() && b.states.back() == 3;
    }));
    EXPECT_EQ(a.engineStates, std::vector<int>{3});
    EXPECT_EQ(b.engineStates, std::vector<int>{3});
}

TEST_F(EngineTest, AThreeMinuteTrackPlaysToOneEndedEventAtHighSpeed) {
    null->SetSpeed(50);
    null->SetManualClock(false);
    Deck d(engines);
    ASSERT_TRUE(d.Open(Tone(180000)));
    const uint64_t start = null->FramesPlayed();
    ASSERT_TRUE(d.PlayAndWait());
    ASSERT_TRUE(WaitFor([&] { return d.engineStates.back() == 3; }, 20000));
    // The decoder is done when one second is left to be heard: never earlier. The notice's trip
    // to this thread can only add to what was heard (at fifty times real speed a busy machine's
    // 100 ms is five seconds of audio), so the exact moment is checked on the hand clock instead.
    const double played = double(null->FramesPlayed() - start) / kRate;
    EXPECT_GE(played, 177.0);
    ASSERT_TRUE(WaitFor([&] { return !d.states.empty() && d.states.back() == 3; }, 5000));
    EXPECT_GT(double(null->FramesPlayed() - start) / kRate, 180.0);  // the last second was played
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    EXPECT_EQ(std::count(d.states.begin(), d.states.end(), 3), 1);
    EXPECT_EQ(d.states.front(), 1);
    EXPECT_EQ(d.Engine().Channel().UnderrunFrames(), 0u);
}

TEST_F(EngineTest, TheNullDeviceSleepsWhileNothingPlaysAndGoesOnAtPlay) {
    // As fast as it goes: a device that rendered silence in a loop would show at once.
    Deck d(engines);
    ASSERT_TRUE(d.Open(Tone(3000)));
    ASSERT_TRUE(d.WaitDecoded());
    null->SetSpeed(0);
    null->SetManualClock(false);
    auto sleepsTwice = [&] {
        const uint64_t from = null->IdleSleeps();
        return WaitFor([&] { return null->IdleSleeps() >= from + 2; });
    };
    ASSERT_TRUE(sleepsTwice());
    const uint64_t before = null->FramesPlayed();
    ASSERT_TRUE(sleepsTwice());
    EXPECT_EQ(null->FramesPlayed(), before);  // opened, not playing: no clock

    ASSERT_TRUE(d.PlayAndWait());
    ASSERT_TRUE(WaitFor([&] { return !d.states.empty() && d.states.back() == 3; }, 20000));
    EXPECT_GE(null->FramesPlayed() - before, uint64_t(3 * kRate));
    EXPECT_EQ(d.Engine().Channel().UnderrunFrames(), 0u);
    // The whole track was handed out: the clock goes on (as the run-out needs) without
    // rendering silence.
    ASSERT_TRUE(d.Engine().Channel().Drained());
    const uint64_t blocks = null->GetMixer().Blocks(), moved = null->FramesPlayed();
    const uint64_t skipped = null->SkippedSilences();
    ASSERT_TRUE(WaitFor([&] { return null->SkippedSilences() >= skipped + 4; }));
    EXPECT_GE(null->FramesPlayed(), moved + uint64_t(kRate * 3 / 4));
    EXPECT_EQ(null->GetMixer().Blocks(), blocks);

    d.audio.Stop();
    ASSERT_TRUE(WaitFor([&] { return !d.Engine().Channel().Playing(); }));
    ASSERT_TRUE(sleepsTwice());
    const uint64_t stopped = null->FramesPlayed();
    ASSERT_TRUE(sleepsTwice());
    EXPECT_EQ(null->FramesPlayed(), stopped);
}

TEST_F(EngineTest, Pitch1200PlaysTheTrackInOneFifthLessTime) {
    struct Case {
        int pitch;
        double factor;
    };
    for (const Case& c : {Case{1200, 1.2}, Case{800, 0.8}}) {
        SCOPED_TRACE(c.pitch);
        Deck d(engines);
        ASSERT_TRUE(d.Open(Tone(12000)));
        d.audio.SetPlayerEnvironmentInteger(kEnvPitch, c.pitch);
        ASSERT_TRUE(d.WaitDecoded());
        ASSERT_TRUE(d.PlayAndWait());
        capture.Start();
        const uint64_t start = null->FramesPlayed();
        while (d.engineStates.back() != 3 && null->FramesPlayed() - start < uint64_t(30 * kRate))
            Step(0.02, 256);
        const double played = double(null->FramesPlayed() - start) / kRate;
        // Ended when one second of the file remains to be heard.
        EXPECT_NEAR(played, (12.0 - 1.0) / c.factor, 0.08);
        auto out = capture.Take();
        EXPECT_NEAR(Frequency(out, 0), 441.0 * c.factor, 441.0 * c.factor * 0.01);
    }
}

TEST_F(EngineTest, SeekToTheHalfAndPauseAndResume) {
    Deck d(engines);
    ASSERT_TRUE(d.Open(Tone(40000)));
    d.audio.SetInputPositionRange(1000);
    d.audio.InputSeek(500, 1000);
    ASSERT_TRUE(WaitFor([&] { return d.last >= 0; }));
    EXPECT_EQ(d.last, 2100);  // 20 s + one second ahead
    ASSERT_TRUE(d.WaitDecoded());
    ASSERT_TRUE(d.PlayAndWait());
    Step(2.0);
    WaitFor([&] { return d.shown >= 2195; }, 500);
    EXPECT_NEAR(d.shown, 2200, 5);
    EXPECT_NEAR(d.positionOffset, 575, 3);  // (22 s + 1 s ahead) of 40 s

    d.audio.Pause();
    ASSERT_TRUE(WaitFor([&] { return d.engineStates.back() == 2; }));
    EXPECT_EQ(d.states.back(), 2);
    const int pausedAt = d.shown;
    capture.Start();
    Step(1.0);
    auto silent = capture.Take();
    EXPECT_EQ(Rms(silent, 0), 0.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.shown, pausedAt);

    ASSERT_TRUE(d.PlayAndWait());
    capture.Start();
    Step(1.0);
    auto sound = capture.Take();
    EXPECT_NEAR(Rms(sound, 0), 0.5 / std::sqrt(2.0), 0.03);
    WaitFor([&] { return d.shown >= pausedAt + 95; }, 500);
    EXPECT_NEAR(d.shown, pausedAt + 100, 5);
}

// Where a stretch of decoded stereo frames (floats) lies in mpg123's own decode of the file
// (16-bit), searched from `from` to `to`: the best match, or -1 when none is close.
int64_t FindIn(const std::vector<int16_t>& decode, const float* frames, int count, int64_t from, int64_t to) {
    int64_t best = -1;
    double bestError = 1e9;
    for (int64_t p = std::max<int64_t>(from, 0); p <= to && size_t(p + count) * 2 <= decode.size(); ++p) {
        double error = 0;
        for (int i = 0; i < count * 2 && error < bestError * count * 2; ++i)
            error += std::fabs(frames[i] * 32768.0 - decode[size_t(p * 2 + i)]);
        error /= count * 2;
        if (error < bestError) {
            bestError = error;
            best = p;
        }
    }
    return bestError < 4 ? best : -1;
}

TEST_F(EngineTest, SeeksLandWithinOneFrameInEveryKindOfFile) {
    // A gliding tone, so every stretch is unlike every other; the player seeks to 10 s as a cue
    // or the position slider does, and what it then decodes is found in mpg123's decode.
    struct Case {
        const char* what;
        int rate, bitrate, vbr;
        bool xing;
    };
    const Case cases[] = {
        {"CBR", 44100, 128, -1, true},
        {"VBR", 44100, 0, 4, true},
        {"VBR without Xing", 44100, 0, 4, false},
        {"48 kHz VBR without Xing", 48000, 0, 2, false},
        {"MPEG-2 22.05 kHz", 22050, 64, -1, true},
        {"MPEG-2 VBR without Xing", 24000, 0, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zvtest::Mp3Recipe r;
        r.lengthMs = 30000;
        r.sampleRate = c.rate;
        r.bitrate = c.bitrate;
        r.vbrQuality = c.vbr;
        r.xingHeader = c.xing;
        r.toneHz = 60;
        r.sweepToHz = 9000;
        const std::string file = zvtest::MakeMp3(r);
        const std::vector<int16_t> decode = zvtest::DecodeMp3(file);
        ASSERT_GT(decode.size(), size_t(c.rate) * 2 * 29);
        Deck d(engines);
        ASSERT_TRUE(d.Open(file));
        d.audio.InputSeek(1000, d.audio.Duration());
        ASSERT_TRUE(WaitFor([&] {
            return d.last >= 0 && (d.Engine().Channel().Ring().ReadableFrames() >= 4096 ||
                                   d.Engine().Channel().DecoderDone());
        }));
        size_t n = 0;
        const float* ring = d.Engine().Channel().Ring().ReadableRegion(n);
        ASSERT_GE(n, 1024u);
        const int spf = zvtest::SamplesPerFrame(c.rate);
        const int64_t target = 10LL * c.rate;
        const int64_t landed = FindIn(decode, ring, 1024, target - 4 * spf, target + 4 * spf);
        ASSERT_GE(landed, 0) << "the decoded audio is not near 10 s";
        EXPECT_LT(std::llabs(landed - target), spf) << landed;
        EXPECT_EQ(d.Engine().Channel().HeardFrames(), landed);  // the position is where it landed
        EXPECT_NEAR(d.last, 1100, 3);                           // time shown follows: 10 s + 1 s ahead
    }
}

TEST_F(EngineTest, CueingLoopsBehindTheCuePointAndAPauseGoesBackToIt) {
    Deck d(engines);
    ASSERT_TRUE(d.Open(Tone(30000)));
    const int duration = d.audio.Duration();
    d.audio.SetCuePoint(1000);
    d.audio.InputSeek(1000, duration);
    d.audio.SetCueing(true);
    ASSERT_TRUE(d.WaitDecoded());
    ASSERT_TRUE(d.PlayAndWait());
    EXPECT_EQ(d.states.back(), 4);
    for (int i = 0; i < 40; ++i) {
        Step(0.1, 512);
        EXPECT_EQ(d.shown, 1000);  // the display stays on the cue point
        // The decoder, a second ahead of what is heard, never runs more than a step past the
        // loop's end (1.25 s after the cue point as heard).
        ASSERT_LE(d.last, 1000 + 100 + 125 + 15);
        ASSERT_GE(d.last, 1000);
    }
    EXPECT_GT(d.highest, 1000 + 100 + 125);  // it did reach the end of the loop, and went back
    EXPECT_LE(d.highest, 1000 + 100 + 125 + 3);
    d.audio.Pause();
    ASSERT_TRUE(WaitFor([&] { return !d.states.empty() && d.states.back() == 2; }));
    EXPECT_FALSE(d.audio.Cueing());
    Settle();
    EXPECT_EQ(d.last, 1100);  // back on the cue point, one second ahead
}

// A mono tone of 441 Hz whose amplitude rises by 0.2 per second from 0.1, so the level heard
// tells the place in the track.
std::string Ramp(const std::string& dir) {
    const int seconds = 4;
    std::vector<int16_t> pcm(size_t(seconds * kRate));
    for (size_t i = 0; i < pcm.size(); ++i) {
        const double t = double(i) / kRate;
        pcm[i] = int16_t(32767 * (0.1 + 0.2 * t) * std::sin(2 * M_PI * 441.0 * t));
    }
    const std::string wav = dir + "/ramp.wav", mp3 = dir + "/ramp.mp3";
    QFile f(QString::fromStdString(wav));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    auto put32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(pcm.size() * 2);
    f.write("RIFF");
    put32(36 + bytes);
    f.write("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    f.write("data");
    put32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    f.close();
    QProcess lame;
    lame.start("lame",
               {"--quiet", "-b", "128", "-m", "m", QString::fromStdString(wav), QString::fromStdString(mp3)});
    EXPECT_TRUE(lame.waitForFinished(60000) && lame.exitCode() == 0);
    return mp3;
}

TEST_F(EngineTest, WhatIsHeardWhileCueingIsTheSecondAndAQuarterAfterTheCuePoint) {
    Deck d(engines);
    ASSERT_TRUE(d.Open(Ramp(zvtest::MakeTempDir("ramp").toStdString())));
    const int duration = d.audio.Duration();
    d.audio.SetCuePoint(100);
    d.audio.InputSeek(100, duration);
    d.audio.SetCueing(true);
    ASSERT_TRUE(d.WaitDecoded());
    ASSERT_TRUE(d.PlayAndWait());
    capture.Start();
    Step(4.0, 512);
    const std::vector<float> heard = capture.Take();
    // The place heard, block by block (20 whole periods each): level -> seconds. The level
    // rises steadily within a loop and falls back at each jump to the cue point.
    const size_t block = 2000;
    const double blockSeconds = double(block) / kRate;
    double lowest = 1e9;
    std::vector<size_t> jumps;  // block numbers where the loop starts again
    double previous = -1;
    size_t n = 0;
    for (size_t at = 0; at + 2 * block <= heard.size(); at += 2 * block, ++n) {
        double sum = 0;
        for (size_t i = at; i < at + 2 * block; i += 2) sum += double(heard[i]) * heard[i];
        const double amplitude = std::sqrt(sum / double(block)) * std::sqrt(2.0);
        if (amplitude < 0.05) continue;  // silence before the first samples
        const double place = (amplitude - 0.1) / 0.2;
        lowest = std::min(lowest, place);
        if (previous >= 0 && place < previous - 0.5) jumps.push_back(n);
        previous = place;
    }
    EXPECT_NEAR(lowest, 1.0, 0.1);  // from the cue point
    // 4 s heard: the loop went round three times, each time 1.25 s long.
    ASSERT_GE(jumps.size(), 2u);
    for (size_t i = 1; i < jumps.size(); ++i)
        EXPECT_NEAR(double(jumps[i] - jumps[i - 1]) * blockSeconds, 1.25, 0.06);
}

TEST_F(EngineTest, TwoPlayersOnOneCardAreMixedAndMonoGoesToOneSide) {
    Deck a(engines), b(engines);
    ASSERT_TRUE(a.Open(Tone(8000, 441.0, 2)));
    ASSERT_TRUE(b.Open(Tone(8000, 1102.5, 2)));
    a.audio.SetOutputChannelType(Mono_to_Left);
    b.audio.SetOutputChannelType(Mono_to_Right);
    EXPECT_EQ(a.Engine().Device(), b.Engine().Device());
    EXPECT_EQ(null->GetMixer().ChannelCount(), 2);
    ASSERT_TRUE(a.WaitDecoded());
    ASSERT_TRUE(b.WaitDecoded());

    // One player, mono to the left: the right channel stays silent.
    ASSERT_TRUE(a.PlayAndWait());
    Step(0.2);
    capture.Start();
    Step(1.0);
    auto one = capture.Take();
    EXPECT_NEAR(Rms(one, 0), 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_EQ(Rms(one, 1), 0.0);

    // Both: each tone on its own side.
    ASSERT_TRUE(b.PlayAndWait());
    Step(0.2);
    capture.Start();
    Step(1.0);
    auto both = capture.Take();
    EXPECT_NEAR(Frequency(both, 0), 441.0, 5);
    EXPECT_NEAR(Frequency(both, 1), 1102.5, 11);
    EXPECT_NEAR(Rms(both, 1), 0.5 / std::sqrt(2.0), 0.03);

    // Back to stereo and mixed: the sum has both tones on each side.
    a.audio.SetOutputChannelType(Stereo);
    b.audio.SetOutputChannelType(Stereo);
    Step(0.1);
    capture.Start();
    Step(1.0);
    auto mixed = capture.Take();
    EXPECT_NEAR(Rms(mixed, 0), 0.5, 0.04);  // two uncorrelated tones of rms 0.354 each
    EXPECT_NEAR(Rms(mixed, 1), 0.5, 0.04);

    // Volume 0 on one player, 255 leaves the other values as they are.
    b.audio.SetOutputVolume(255, 0, 255);
    Step(0.1);
    capture.Start();
    Step(0.5);
    auto single = capture.Take();
    EXPECT_NEAR(Rms(single, 0), 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_NEAR(Frequency(single, 0), 441.0, 5);
}

TEST_F(EngineTest, EqualizerLevelsAreTenthsOfADecibel) {
    Deck d(engines);
    ASSERT_TRUE(d.Open(Tone(8000, 441.0, 2)));
    XA_EqualizerInfo eq{};
    for (int i = 0; i < 32; ++i) eq.left[i] = -120;  // -12 dB: a factor of 10^(-120/200)
    d.audio.SetCodecEqualizer(&eq);
    ASSERT_TRUE(d.WaitDecoded());
    ASSERT_TRUE(d.PlayAndWait());
    Step(0.3);
    capture.Start();
    Step(1.0);
    auto out = capture.Take();
    ASSERT_GT(Rms(out, 1), 0.3);
    EXPECT_NEAR(Rms(out, 0) / Rms(out, 1), std::pow(10.0, -120 / 200.0), 0.02);

    // Flat again: takes effect on what is queued too.
    XA_EqualizerInfo flat{};
    d.audio.SetCodecEqualizer(&flat);
    Step(0.3);
    capture.Start();
    Step(0.5);
    out = capture.Take();
    EXPECT_NEAR(Rms(out, 0) / Rms(out, 1), 1.0, 0.02);
}

TEST_F(EngineTest, StopRewindsAndReopeningDropsTheOldFilesNotices) {
    Deck d(engines);
    ASSERT_TRUE(d.Open(Tone(10000)));
    ASSERT_TRUE(d.WaitDecoded());
    ASSERT_TRUE(d.PlayAndWait());
    Step(2.0);
    d.audio.Stop();
    ASSERT_TRUE(WaitFor([&] { return !d.states.empty() && d.states.back() == 0; }));
    EXPECT_EQ(d.audio.Duration(), 0);
    // The next file: the old one's notices never reach the events.
    d.audio.Play();
    ASSERT_TRUE(d.Open(Tone(6000, 882.0)));
    d.states.clear();
    ASSERT_TRUE(d.WaitDecoded());
    ASSERT_TRUE(d.PlayAndWait());
    capture.Start();
    Step(1.0);
    auto out = capture.Take();
    EXPECT_NEAR(Frequency(out, 0), 882.0, 9);
    EXPECT_EQ(d.states, std::vector<int>{1});
}

TEST_F(EngineTest, ATruncatedOrOverwrittenFileEndsTheTrackWithoutNoise) {
    const QString dir = zvtest::MakeTempDir("damaged");
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode);
        const std::string f =
            zvtest::CopyFixture(Tone(30000), dir.toStdString(), "track" + std::to_string(mode) + ".mp3");
        Deck d(engines);
        ASSERT_TRUE(d.Open(f));
        ASSERT_TRUE(d.WaitDecoded());
        ASSERT_TRUE(d.PlayAndWait());
        Step(1.0);
        QFile file(QString::fromStdString(f));
        if (mode == 0) {
            ASSERT_TRUE(file.resize(file.size() / 4));  // truncated to 7.5 s
        } else {
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.seek(file.size() / 5);
            std::string junk(size_t(file.size() / 2), '\0');
            for (size_t i = 0; i < junk.size(); ++i) junk[i] = char((i * 2654435761u) >> 13);
            file.write(junk.data(), qint64(junk.size()));
            file.close();
        }
        capture.Start();
        for (int i = 0; i < 400 && d.engineStates.back() != 3; ++i) Step(0.1);
        Step(1.0);
        auto out = capture.Take();
        WaitFor([&] { return !d.states.empty() && d.states.back() == 3; }, 3000);
        EXPECT_EQ(std::count(d.states.begin(), d.states.end(), 3), 1);
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::fabs(s));
        EXPECT_LE(peak, 1.0f);
        if (mode == 0) {
            EXPECT_LT(out.size() / 2, size_t(12 * kRate));  // ended near the cut
        }
    }
}

TEST_F(EngineTest, AFileTheDecoderCannotOpenEndsAtPlay) {
    Deck d(engines);
    PlayerCommand open{XA_MSG_COMMAND_INPUT_OPEN, 7, 0, 0, 0, nullptr, "/nonexistent/track.mp3", {}};
    d.Engine().Send(open);
    PlayerCommand play{XA_MSG_COMMAND_PLAY, 7, 0, 0, 0, nullptr, {}, {}};
    d.Engine().Send(play);
    std::vector<int> codes;
    d.Engine().SetNotify([&](const XA_Message& m) {
        if (m.code != XA_MSG_NOTIFY_READY) codes.push_back(m.code * 10 + (m.code == 78 ? m.Byte(0) : 0));
    });
    ASSERT_TRUE(WaitFor([&] { return codes.size() >= 2; }));
    EXPECT_EQ(codes, (std::vector<int>{990, 783}));
}

}  // namespace
