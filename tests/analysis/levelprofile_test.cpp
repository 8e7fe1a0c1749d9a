// Silence and fade-out found from block levels alone: fade shapes the MP3 tests do not make,
// a quiet recording, a three-hour profile and the gain arithmetic at its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/gaincalculator.h"
#include "analysis/levelprofile.h"

using namespace zv::analysis;

namespace {

constexpr double kBlock = LevelProfile::kBlockMs / 1000.0;

// Blocks of steady noise-like level (dB, with ±1 dB flutter), a fade of `fade` seconds whose
// shape is given in dB against time, then `tail` seconds of silence.
LevelProfile Profile(double levelDb, double body, double fade, double tail, bool fadeInDb) {
    LevelProfile p;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> flutter(-1.0, 1.0);
    const int bodyBlocks = int(body / kBlock), fadeBlocks = int(fade / kBlock),
              tailBlocks = int(tail / kBlock);
    for (int i = 0; i < bodyBlocks + fadeBlocks; ++i) {
        double db = levelDb + flutter(random);
        if (i >= bodyBlocks) {
            const double f = double(i - bodyBlocks) / fadeBlocks;
            db += fadeInDb ? -60.0 * f : 20.0 * std::log10(std::max(1e-6, 1.0 - f));
        }
        p.AddBlock(float(std::pow(10.0, db / 10.0)));
    }
    for (int i = 0; i < tailBlocks; ++i) p.AddBlock(0.0f);
    p.SetDuration((bodyBlocks + fadeBlocks + tailBlocks) * kBlock);
    return p;
}

}  // namespace

TEST(LevelProfile, FadeShapesAndHardEndings) {
    struct Case {
        const char* name;
        double body, fade, tail;
        bool fadeInDb;
        double fadeStart;
    };
    const Case cases[] = {
        {"linear in dB, 8 s", 60, 8, 2, true, 60},
        {"linear in amplitude, 4 s", 30, 4, 0, false, 30},
        {"long amplitude fade, 20 s", 120, 20, 3, false, 120},
        {"hard ending", 40, 0, 5, false, 40},
        {"too short to call a fade", 40, 0.5, 0, true, 40.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SilenceAndFade r = Profile(-20, c.body, c.fade, c.tail, c.fadeInDb).Measure(-18);
        ASSERT_TRUE(r.audible);
        EXPECT_NEAR(r.leadingSilence, 0, 1e-9);
        EXPECT_NEAR(r.fadeStart, c.fadeStart, 0.5);
    }
}

TEST(LevelProfile, SilenceIsRelativeToTheTrackLoudness) {
    // A quiet recording at -50 dB with hiss at -75 dB before and after: the hiss is silence,
    // the music is not, though a loud master's threshold would call both silence.
    LevelProfile p;
    for (int i = 0; i < 100; ++i) p.AddBlock(float(std::pow(10.0, -7.5)));
    for (int i = 0; i < 500; ++i) p.AddBlock(float(std::pow(10.0, -5.0)));
    for (int i = 0; i < 300; ++i) p.AddBlock(float(std::pow(10.0, -7.5)));
    p.SetDuration(9.0);
    SilenceAndFade r = p.Measure(-48);
    ASSERT_TRUE(r.audible);
    EXPECT_NEAR(r.leadingSilence, 1.0, 1e-6);
    EXPECT_NEAR(r.trailingSilence, 3.0, 1e-6);
    r = p.Measure(-5);
    EXPECT_FALSE(r.audible);
    EXPECT_FALSE(p.Measure(-INFINITY).audible);
}

TEST(LevelProfile, ThreeHoursOfBlocks) {
    const LevelProfile p = Profile(-18, 3 * 3600.0, 10, 4, false);
    EXPECT_EQ(p.BlockCount(), size_t((3 * 3600 + 14) / kBlock + 0.5));
    const SilenceAndFade r = p.Measure(-16);
    EXPECT_NEAR(r.fadeStart, 3 * 3600.0, 0.5);
    // The last 1.3 % of a linear fade is more than 40 dB down: silence.
    EXPECT_NEAR(r.trailingSilence, 4 + 0.13, 0.02);
}

TEST(GainCalculator, VolumeLawSliderLimitsAndPeak) {
    struct Case {
        double loudness, peak, target;
        int gain;
    };
    const Case cases[] = {
        {-16, 0.5, -16, 0},      // already at the target
        {-22, 0.3, -16, 24},     // +6 dB wants volume 152: the slider stops at 100
        {-18, 0.5, -16, 20},     // +2 dB: volume 95.7 rounds to 96
        {-18, 0.9, -16, 8},      // the same, but the peak allows only 76 / 0.9 = 84
        {-18, 1.2, -16, 0},      // peak already past full scale: no raise at all
        {-5, 1.0, -16, -55},     // -11 dB: volume 21.4 rounds to 21
        {-80, 0.001, -16, 24},   // nearly silent: as far as the slider goes
        {20, 1.0, -16, -75},     // -36 dB: volume 1.2 rounds to 1
        {40, 1.0, -16, -76},     // absurdly loud: volume 0 at most
        {-INFINITY, 0, -16, 0},  // silence
        {NAN, 0, -16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loudness << " LUFS peak " << c.peak);
        EXPECT_EQ(GainForLoudness(c.loudness, c.peak, c.target), c.gain);
    }
    EXPECT_DOUBLE_EQ(DeckVolumeFactor(76), 0.76);
    EXPECT_DOUBLE_EQ(DeckVolumeFactor(150), 1.0);
    EXPECT_NEAR(GainDecibels(-38), -6.02, 0.01);
    EXPECT_EQ(MinutesSeconds(0), "0:00");
    EXPECT_EQ(MinutesSeconds(7.4), "0:07");
    EXPECT_EQ(MinutesSeconds(59.6), "1:00");
    EXPECT_EQ(MinutesSeconds(-3), "0:00");
}
