/*
 * Decodes an MP3 file with libmpg123 into 32-bit float samples at the stream's own rate and
 * channel count, and measures it in one pass. Each whole frame goes to a LoudnessMeter and adds to
 * the frame count. Each sample adds to the running peak and to a sum of squares. That sum is cut
 * into fixed-size blocks and handed to a LevelProfile. Once decoding stops, the duration comes
 * from the frame count and the integrated loudness from the meter, and the profile measures
 * silence and fade against that loudness. A failure returns a result in which only `error` is set.
 */
#include "analysis/trackanalyser.h"

#include "analysis/loudnessmeter.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace zv::analysis {

namespace {

// Closes the stream before deleting the handle, so the unique_ptr cleans up on every early return
// of AnalyseTrack.
struct DecoderDeleter {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};
// Four floats in one 16-byte GCC vector; arithmetic, comparisons and the ?: select act lane by
// lane.
typedef float Lanes __attribute__((vector_size(16)));

// Sum of squares and largest magnitude of n samples, four samples per instruction.
void SquaresAndPeak(const float* s, size_t n, float& sum, float& peak) {
    // Two accumulators of each kind take eight samples per step. Highs and lows start at zero, so
    // the magnitude found is never below zero.
    Lanes sums[2] = {}, highs[2] = {}, lows[2] = {};
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 2; ++k) {
            Lanes v;
            // memcpy loads the lanes without requiring the sample pointer to be 16-byte aligned.
            std::memcpy(&v, s + i + 4 * k, sizeof v);
            sums[k] += v * v;
            // Keeps the most positive and the most negative value per lane instead of taking fabs
            // per sample; the magnitude is max(high, -low) at the end.
            highs[k] = v > highs[k] ? v : highs[k];
            lows[k] = v < lows[k] ? v : lows[k];
        }
    // `peak` carries across calls because `top` starts from it, while `sum` is added to. The n mod
    // 8 leftovers run scalar: for n = 19, two vector steps cover 16 samples and 3 remain.
    float total = 0, top = peak;
    for (; i < n; ++i) {
        total += s[i] * s[i];
        top = std::max(top, std::fabs(s[i]));
    }
    for (int k = 0; k < 2; ++k)
        for (int l = 0; l < 4; ++l) {
            total += sums[k][l];
            top = std::max({top, highs[k][l], -lows[k][l]});
        }
    sum += total;
    peak = top;
}

// Builds a result that has only `error` set, so `ok` stays false.
TrackAnalysis Failed(std::string why) {
    TrackAnalysis r;
    r.error = std::move(why);
    return r;
}

}  // namespace

// 0 when the profile found nothing audible; clamped at zero so that a fade start past the duration
// cannot give a negative outro.
double TrackAnalysis::OutroSeconds() const {
    if (!silence.audible) return 0;
    return std::max(0.0, duration - silence.fadeStart);
}

TrackAnalysis AnalyseTrack(const std::string& path, const std::atomic<bool>* cancel) {
    // mpg123_init runs once per process even when several threads call this at once.
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });

    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, DecoderDeleter> mh(mpg123_new(nullptr, &err));
    if (!mh) return Failed("the decoder could not be started");
    // QUIET keeps library messages off stderr; GAPLESS trims encoder delay and padding where the
    // file declares them, so the duration and edge silence cover only real audio.
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    mpg123_param(mh.get(), MPG123_RESYNC_LIMIT, -1, 0);
    // Float output at the file's own rate and channel count: nothing is converted but the format.
    mpg123_format_none(mh.get());
    // Every standard MPEG rate is offered with float encoding only, so the decoder keeps the
    // file's own rate and channel layout and converts just the sample format.
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(mh.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(mh.get(), path.c_str()) != MPG123_OK) return Failed("the file cannot be opened");

    long rate = 0;
    int channels = 0, encoding = 0;
    // The format of the first decodable frame; a missing stream or a bogus rate or channel count
    // ends the analysis here.
    if (mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1)
        return Failed("no MPEG audio found");
    // The format stays as found; a stream that changes it midway is measured in its first form.
    mpg123_format_none(mh.get());
    mpg123_format(mh.get(), rate, channels, MPG123_ENC_FLOAT_32);

    if (channels > 2) return Failed("more than two channels");
    // A mono file plays on both speakers, so the meter counts it as loud as the same sound in stereo.
    LoudnessMeter meter(int(rate), channels);

    TrackAnalysis r;
    r.sampleRate = int(rate);
    r.channels = channels;
    LevelProfile profile;
    // blockSamples counts interleaved samples: a block of N frames is 2N samples in stereo.
    const size_t blockFrames = size_t(LevelProfile::BlockFrames(int(rate)));
    const size_t blockSamples = blockFrames * size_t(channels);
    double blockSum = 0;
    size_t blockFill = 0;  // samples of the current block so far
    int64_t frames = 0;
    float peak = 0;

    std::vector<unsigned char> buffer(size_t(64) * 1024);
    for (;;) {
        // A relaxed load is enough because only the flag's value is used. A fresh result is
        // returned, so nothing measured so far leaks out.
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            TrackAnalysis c;
            c.cancelled = true;
            c.error = "cancelled";
            return c;
        }
        size_t bytes = 0;
        const int rc = mpg123_read(mh.get(), buffer.data(), buffer.size(), &bytes);
        const size_t samples = bytes / sizeof(float);
        if (samples > 0) {
            const float* s = reinterpret_cast<const float*>(buffer.data());
            // A trailing partial frame is dropped, so the meter and the frame count see whole
            // frames only: 7 stereo samples give a count of 6, that is 3 frames.
            const size_t count = samples - samples % size_t(channels);
            meter.AddFrames(s, count / size_t(channels));
            frames += int64_t(count / size_t(channels));
            for (size_t i = 0; i < count;) {
                // A chunk may end mid-block, and blockFill carries over to the next read. With
                // blockSamples 4800, blockFill 4000 and count 2000, the first take of 800 closes a
                // block and the next take of 1200 starts the following one.
                const size_t take = std::min(count - i, blockSamples - blockFill);
                float sum = 0;
                SquaresAndPeak(s + i, take, sum, peak);
                blockSum += sum;
                blockFill += take;
                i += take;
                if (blockFill == blockSamples) {
                    // The block value is the mean square over all samples of all channels.
                    profile.AddBlock(float(blockSum / double(blockSamples)));
                    blockSum = 0;
                    blockFill = 0;
                }
            }
        }
        // Samples delivered together with DONE were already counted above, before the loop breaks.
        if (rc == MPG123_DONE) break;
        if (rc == MPG123_NEW_FORMAT) continue;
        if (rc != MPG123_OK) break;  // damaged beyond repair from here: measure what decoded
    }
    // The last partial block is averaged over its own fill, so a short tail is not diluted toward
    // silence.
    if (blockFill > 0) profile.AddBlock(float(blockSum / double(blockFill)));
    // Opening and reading the format succeeded, but not one frame decoded.
    if (frames == 0) return Failed("no MPEG audio found");

    r.duration = double(frames) / double(rate);
    r.peak = peak;
    const double loudness = meter.IntegratedLoudness();
    r.loudness = loudness;
    profile.SetDuration(r.duration);
    r.silence = profile.Measure(loudness);
    r.ok = true;
    return r;
}

}  // namespace zv::analysis
