// A track's measurement from its MP3: loudness against a reference worked out from the samples,
// the gain that brings it to a target through the decks' volume law, silence at both ends, the
// fade-out, and files that are silent, short, mono, clipped, damaged, truncated or missing.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "analysis/gaincalculator.h"
#include "analysis/soundfixtures.h"
#include "analysis/trackanalyser.h"
#include "support/testenv.h"

using namespace zv::analysis;
using namespace zvtest;

namespace {

std::string Dir() {
    static const std::string dir = MakeTempDir("analysis").toStdString();
    return dir;
}

std::string Mp3Of(const std::string& name, const Sound& s) {
    const std::string path = Dir() + "/" + name + ".mp3";
    EXPECT_TRUE(WriteMp3(path, s));
    return path;
}

}  // namespace

TEST(TrackAnalyser, LoudnessMatchesTheReferenceAndTheGainReachesTheTarget) {
    struct Case {
        double lufs;
        int channels;
        double target;
        bool reachable;  // false: the slider's top (volume 100) is as far as it goes
    };
    const Case cases[] = {
        {-10, 2, -16, true},  {-20, 2, -23, true}, {-30, 2, -23, false},
        {-20, 2, -16, false}, {-20, 1, -23, true}, {-30, 2, -35, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lufs << " LUFS, " << c.channels << " ch, target " << c.target);
        Sound s = PinkNoise(8, c.channels, unsigned(-c.lufs) + unsigned(c.channels));
        ScaleToLoudness(s, c.lufs);
        const std::string path =
            Mp3Of("pink" + std::to_string(int(c.lufs)) + "_" + std::to_string(c.channels), s);
        const double reference = ReferenceLoudnessOfMp3(path, c.channels);
        ASSERT_NEAR(reference, c.lufs, 0.6);
        const TrackAnalysis a = AnalyseTrack(path);
        ASSERT_TRUE(a.ok) << a.error;
        EXPECT_EQ(a.channels, c.channels);
        EXPECT_EQ(a.sampleRate, kFixtureRate);
        EXPECT_NEAR(a.duration, 8.0, 0.03);
        EXPECT_NEAR(a.loudness, reference, 0.5);

        const int gain = GainForLoudness(a.loudness, a.peak, c.target);
        if (c.reachable) {
            EXPECT_NEAR(reference + GainDecibels(gain), c.target, 0.5) << "gain " << gain;
        } else {
            EXPECT_EQ(gain, kMaxDeckVolume - kDefaultDeckVolume);
            EXPECT_LT(reference + GainDecibels(gain), c.target);
        }
    }
}

TEST(TrackAnalyser, FindsSilenceAtBothEndsAndTheFadeOut) {
    struct Case {
        const char* name;
        double lead, body, fade, trail;
    };
    const Case cases[] = {
        {"plain", 1.5, 6.0, 0.0, 2.25},  // hard ending after the sound
        {"fade6", 0.0, 12.0, 6.0, 1.0},  // a long linear fade, then a second of silence
        {"fade2", 0.32, 8.0, 2.0, 0.0},  // a short fade to the very end
        {"hard", 0.0, 10.0, 0.0, 0.0},   // sound to the last sample
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sound s = Silence(c.lead, 2);
        Sound body = PinkNoise(c.body + c.fade, 2, 7);
        ScaleToLoudness(body, -14);
        if (c.fade > 0) FadeOutLinear(body, c.fade);
        Append(s, body);
        Append(s, Silence(c.trail, 2));
        const TrackAnalysis a = AnalyseTrack(Mp3Of(std::string("shape_") + c.name, s));
        ASSERT_TRUE(a.ok) << a.error;
        ASSERT_TRUE(a.silence.audible);
        EXPECT_NEAR(a.silence.leadingSilence, c.lead, 0.05);
        // The last hundredths of a linear fade are under the silence threshold.
        EXPECT_NEAR(a.silence.trailingSilence, c.trail, c.fade > 0 ? 0.1 : 0.05);
        EXPECT_NEAR(a.silence.fadeStart, c.lead + c.body, 0.5);
        EXPECT_NEAR(a.OutroSeconds(), c.fade + c.trail, 0.5);
        EXPECT_EQ(MinutesSeconds(a.OutroSeconds()), MinutesSeconds(c.fade + c.trail));
    }
}

TEST(TrackAnalyser, PureSilenceChangesNothing) {
    const TrackAnalysis a = AnalyseTrack(Mp3Of("silence", Silence(3, 2)));
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_FALSE(std::isfinite(a.loudness));
    EXPECT_FALSE(a.silence.audible);
    EXPECT_EQ(GainForLoudness(a.loudness, a.peak, -16), 0);
    EXPECT_EQ(MinutesSeconds(a.OutroSeconds()), "0:00");
}

TEST(TrackAnalyser, ClippedLoudMasterIsTurnedDown) {
    Sound s = PinkNoise(6, 2, 3);
    ScaleToLoudness(s, -5);  // far past full scale: WriteWav clips it hard
    const std::string path = Mp3Of("clipped", s);
    const double reference = ReferenceLoudnessOfMp3(path, 2);
    const TrackAnalysis a = AnalyseTrack(path);
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_NEAR(a.loudness, reference, 0.5);
    EXPECT_GE(a.peak, 0.95);
    const int gain = GainForLoudness(a.loudness, a.peak, -16);
    EXPECT_LT(gain, -40);
    EXPECT_NEAR(reference + GainDecibels(gain), -16, 0.5);
}

TEST(TrackAnalyser, AOneSecondFileIsMeasured) {
    Sound s = PinkNoise(1, 2, 5);
    ScaleToLoudness(s, -18);
    const TrackAnalysis a = AnalyseTrack(Mp3Of("short", s));
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_NEAR(a.duration, 1.0, 0.03);
    EXPECT_NEAR(a.loudness, -18, 0.5);
    EXPECT_NEAR(a.silence.leadingSilence, 0, 0.05);
}

TEST(TrackAnalyser, DamagedTruncatedAndMissingFiles) {
    Sound s = PinkNoise(6, 2, 9);
    ScaleToLoudness(s, -16);
    const std::string good = Mp3Of("whole", s);
    const std::string bytes = ReadFile(QString::fromStdString(good));
    ASSERT_GT(bytes.size(), 10000u);

    // Cut in half: measured as far as it goes.
    const std::string half = Dir() + "/half.mp3";
    WriteFile(QString::fromStdString(half), bytes.substr(0, bytes.size() / 2));
    TrackAnalysis a = AnalyseTrack(half);
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_NEAR(a.duration, 3.0, 0.2);
    EXPECT_NEAR(a.loudness, -16, 0.5);

    // Garbage in the middle: the decoder finds its way past it.
    std::string damaged = bytes;
    for (size_t i = bytes.size() / 3; i < bytes.size() / 3 + 3000; ++i) damaged[i] = char(i * 7919 % 251);
    const std::string hurt = Dir() + "/damaged.mp3";
    WriteFile(QString::fromStdString(hurt), damaged);
    a = AnalyseTrack(hurt);
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_GT(a.duration, 4.5);
    EXPECT_NEAR(a.loudness, -16, 1.0);

    // Nothing to measure: a clear failure, never a crash.
    const std::string empty = Dir() + "/empty.mp3";
    WriteFile(QString::fromStdString(empty), "");
    const std::string text = Dir() + "/text.mp3";
    WriteFile(QString::fromStdString(text), std::string(5000, 'x'));
    for (const std::string& path : {empty, text, Dir() + "/missing.mp3"}) {
        SCOPED_TRACE(path);
        a = AnalyseTrack(path);
        EXPECT_FALSE(a.ok);
        EXPECT_FALSE(a.error.empty());
    }
}

TEST(TrackAnalyser, StopsWhenCancelled) {
    Sound s = PinkNoise(4, 2, 11);
    const std::string path = Mp3Of("cancel", s);
    std::atomic<bool> cancel{true};
    const TrackAnalysis a = AnalyseTrack(path, &cancel);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.cancelled);
    cancel = false;
    EXPECT_TRUE(AnalyseTrack(path, &cancel).ok);
}
