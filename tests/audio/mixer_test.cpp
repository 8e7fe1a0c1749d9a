// The lock-free ring and queue, and the mixer's process() compared on buffers: summing, gains,
// mono to one side, pitch and rate conversion, pausing, dropping queued audio and underruns.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "audio/engine/audioring.h"
#include "audio/engine/mixer.h"
#include "audio/engine/mixerchannel.h"
#include "audio/engine/spscqueue.h"

using namespace zv::audio;

// Every allocation of this program is counted while allocationsCounted is set (the tests that
// set it run on one thread and start none).
namespace {
std::atomic<bool> allocationsCounted{false};
std::atomic<long> allocations{0};
}  // namespace
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* malloc(size_t n) {
    if (allocationsCounted.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
    if (allocationsCounted.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
    if (allocationsCounted.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    return __libc_realloc(p, n);
}

namespace {

// Interleaved stereo frames: left = l, right = r.
std::vector<float> Constant(int frames, float l, float r) {
    std::vector<float> v(size_t(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        v[size_t(2 * i)] = l;
        v[size_t(2 * i + 1)] = r;
    }
    return v;
}

std::vector<float> Sine(int frames, double hz, int rate) {
    std::vector<float> v(size_t(frames) * 2);
    for (int i = 0; i < frames; ++i)
        v[size_t(2 * i)] = v[size_t(2 * i + 1)] = float(0.5 * std::sin(2 * M_PI * hz * i / rate));
    return v;
}

void Fill(MixerChannel& ch, const std::vector<float>& v) {
    ASSERT_EQ(ch.Ring().Write(v.data(), v.size() / 2), v.size() / 2);
}

std::vector<float> Mix(Mixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2, 99.0f);
    m.Process(out.data(), frames);
    return out;
}

// Amplitude of the tone at hz in the left channel of v (from frame `from`, n frames), through a
// Blackman-Harris window: its side lobes are 92 dB down, so a strong tone a few hundred hertz
// away does not leak into the figure.
double Level(const std::vector<float>& v, int rate, double hz, size_t from, size_t n) {
    double re = 0, im = 0, sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = 2 * M_PI * double(i) / double(n);
        const double w =
            0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        const double s = v[2 * (from + i)] * w;
        re += s * std::cos(2 * M_PI * hz * double(i) / rate);
        im -= s * std::sin(2 * M_PI * hz * double(i) / rate);
        sum += w;
    }
    return 2 * std::hypot(re, im) / sum;
}

double Db(double ratio) {
    return 20 * std::log10(std::max(ratio, 1e-12));
}

// Plays the whole ring of ch through m in 256-frame buffers, as long as sound comes (at most
// limit frames); returns what came out.
std::vector<float> PlayOut(Mixer& m, MixerChannel& ch, int limit) {
    std::vector<float> all;
    int quiet = 0;
    for (int done = 0; done < limit && quiet < 8; done += 256) {
        auto out = Mix(m, 256);
        const bool silent = std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; });
        quiet = silent && ch.Ring().ReadableFrames() == 0 ? quiet + 1 : 0;
        all.insert(all.end(), out.begin(), out.end());
    }
    return all;
}

// Zero crossings per second of the left channel from frame `from` on.
double Frequency(const std::vector<float>& v, int rate, int from) {
    int crossings = 0;
    const int frames = int(v.size() / 2);
    for (int i = from + 1; i < frames; ++i)
        if ((v[size_t(2 * (i - 1))] < 0) != (v[size_t(2 * i)] < 0)) ++crossings;
    return crossings / 2.0 / (double(frames - from) / rate);
}

TEST(SpscQueue, KeepsOrderRefusesWhenFullAndWorksAcrossThreads) {
    SpscQueue<int, 4> q;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.Push(i));
    EXPECT_FALSE(q.Push(9));
    int v = -1;
    EXPECT_TRUE(q.Pop(v));
    EXPECT_EQ(v, 0);

    SpscQueue<int, 64> big;
    constexpr int kCount = 200000;
    std::thread producer([&] {
        for (int i = 0; i < kCount; ++i)
            while (!big.Push(i)) std::this_thread::yield();
    });
    int expected = 0;
    while (expected < kCount) {
        int x;
        if (big.Pop(x)) {
            ASSERT_EQ(x, expected);
            ++expected;
        }
    }
    producer.join();
    EXPECT_TRUE(big.Empty());
}

TEST(AudioRing, WrapsAroundAndClears) {
    AudioRing ring(8);
    EXPECT_EQ(ring.Capacity(), 8u);
    auto a = Constant(6, 1, 2);
    EXPECT_EQ(ring.Write(a.data(), 6), 6u);
    EXPECT_EQ(ring.Write(a.data(), 6), 2u);  // only two frames free
    size_t n = 0;
    ring.ReadableRegion(n);
    EXPECT_EQ(n, 8u);
    ring.Consume(7);
    auto b = Constant(5, 3, 4);
    EXPECT_EQ(ring.Write(b.data(), 5), 5u);  // wraps
    const float* p = ring.ReadableRegion(n);
    EXPECT_EQ(n, 1u);  // the last frame before the wrap
    EXPECT_EQ(p[0], 1.0f);
    ring.Consume(1);
    p = ring.ReadableRegion(n);
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(p[0], 3.0f);
    EXPECT_EQ(p[1], 4.0f);
    ring.Clear();
    EXPECT_EQ(ring.ReadableFrames(), 0u);
}

TEST(Mixer, SumsPlayingChannelsWithTheirGainsAndClips) {
    Mixer m(44100);
    MixerChannel a, b, idle;
    a.Reset(0, 44100);
    b.Reset(0, 44100);
    idle.Reset(0, 44100);
    ASSERT_TRUE(m.Attach(&a));
    ASSERT_TRUE(m.Attach(&b));
    ASSERT_TRUE(m.Attach(&idle));
    Fill(a, Constant(4096, 0.25f, 0.5f));
    Fill(b, Constant(4096, 0.125f, 0.75f));
    Fill(idle, Constant(4096, 0.9f, 0.9f));
    a.SetPlaying(true);
    b.SetPlaying(true);
    b.SetGains(1.0f, 0.5f);
    Mix(m, 256);  // the gains glide during the first buffer
    auto out = Mix(m, 256);
    for (int i = 0; i < 256; ++i) {
        EXPECT_FLOAT_EQ(out[size_t(2 * i)], 0.375f);
        EXPECT_FLOAT_EQ(out[size_t(2 * i + 1)], 0.875f);
    }
    EXPECT_EQ(a.HeardFrames(), 512);
    EXPECT_EQ(idle.HeardFrames(), 0);  // not playing: nothing taken

    b.SetGains(4.0f, 4.0f);
    Mix(m, 256);
    out = Mix(m, 256);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[1], 1.0f);  // 0.5 + 3.0 clipped
}

TEST(Mixer, AStartTakesTheGainsAtOnceWhileChangesWhilePlayingGlide) {
    Mixer m(44100);
    MixerChannel ch;
    ch.Reset(0, 44100);
    m.Attach(&ch);
    Fill(ch, Constant(8192, 0.5f, 0.5f));
    ch.SetGains(1.0f, 1.0f);
    ch.SetPlaying(true);
    Mix(m, 256);
    ch.SetPlaying(false);  // paused at full level
    Mix(m, 256);

    // Resuming with new levels: in force from the first sample.
    ch.SetGains(0.0f, 0.5f);
    ch.SetPlaying(true);
    auto out = Mix(m, 256);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(out[size_t(2 * i)], 0.0f) << i;
        ASSERT_FLOAT_EQ(out[size_t(2 * i + 1)], 0.25f) << i;
    }
    // While playing: a glide over the next block, rising step by step to the new level.
    ch.SetGains(1.0f, 0.5f);
    out = Mix(m, 256);
    EXPECT_GT(out[0], 0.0f);
    EXPECT_LT(out[0], 0.01f);
    for (int i = 1; i < 256; ++i) ASSERT_GT(out[size_t(2 * i)], out[size_t(2 * i - 2)]) << i;
    EXPECT_FLOAT_EQ(out[510], 0.5f);

    // After a seek (the queue dropped), the new levels hold from the first sample again, even
    // when the first block finds nothing queued yet.
    ch.SetGains(0.0f, 0.0f);
    ch.Hold();
    ch.Reset(1000, 44100);
    ch.Release();
    Mix(m, 256);  // nothing queued: silence
    Fill(ch, Constant(1024, 0.5f, 0.5f));
    out = Mix(m, 256);
    for (float v : out) ASSERT_EQ(v, 0.0f);
}

TEST(Mixer, MonoToOneSideLeavesTheOtherSilent) {
    struct Case {
        float gainL, gainR;
        float wantL, wantR;
    };
    for (const Case& c : {Case{1, 0, 0.5f, 0}, Case{0, 1, 0, 0.5f}}) {
        Mixer m(44100);
        MixerChannel ch;
        ch.Reset(0, 44100);
        m.Attach(&ch);
        ch.SetMono(true);
        ch.SetGains(c.gainL, c.gainR);
        Fill(ch, Constant(2048, 0.75f, 0.25f));
        ch.SetPlaying(true);
        Mix(m, 256);
        auto out = Mix(m, 256);
        for (int i = 0; i < 256; ++i) {
            ASSERT_FLOAT_EQ(out[size_t(2 * i)], c.wantL);
            ASSERT_FLOAT_EQ(out[size_t(2 * i + 1)], c.wantR);
        }
    }
}

TEST(Mixer, PitchAndFileRateSetHowFastTheRingIsTaken) {
    struct Case {
        int fileRate, pitch;
        double inputPerOutput;
    };
    for (const Case& c : {Case{44100, 1000, 1.0}, Case{44100, 1200, 1.2}, Case{44100, 600, 0.6},
                          Case{22050, 1000, 0.5}, Case{48000, 1000, 48000.0 / 44100}}) {
        SCOPED_TRACE(c.fileRate * 10000 + c.pitch);
        Mixer m(44100);
        MixerChannel ch;
        ch.Reset(0, c.fileRate);
        m.Attach(&ch);
        ch.SetPitch(c.pitch);
        Fill(ch, Sine(100000, 441.0, c.fileRate));
        ch.SetPlaying(true);
        std::vector<float> all;
        for (int i = 0; i < 100; ++i) {
            auto out = Mix(m, 256);
            all.insert(all.end(), out.begin(), out.end());
        }
        EXPECT_NEAR(double(ch.HeardFrames()) / (100 * 256), c.inputPerOutput, 0.01);
        // The tone comes out at 441 Hz times the speed.
        EXPECT_NEAR(Frequency(all, 44100, 2048), 441.0 * c.pitch / 1000, 441.0 * c.pitch / 1000 * 0.01);
        EXPECT_EQ(ch.UnderrunFrames(), 0u);
    }
}

TEST(Mixer, PitchChangesGlideWithoutGaps) {
    Mixer m(44100);
    MixerChannel ch;
    ch.Reset(0, 44100);
    m.Attach(&ch);
    Fill(ch, Sine(120000, 441.0, 44100));
    ch.SetPlaying(true);
    float peak = 0;
    for (int i = 0; i < 200; ++i) {
        ch.SetPitch(1000 + (i % 40) * 10);  // moving the slider to and fro
        auto out = Mix(m, 256);
        if (i > 10)
            for (int k = 1; k < 256; ++k)
                peak = std::max(peak, std::fabs(out[size_t(2 * k)] - out[size_t(2 * k - 2)]));
    }
    // A 441 Hz sine at 0.5 moves at most ~0.04 per sample at these speeds; a gap or jump would not.
    EXPECT_LT(peak, 0.06f);
    EXPECT_EQ(ch.UnderrunFrames(), 0u);
}

TEST(PitchConverter, ImagesOfA15KHzToneAtPitch1080AreAtLeast70DbDown) {
    // At 1080 a file's 15 kHz tone is heard at 16.2 kHz; a converter that does not filter its
    // images puts one at 44.1 * 1.08 - 16.2 = 31.43 kHz, folded down to 12.67 kHz.
    Mixer m(44100);
    MixerChannel ch(PitchConverter::Kind::BandLimited);
    ch.Reset(0, 44100);
    m.Attach(&ch);
    ch.SetPitch(1080);
    Fill(ch, Sine(80000, 15000.0, 44100));
    ch.SetPlaying(true);
    std::vector<float> all;
    for (int i = 0; i < 200; ++i) {
        auto out = Mix(m, 256);
        all.insert(all.end(), out.begin(), out.end());
    }
    const double tone = Level(all, 44100, 16200, 8192, 32768);
    EXPECT_NEAR(tone, 0.5, 0.01);
    for (double image : {44100 - (44100 * 1.08 - 16200), 44100 * 1.08 - 16200 - 22050}) {
        SCOPED_TRACE(image);
        EXPECT_LT(Db(Level(all, 44100, image, 8192, 32768) / tone), -70.0);
    }
    EXPECT_EQ(ch.UnderrunFrames(), 0u);
}

TEST(PitchConverter, A48KHzFileAtNormalSpeedIsFlatTo18KHz) {
    for (double hz : {1000.0, 8000.0, 14000.0, 16000.0, 17000.0, 18000.0}) {
        SCOPED_TRACE(hz);
        Mixer m(44100);
        MixerChannel ch(PitchConverter::Kind::BandLimited);
        ch.Reset(0, 48000);
        m.Attach(&ch);
        Fill(ch, Sine(48000, hz, 48000));
        ch.SetPlaying(true);
        std::vector<float> all;
        for (int i = 0; i < 100; ++i) {
            auto out = Mix(m, 256);
            all.insert(all.end(), out.begin(), out.end());
        }
        EXPECT_NEAR(Db(Level(all, 44100, hz, 4096, 16384) / 0.5), 0.0, 0.5);
    }
}

TEST(PitchConverter, TheBandLimitedConverterNeverAllocatesWhileMixing) {
    // The mixer runs in the sound card's callback: the converter must have taken all its memory
    // when it was made. Pitch moves, jumps across the whole range, track ends and resets.
    Mixer m(44100);
    MixerChannel ch(PitchConverter::Kind::BandLimited);
    ch.Reset(0, 48000);
    m.Attach(&ch);
    ch.SetPlaying(true);
    const std::vector<float> block = Sine(4096, 441.0, 48000);
    std::vector<float> out(size_t(1024) * 2);
    uint32_t lcg = 12345;
    auto next = [&] { return (lcg = lcg * 1664525u + 1013904223u) >> 8; };
    allocations = 0;
    for (int round = 0; round < 1500; ++round) {
        if (round % 97 == 0) {
            ch.Hold();
            ch.Reset(0, round % 2 ? 44100 : 22050);
            ch.Release();
        }
        ch.SetDecoderDone(round % 41 == 40);
        while (!ch.DecoderDone() && ch.Ring().WritableFrames() >= 4096) ch.Ring().Write(block.data(), 4096);
        ch.SetPitch(next() % 3 == 0 ? 250 + int(next() % 3751) : 900 + int(next() % 200));
        allocationsCounted = true;
        m.Process(out.data(), next() % 2 ? 256 : 1024);
        allocationsCounted = false;
    }
    EXPECT_EQ(allocations.load(), 0);
}

TEST(PitchConverter, TheLastFrameOfATrackIsHeardWithEveryConverter) {
    // A constant level: its end (where the level has fallen by half) comes where the track ends
    // as heard at that speed, the level holds up to it, and nothing is left behind.
    struct Case {
        PitchConverter::Kind kind;
        int fileRate, pitch;
    };
    const Case cases[] = {
        {PitchConverter::Kind::BandLimited, 44100, 1080}, {PitchConverter::Kind::BandLimited, 48000, 1000},
        {PitchConverter::Kind::BandLimited, 22050, 870},  {PitchConverter::Kind::Linear, 44100, 1080},
        {PitchConverter::Kind::Linear, 48000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.kind)) + " " + std::to_string(c.fileRate) + " " +
                     std::to_string(c.pitch));
        Mixer m(44100);
        MixerChannel ch(c.kind);
        ch.Reset(0, c.fileRate);
        m.Attach(&ch);
        ch.SetPitch(c.pitch);
        const int frames = 20000;
        Fill(ch, Constant(frames, 0.5f, 0.25f));
        ch.SetDecoderDone(true);
        ch.SetPlaying(true);
        const std::vector<float> out = PlayOut(m, ch, 100000);
        size_t end = 0;
        for (size_t i = 0; i < out.size(); i += 2)
            if (out[i] >= 0.25f) end = i / 2 + 1;
        const double ratio = double(c.fileRate) / 44100 * c.pitch / 1000;
        EXPECT_NEAR(double(end), frames / ratio, 2.0);
        ASSERT_GT(end, 100u);
        EXPECT_NEAR(out[2 * (end - 40)], 0.5f, 0.005f);
        EXPECT_NEAR(out[2 * (end - 40) + 1], 0.25f, 0.005f);
        EXPECT_EQ(ch.HeardFrames(), frames);
        EXPECT_EQ(ch.UnderrunFrames(), 0u);
    }
}

TEST(Mixer, ADecoderThatAskedIsWokenOnceTheMixerHasMadeRoomToRefill) {
    Mixer m(44100);
    MixerChannel ch;
    ch.Reset(0, 44100);
    m.Attach(&ch);
    const std::vector<float> block = Constant(4096, 0.1f, 0.1f);
    while (ch.Ring().WritableFrames() >= 4096) ch.Ring().Write(block.data(), 4096);
    ch.SetPlaying(true);
    EXPECT_FALSE(ch.DecoderWakeup().WaitFor(0));

    // Not asked: no wake however much is taken.
    for (int i = 0; i < 80; ++i) Mix(m, 256);
    EXPECT_FALSE(ch.DecoderWakeup().WaitFor(0));
    while (ch.Ring().WritableFrames() >= 4096) ch.Ring().Write(block.data(), 4096);

    // Asked: not before there is room for a good refill, then once.
    ch.WantWake();
    int blocks = 0;
    while (ch.Ring().WritableFrames() + 256 < MixerChannel::kWakeFrames) {
        Mix(m, 256);
        ++blocks;
    }
    EXPECT_GT(blocks, 0);
    EXPECT_FALSE(ch.DecoderWakeup().WaitFor(0));
    Mix(m, 256);
    Mix(m, 256);
    EXPECT_TRUE(ch.DecoderWakeup().WaitFor(0));
    for (int i = 0; i < 8; ++i) Mix(m, 256);
    EXPECT_FALSE(ch.DecoderWakeup().WaitFor(0));
}

TEST(Mixer, HeldChannelIsSkippedAndResetDropsQueuedAudio) {
    Mixer m(44100);
    MixerChannel ch;
    ch.Reset(0, 44100);
    m.Attach(&ch);
    Fill(ch, Constant(4096, 0.5f, 0.5f));
    ch.SetPlaying(true);
    ch.Hold();
    auto out = Mix(m, 256);  // must not wait for the holder
    EXPECT_EQ(out[0], 0.0f);
    ch.Reset(10000, 44100);
    ch.Release();
    EXPECT_EQ(ch.HeardFrames(), 10000);
    out = Mix(m, 256);
    EXPECT_EQ(out[0], 0.0f);  // the queued audio is gone
    EXPECT_EQ(ch.UnderrunFrames(), 256u);
    ch.SetDecoderDone(true);
    Mix(m, 256);
    EXPECT_EQ(ch.UnderrunFrames(), 256u);  // silence after the end is no underrun
}

TEST(Mixer, DetachWaitsForARunningProcess) {
    Mixer m(44100);
    auto* ch = new MixerChannel();
    ch->Reset(0, 44100);
    m.Attach(ch);
    ch->SetPlaying(true);
    std::atomic<bool> stop{false};
    std::thread device([&] {
        std::vector<float> out(512);
        while (!stop) m.Process(out.data(), 256);
    });
    std::vector<float> data = Constant(1024, 0.1f, 0.1f);
    for (int i = 0; i < 200; ++i) ch->Ring().Write(data.data(), 1024);
    m.Detach(ch);
    delete ch;  // the device thread may no longer touch it
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
    device.join();
    EXPECT_EQ(m.ChannelCount(), 0);
}

}  // namespace
