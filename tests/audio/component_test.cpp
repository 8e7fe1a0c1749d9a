// The player component driven by a scripted engine: construction and destruction order, opening,
// the time shown one second behind the decoder, remaining time, the cue loop, the run-out with its
// single ended event (short tracks too), the stop notice, channel types and notices of files opened before.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "audio/engine/audiosystem.h"
#include "audio/qvcxaudio.h"
#include "support/handclock.h"
#include "support/mp3fixtures.h"
#include "support/scriptedengine.h"
#include "support/testenv.h"

using namespace zv::audio;
using zvtest::EngineLog;
using zvtest::PositionNotice;
using zvtest::ScriptedEngine;
using zvtest::StateNotice;
using zvtest::TimeNotice;

namespace {

struct Time {
    int h, m, s, f;
    int Hundredths() const { return f + 100 * s + 6000 * m; }
};

class ComponentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log = std::make_shared<EngineLog>();
        audio = std::make_unique<TQVCXAudio>(
            nullptr,
            [this] {
                auto e = std::make_unique<ScriptedEngine>(log);
                e->clockMs_ = [this] { return engineClock; };
                return e;
            },
            &clock);
        audio->OnNotifyPlayerState = [this](TQVCXAudio* s, int st) {
            EXPECT_EQ(s, audio.get());
            states.push_back(st);
        };
        audio->OnNotifyInputTimecode = [this](TQVCXAudio*, int h, int m, int s, int f) {
            times.push_back({h, m, s, f});
        };
        audio->OnNotifyInputPosition = [this](TQVCXAudio*, int o, int r) { positions.push_back({o, r}); };
    }

    // Opens a fixture of lengthMs and forgets what was recorded so far.
    void Open(int lengthMs) {
        zvtest::Mp3Recipe recipe;
        recipe.lengthMs = lengthMs;
        file = zvtest::MakeMp3(recipe);
        ASSERT_EQ(audio->InputOpen(file), 0);
        Clear();
    }
    void Clear() {
        log->commands.clear();
        states.clear();
        times.clear();
        positions.clear();
    }
    void Deliver(const XA_Message& m) { log->notify(m); }
    unsigned Serial() const { return 1; }

    std::shared_ptr<EngineLog> log;
    std::unique_ptr<TQVCXAudio> audio;
    std::string file;
    std::vector<int> states;
    std::vector<Time> times;
    std::vector<std::pair<int, int>> positions;
    zvtest::HandClock clock;
    int64_t engineClock = -1;  // the engine's own clock; -1: none
};

TEST_F(ComponentTest, ConstructionAndDestructionSendTheirCommandsInOrder) {
    ASSERT_GE(log->commands.size(), 3u);
    EXPECT_EQ(log->commands[0].code, XA_MSG_COMMAND_OUTPUT_MODULE_REGISTER);
    EXPECT_EQ(log->commands[0].s1, "dsound_output_module_register@xa_dsound_output.dll");
    EXPECT_EQ(log->commands[1].code, XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER);
    EXPECT_EQ(log->commands[1].s1, "OUTPUT.DIRECTSOUND.WINDOW");
    EXPECT_EQ(log->commands[2].code, XA_MSG_SET_INPUT_TIMECODE_GRANULARITY);
    EXPECT_EQ(log->commands[2].i1, 1);
    EXPECT_EQ(audio->OutputChannel(), Stereo);
    EXPECT_EQ(audio->PlayerState(), 0);
    EXPECT_EQ(audio->Filename(), "");
    log->commands.clear();
    audio.reset();
    EXPECT_EQ(log->Codes(), (std::vector<int>{XA_MSG_COMMAND_STOP, XA_MSG_COMMAND_INPUT_CLOSE,
                                              XA_MSG_COMMAND_OUTPUT_RESET, XA_MSG_COMMAND_EXIT}));
    EXPECT_TRUE(log->deleted);
}

TEST_F(ComponentTest, InputOpenRefusesShortNamesAndNonMpegAndAddsASecondToShortTracks) {
    log->commands.clear();
    EXPECT_EQ(audio->InputOpen("a.mp"), -1);
    const QString dir = zvtest::MakeTempDir("open");
    zvtest::WriteFile(dir + "/text.mp3", std::string(5000, 'x'));
    EXPECT_EQ(audio->InputOpen((dir + "/text.mp3").toStdString()), -1);
    EXPECT_TRUE(log->commands.empty());
    EXPECT_TRUE(times.empty());

    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 3000;
    file = zvtest::MakeMp3(recipe);
    audio->SetCuePoint(55);
    ASSERT_EQ(audio->InputOpen(file), 0);
    EXPECT_NEAR(audio->Duration(), 300, 8);
    EXPECT_EQ(audio->Filename(), file);
    EXPECT_EQ(audio->CuePoint(), 0);
    ASSERT_EQ(log->With(XA_MSG_COMMAND_INPUT_OPEN).size(), 1u);
    EXPECT_EQ(log->With(XA_MSG_COMMAND_INPUT_OPEN)[0].s1, file);
    ASSERT_EQ(times.size(), 1u);  // the display is refreshed
    EXPECT_TRUE(states.empty());  // not started

    recipe.lengthMs = 500;
    const std::string shortFile = zvtest::MakeMp3(recipe);
    ASSERT_EQ(audio->InputOpen(shortFile), 0);
    EXPECT_NEAR(audio->Duration(), 150, 8);  // 50 + 100
}

TEST_F(ComponentTest, TimeRunsOneSecondBehindTheDecoderAfterTheFirstSecond) {
    Open(5000);
    const int d = audio->Duration();
    Deliver(TimeNotice(50, Serial()));
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times.back().Hundredths(), 0);  // first second: 0:00
    audio->SetCuePoint();
    EXPECT_EQ(audio->CuePoint(), 50);  // the position is the undelayed decoder time
    Deliver(TimeNotice(100, Serial()));
    EXPECT_EQ(times.back().Hundredths(), 0);
    Deliver(TimeNotice(6000 + 530, Serial()));  // 1:05.30
    EXPECT_EQ(times.back().m, 1);
    EXPECT_EQ(times.back().s, 4);
    EXPECT_EQ(times.back().f, 30);
    audio->SetCuePoint();
    EXPECT_EQ(audio->CuePoint(), 6430);

    // Remaining time: an event at once, then Duration minus the shown time.
    times.clear();
    audio->SetRemainTime(true);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times.back().Hundredths(), d - 6430);
    Deliver(TimeNotice(350, Serial()));
    EXPECT_EQ(times.back().Hundredths(), d - 250);
    Deliver(TimeNotice(80, Serial()));
    EXPECT_EQ(times.back().Hundredths(), d);
    audio->SetRemainTime(false);
    EXPECT_EQ(times.back().Hundredths(), 80);  // the undelayed position of the first second
}

TEST_F(ComponentTest, CueingLoopsBehindTheCuePointAndSeeksOnAPauseNotice) {
    Open(5000);
    const int d = audio->Duration();
    audio->SetCuePoint(200);
    audio->SetCueing(true);
    EXPECT_EQ(audio->PlayerState(), 4);
    EXPECT_TRUE(states.empty());  // set at once, no event
    Deliver(StateNotice(1, Serial()));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states.back(), 4);  // playing while cueing is cueing
    EXPECT_TRUE(audio->Cueing());

    for (int t : {300, 425}) {
        Deliver(TimeNotice(t, Serial()));
        EXPECT_EQ(times.back().Hundredths(), 200);  // the display stays on the cue point
    }
    // The decoder runs a second ahead: at 425 what is heard (325) is not past 200 + 125 yet.
    EXPECT_TRUE(log->With(XA_MSG_COMMAND_SEEK).empty());
    Deliver(TimeNotice(426, Serial()));
    auto seeks = log->With(XA_MSG_COMMAND_SEEK);
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_EQ(seeks[0].i1, 200);
    EXPECT_EQ(seeks[0].i2, d);

    // A pause notice while cueing: back to the cue point, cueing over.
    log->commands.clear();
    Deliver(StateNotice(2, Serial()));
    seeks = log->With(XA_MSG_COMMAND_SEEK);
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_EQ(seeks[0].i1, 200);
    EXPECT_FALSE(audio->Cueing());
    EXPECT_EQ(states.back(), 2);
    EXPECT_EQ(audio->PlayerState(), 2);
    Deliver(TimeNotice(500, Serial()));
    EXPECT_EQ(times.back().Hundredths(), 400);
}

TEST_F(ComponentTest, RunOutCarriesTheTimeAtMostASecondThenEndsOnce) {
    Open(5000);
    const int d = audio->Duration();
    Deliver(StateNotice(1, Serial()));
    Deliver(TimeNotice(d, Serial()));  // the decoder's last time code
    EXPECT_EQ(times.back().Hundredths(), d - 100);
    times.clear();
    states.clear();
    clock.Advance(3);  // not on a hundredth boundary
    Deliver(StateNotice(3, Serial()));
    EXPECT_TRUE(states.empty());  // not yet: the last second is still playing
    EXPECT_TRUE(audio->RunOutActive());
    EXPECT_EQ(audio->PlayerState(), 3);

    // The clock moves 7 hundredths per step; the timer ticks every millisecond meanwhile.
    int steps = 0;
    while (states.empty() && steps < 1000) {
        clock.Advance(70);
        ++steps;
        // A time code arriving during the run-out is not shown.
        if (steps == 3) {
            const size_t n = times.size();
            Deliver(TimeNotice(d, Serial()));
            EXPECT_EQ(times.size(), n);
        }
    }
    ASSERT_EQ(states, std::vector<int>{3});
    EXPECT_FALSE(audio->RunOutActive());
    ASSERT_FALSE(times.empty());
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i].Hundredths(), times[i - 1].Hundredths());
    EXPECT_GE(times.back().Hundredths(), d);
    EXPECT_LE(times.back().Hundredths(), d + 1);
    EXPECT_GE(times.front().Hundredths(), d - 99);
    EXPECT_LE(times.front().Hundredths(), d - 98);
    // About a second of clock: 99 hundredths, and the tick that finds the end.
    EXPECT_GE(steps * 7, 99);
    EXPECT_LE(steps * 7, 99 + 7);

    // Nothing more follows.
    const size_t n = times.size();
    clock.Advance(2000);
    EXPECT_EQ(states.size(), 1u);
    EXPECT_EQ(times.size(), n);
    EXPECT_EQ(clock.ActiveTickers(), 0);
}

TEST_F(ComponentTest, RunOutFollowsTheEnginesOwnClockWhenItHasOne) {
    // A device faster than real time: a second of its audio passes between two ticks of the
    // wall clock, and the run-out ends at that tick; a device that stands still keeps it going.
    Open(5000);
    const int d = audio->Duration();
    Deliver(TimeNotice(d, Serial()));
    engineClock = 123456;
    Deliver(StateNotice(3, Serial()));
    states.clear();
    clock.Advance(500);  // the wall clock alone moves nothing
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(audio->RunOutActive());
    engineClock += 990;  // 99 hundredths, then the tick that finds the end
    clock.Advance(2);
    EXPECT_EQ(states, std::vector<int>{3});
    EXPECT_EQ(times.back().Hundredths(), d);

    // A clock that jumps by whole seconds between ticks is not taken for one that stood still.
    Deliver(StateNotice(1, Serial()));
    Deliver(StateNotice(3, Serial()));
    states.clear();
    engineClock += 5000;
    clock.Advance(2);
    EXPECT_EQ(states, std::vector<int>{3});
}

TEST_F(ComponentTest, TheRunOutOfATrackOfASecondOrLessCountsFromItsStart) {
    // The decoder runs a second ahead, so a short track's first time code is already its end:
    // what is heard is still the start, and the whole run-out (99 hundredths) follows the end
    // notice. A track of exactly a second once ended at that notice, its sound cut.
    for (int lengthMs : {500, 1000}) {
        SCOPED_TRACE(lengthMs);
        Open(lengthMs);
        audio->GetPlayerMode();
        const unsigned serial = log->commands.back().serial;
        engineClock = 1000;
        Deliver(StateNotice(1, serial));
        Deliver(TimeNotice(lengthMs / 10, serial));
        states.clear();
        Deliver(StateNotice(3, serial));
        clock.Advance(2);
        EXPECT_TRUE(states.empty());
        EXPECT_TRUE(audio->RunOutActive());
        engineClock += 900;
        clock.Advance(2);
        EXPECT_TRUE(states.empty());  // a tenth of a second of sound is still to come
        engineClock += 90;
        clock.Advance(2);
        EXPECT_EQ(states, std::vector<int>{3});
        EXPECT_FALSE(audio->RunOutActive());
    }
}

TEST_F(ComponentTest, AStateNoticeDuringTheRunOutEndsItWithZeroTime) {
    Open(5000);
    const int d = audio->Duration();
    Deliver(TimeNotice(d, Serial()));
    Deliver(StateNotice(3, Serial()));
    ASSERT_TRUE(audio->RunOutActive());
    Clear();
    Deliver(StateNotice(0, Serial()));
    EXPECT_FALSE(audio->RunOutActive());
    ASSERT_FALSE(times.empty());
    EXPECT_EQ(times.front().Hundredths(), 0);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0], std::make_pair(0, d));
    EXPECT_EQ(states, std::vector<int>{0});
    clock.Advance(2000);
    EXPECT_EQ(states, std::vector<int>{0});  // never an ended event
}

TEST_F(ComponentTest, AStopNoticeRewindsAndClearsTheDuration) {
    Open(5000);
    const int d = audio->Duration();
    audio->SetCueing(true);
    Deliver(StateNotice(0, Serial()));
    auto seeks = log->With(XA_MSG_COMMAND_SEEK);
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_EQ(seeks[0].i1, 0);
    EXPECT_EQ(seeks[0].i2, d);
    EXPECT_EQ(audio->Duration(), 0);
    EXPECT_FALSE(audio->Cueing());
    EXPECT_EQ(states, std::vector<int>{0});
    EXPECT_EQ(audio->PlayerState(), 0);
}

TEST_F(ComponentTest, ChannelTypesSendVolumeAndChannelsOnlyOnChange) {
    struct Case {
        TOutputChannel c;
        int balance, channels;
    };
    log->commands.clear();
    audio->SetOutputChannelType(Stereo);
    EXPECT_TRUE(log->commands.empty());
    for (const Case& c : {Case{Mono_to_Left, 0, 3}, Case{Mono_to_Right, 100, 3}, Case{Stereo, 50, 0}}) {
        log->commands.clear();
        audio->SetOutputChannelType(c.c);
        ASSERT_EQ(log->commands.size(), 2u);
        EXPECT_EQ(log->commands[0].code, XA_MSG_SET_OUTPUT_VOLUME);
        EXPECT_EQ(log->commands[0].i1, c.balance);
        EXPECT_EQ(log->commands[0].i2, 255);
        EXPECT_EQ(log->commands[0].i3, 255);
        EXPECT_EQ(log->commands[1].code, XA_MSG_SET_OUTPUT_CHANNELS);
        EXPECT_EQ(log->commands[1].i1, c.channels);
        EXPECT_EQ(audio->OutputChannel(), c.c);
    }
    // ResetOutputName names the card and always sends the channel settings again.
    audio->SetOutputChannelType(Mono_to_Right);
    log->commands.clear();
    audio->SetOutputModuleType(DirectSound);
    log->commands.clear();
    audio->SetSoundCard(2);
    ASSERT_EQ(log->commands.size(), 3u);
    EXPECT_EQ(log->commands[0].code, XA_MSG_SET_OUTPUT_NAME);
    EXPECT_EQ(log->commands[0].s1, "/dev/dsound/2");
    EXPECT_EQ(log->commands[1].i1, 100);
    EXPECT_EQ(log->commands[2].i1, 3);
    EXPECT_EQ(audio->OutputChannel(), Mono_to_Right);
    audio->SetOutputModuleType(WaveOutput);
    EXPECT_EQ(log->With(XA_MSG_SET_OUTPUT_NAME).back().s1, "/dev/wave/2");
}

TEST_F(ComponentTest, NoticesOfAFileOpenedBeforeAreDropped) {
    Open(5000);
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 4000;
    const std::string second = zvtest::MakeMp3(recipe);
    ASSERT_EQ(audio->InputOpen(second), 0);
    const unsigned now = log->With(XA_MSG_COMMAND_INPUT_OPEN).back().serial;
    EXPECT_EQ(now, 2u);
    Clear();
    std::vector<std::string> messages;
    audio->OnNotifyMessage = [&](TQVCXAudio*, XA_Message m) { messages.push_back(std::to_string(m.code)); };
    Deliver(StateNotice(3, now - 1));
    Deliver(TimeNotice(900, now - 1));
    Deliver(PositionNotice(5, 100, now - 1));
    EXPECT_TRUE(states.empty() && times.empty() && positions.empty() && messages.empty());
    EXPECT_FALSE(audio->RunOutActive());
    Deliver(TimeNotice(900, now));
    Deliver(PositionNotice(5, 100, now));
    EXPECT_EQ(times.size(), 1u);
    EXPECT_EQ(positions.size(), 1u);
    // Notices of no file (ready, devices) always pass.
    int ready = 0;
    std::string description;
    audio->OnNotifyReady = [&](TQVCXAudio*) { ++ready; };
    audio->OnNotifyOutputDeviceInfo = [&](TQVCXAudio*, int module, int index, int, const std::string&,
                                          const std::string& d) {
        description = std::to_string(module) + "/" + std::to_string(index) + " " + d;
    };
    XA_Message r;
    r.code = XA_MSG_NOTIFY_READY;
    Deliver(r);
    XA_Message dev;
    dev.code = XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO;
    dev.SetByte(0, 2);
    dev.SetByte(1, 1);
    dev.description = "ALSA: card";
    Deliver(dev);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(description, "2/1 ALSA: card");
    EXPECT_EQ(messages.size(), 4u);
}

TEST(ComponentWarnings, AWrongVersionOrNoEngineIsReportedAndTheComponentStays) {
    std::vector<std::string> warnings;
    zv::audio::SetAudioWarningHook([&](const std::string& w) { warnings.push_back(w); });
    auto log = std::make_shared<EngineLog>();
    {
        TQVCXAudio old(nullptr, [log] {
            auto e = std::make_unique<ScriptedEngine>(log);
            e->version_ = 0x020500;
            return e;
        });
    }
    {
        TQVCXAudio none(nullptr, [] { return std::unique_ptr<PlayerEngine>(); });
        EXPECT_EQ(none.Play(), -1);
        zvtest::Mp3Recipe recipe;
        EXPECT_EQ(none.InputOpen(zvtest::MakeMp3(recipe)), -1);
    }
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"Incorrect Version of Xaudio Dll", "Cannot Start Xaudio Player"}));
    zv::audio::SetAudioWarningHook({});
}

}  // namespace
