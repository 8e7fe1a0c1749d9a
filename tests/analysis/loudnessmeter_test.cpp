// The loudness meter: the K-weighting's coefficients against the standard's published 48 kHz
// figures, a full-scale sine's known loudness, and the integrated loudness with its gates against
// libebur128 (double precision, an independent implementation) at every MPEG sample rate, mono
// and stereo, fed in odd pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "analysis/kweighting.h"
#include "analysis/loudnessmeter.h"

#ifdef ZV_HAVE_EBUR128
#include <ebur128.h>
#endif

using namespace zv::analysis;

namespace {

// Interleaved test signals: sections of noise or sine at a level, joined.
struct Signal {
    int rate = 48000;
    int channels = 2;
    std::vector<float> samples;
};

// Appends `seconds` of white noise low-passed by a one-pole filter (amplitude `level`), or of a
// sine of `hz` when hz > 0, or silence when level is 0. The right channel is a different noise.
void Add(Signal& s, double seconds, double level, double hz, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    double lp[2] = {0, 0};
    const int frames = int(seconds * s.rate);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < s.channels; ++c) {
            double v;
            if (hz > 0) {
                v = std::sin(2 * M_PI * hz * i / s.rate + c);
            } else {
                lp[c] = 0.7 * lp[c] + 0.3 * white(random);
                v = 2.0 * lp[c];
            }
            s.samples.push_back(float(level * v));
        }
}

double Measure(const Signal& s, std::vector<size_t> pieces = {}) {
    LoudnessMeter m(s.rate, s.channels);
    const size_t frames = s.samples.size() / size_t(s.channels);
    size_t done = 0, k = 0;
    while (done < frames) {
        const size_t take = pieces.empty() ? frames : std::min(frames - done, pieces[k++ % pieces.size()]);
        m.AddFrames(s.samples.data() + done * size_t(s.channels), take);
        done += take;
    }
    return m.IntegratedLoudness();
}

}  // namespace

TEST(LoudnessMeter, KWeightingAt48kHzIsTheStandardsFilter) {
    const Biquad shelf = KWeightingShelf(48000);
    EXPECT_NEAR(shelf.b0, 1.53512485958697, 1e-9);
    EXPECT_NEAR(shelf.b1, -2.69169618940638, 1e-9);
    EXPECT_NEAR(shelf.b2, 1.19839281085285, 1e-9);
    EXPECT_NEAR(shelf.a1, -1.69065929318241, 1e-9);
    EXPECT_NEAR(shelf.a2, 0.73248077421585, 1e-9);
    const Biquad highPass = KWeightingHighPass(48000);
    EXPECT_EQ(highPass.b0, 1.0);
    EXPECT_EQ(highPass.b1, -2.0);
    EXPECT_EQ(highPass.b2, 1.0);
    EXPECT_NEAR(highPass.a1, -1.99004745483398, 1e-9);
    EXPECT_NEAR(highPass.a2, 0.99007225036621, 1e-9);
}

TEST(LoudnessMeter, FullScaleSineAndEdges) {
    struct Case {
        int rate, channels;
        double seconds, level;
        double lufs;  // expected; -inf: nothing passes
    };
    const double inf = -INFINITY;
    const Case cases[] = {
        // A 1 kHz sine at full scale reads 0 LUFS on two channels, -3 on one of them alone; a mono
        // file plays on both speakers, so it reads as two.
        {48000, 2, 3, 1.0, 0.0},    {44100, 2, 3, 1.0, 0.0},   {22050, 2, 3, 1.0, 0.0},
        {48000, 1, 3, 1.0, 0.0},    {11025, 1, 3, 0.1, -20.0},  // 11025: 100 ms is no whole frame count
        {48000, 2, 0.39, 1.0, inf},                             // shorter than one 400 ms block
        {48000, 2, 3, 0.0, inf},                                // digital silence
        {48000, 2, 3, 1e-4, inf},                               // -80 LUFS: under the absolute gate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rate << " Hz, " << c.channels << " ch, " << c.seconds << " s, level " << c.level);
        Signal s;
        s.rate = c.rate;
        s.channels = c.channels;
        Add(s, c.seconds, c.level, 1000, 1);
        const double got = Measure(s);
        if (std::isinf(c.lufs)) {
            EXPECT_TRUE(std::isinf(got) && got < 0) << got;
        } else {
            // The K-weighting's gain at 1 kHz is a few hundredths of a dB away from the constant
            // the standard folds it into, and it shifts a little with the sample rate.
            EXPECT_NEAR(got, c.lufs, 0.05);
        }
    }
}

TEST(LoudnessMeter, GatesLeaveOutQuietPartsAndSilence) {
    // 10 s of noise, then as long at -30 dB under it (under the relative gate) or silence: the
    // integrated loudness is the loud part's, give or take the blocks that straddle the join.
    Signal loud;
    Add(loud, 10, 0.1, 0, 1);
    const double alone = Measure(loud);
    ASSERT_TRUE(std::isfinite(alone));
    for (double quiet : {0.0, 0.1 * std::pow(10.0, -30 / 20.0)}) {
        Signal s = loud;
        Add(s, 10, quiet, 0, 2);
        EXPECT_NEAR(Measure(s), alone, 0.15) << "quiet part at " << quiet;
    }
    // -8 dB under it is above the relative gate: the mean drops.
    Signal s = loud;
    Add(s, 10, 0.1 * std::pow(10.0, -8 / 20.0), 0, 2);
    EXPECT_LT(Measure(s), alone - 1.5);
}

TEST(LoudnessMeter, AgreesWithLibebur128AtEveryRate) {
#ifndef ZV_HAVE_EBUR128
    GTEST_SKIP() << "libebur128 is not installed (scripts/install-deps.sh --with-tests)";
#else
    for (int rate : {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000})
        for (int channels : {1, 2}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, " << channels << " ch");
            // Noise with a bass sine, a quiet passage, a treble sine, a gap and a loud burst: every
            // gate and both ends of the K-weighting have their say.
            Signal s;
            s.rate = rate;
            s.channels = channels;
            Add(s, 2.3, 0.2, 0, unsigned(rate));
            Add(s, 1.7, 0.5, 45, 0);
            Add(s, 2.0, 0.01, 0, 3);
            Add(s, 1.1, 0.3, rate / 5.0, 0);
            Add(s, 1.5, 0.0, 0, 0);
            Add(s, 0.9, 0.9, 0, 4);

            ebur128_state* ref = ebur128_init(unsigned(channels), (unsigned long)rate, EBUR128_MODE_I);
            ASSERT_NE(ref, nullptr);
            if (channels == 1) ebur128_set_channel(ref, 0, EBUR128_DUAL_MONO);
            ebur128_add_frames_float(ref, s.samples.data(), s.samples.size() / size_t(channels));
            double expected = 0;
            ASSERT_EQ(ebur128_loudness_global(ref, &expected), EBUR128_SUCCESS);
            ebur128_destroy(&ref);

            // Fed whole and in pieces that cut the 100 ms parts anywhere: the same figure.
            const double whole = Measure(s);
            EXPECT_NEAR(whole, expected, 0.02);
            EXPECT_NEAR(Measure(s, {1, 4095, 333, 7}), whole, 1e-4);  // float sums in another order
        }
#endif
}
