#include "analysis/trackanalyser.h"

#include <ebur128.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace zv::analysis {

namespace {

struct DecoderDeleter {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};
struct MeterDeleter {
    void operator()(ebur128_state* s) const { ebur128_destroy(&s); }
};

TrackAnalysis Failed(std::string why) {
    TrackAnalysis r;
    r.error = std::move(why);
    return r;
}

}  // namespace

double TrackAnalysis::OutroSeconds() const {
    if (!silence.audible) return 0;
    return std::max(0.0, duration - silence.fadeStart);
}

TrackAnalysis AnalyseTrack(const std::string& path, const std::atomic<bool>* cancel) {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });

    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, DecoderDeleter> mh(mpg123_new(nullptr, &err));
    if (!mh) return Failed("the decoder could not be started");
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    mpg123_param(mh.get(), MPG123_RESYNC_LIMIT, -1, 0);
    // Float output at the file's own rate and channel count: nothing is converted but the format.
    mpg123_format_none(mh.get());
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(mh.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(mh.get(), path.c_str()) != MPG123_OK) return Failed("the file cannot be opened");

    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1)
        return Failed("no MPEG audio found");
    // The format stays as found; a stream that changes it midway is measured in its first form.
    mpg123_format_none(mh.get());
    mpg123_format(mh.get(), rate, channels, MPG123_ENC_FLOAT_32);

    std::unique_ptr<ebur128_state, MeterDeleter> meter(
        ebur128_init(unsigned(channels), (unsigned long)rate, EBUR128_MODE_I));
    if (!meter) return Failed("the loudness meter could not be started");
    // A mono file plays on both speakers, so it counts as loud as the same sound in stereo.
    if (channels == 1) ebur128_set_channel(meter.get(), 0, EBUR128_DUAL_MONO);

    TrackAnalysis r;
    r.sampleRate = int(rate);
    r.channels = channels;
    LevelProfile profile;
    const size_t blockFrames = size_t(LevelProfile::BlockFrames(int(rate)));
    const size_t blockSamples = blockFrames * size_t(channels);
    double blockSum = 0;
    size_t blockFill = 0;  // samples of the current block so far
    int64_t frames = 0;
    float peak = 0;

    std::vector<unsigned char> buffer(size_t(64) * 1024);
    for (;;) {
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
            const size_t count = samples - samples % size_t(channels);
            ebur128_add_frames_float(meter.get(), s, count / size_t(channels));
            frames += int64_t(count / size_t(channels));
            for (size_t i = 0; i < count;) {
                const size_t take = std::min(count - i, blockSamples - blockFill);
                float sum = 0, top = peak;
                for (size_t k = 0; k < take; ++k) {
                    const float v = s[i + k];
                    sum += v * v;
                    top = std::max(top, std::fabs(v));
                }
                peak = top;
                blockSum += sum;
                blockFill += take;
                i += take;
                if (blockFill == blockSamples) {
                    profile.AddBlock(float(blockSum / double(blockSamples)));
                    blockSum = 0;
                    blockFill = 0;
                }
            }
        }
        if (rc == MPG123_DONE) break;
        if (rc == MPG123_NEW_FORMAT) continue;
        if (rc != MPG123_OK) break;  // damaged beyond repair from here: measure what decoded
    }
    if (blockFill > 0) profile.AddBlock(float(blockSum / double(blockFill)));
    if (frames == 0) return Failed("no MPEG audio found");

    r.duration = double(frames) / double(rate);
    r.peak = peak;
    double loudness = -std::numeric_limits<double>::infinity();
    if (ebur128_loudness_global(meter.get(), &loudness) != EBUR128_SUCCESS)
        loudness = -std::numeric_limits<double>::infinity();
    // libebur128 reports silence as -HUGE_VAL; anything that low is silence.
    if (!std::isfinite(loudness) || loudness < -200) loudness = -std::numeric_limits<double>::infinity();
    r.loudness = loudness;
    profile.SetDuration(r.duration);
    r.silence = profile.Measure(loudness);
    r.ok = true;
    return r;
}

}  // namespace zv::analysis
