#include "audio/engine/pitchconverter.h"

#include <samplerate.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zv::audio {

namespace {
// The band-limited converter takes all the input it is given: it is fed in small pieces, so it
// never holds more than it needs and the position heard stays close to what it took.
constexpr size_t kFeedFrames = 128;
// Input it is given beyond what the output asked for stands for: enough for its own look-ahead.
constexpr double kAhead = 1024;
// Silence fed at a reset: longer than the converter's filter at any ratio, so nothing of the
// audio before the reset sounds into the audio after it.
constexpr size_t kResetSilence = 2048;
const float kSilence[kFeedFrames * 2] = {};
// Each buffer moves the ratio this part of the way to a new one: a pitch slider moved in steps
// sounds as a glide of about a tenth of a second.
constexpr double kGlide = 0.25;
}  // namespace

PitchConverter::Kind PitchConverter::FromEnvironment() {
    const char* e = std::getenv("ZELVARON_RESAMPLER");
    return e && std::strcmp(e, "linear") == 0 ? Kind::Linear : Kind::BandLimited;
}

PitchConverter::PitchConverter(Kind kind) : kind_(kind) {
    if (kind_ == Kind::BandLimited) {
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, SOXR_VR);
        soxr_error_t error = nullptr;
        soxr_ = soxr_create(kMaxRatio, 1, 2, &error, nullptr, &quality, nullptr);
        if (error) soxr_ = nullptr;
        // Over every ratio, up and down (on silence), so that the converter has taken all the
        // memory it will ever need before the mixer uses it.
        if (soxr_) {
            std::vector<float> out(size_t(1024) * 2);
            for (int step = 0; step < 96; ++step) {
                ratio_ = std::min(std::pow(1.1, step < 48 ? step - 23 : 72 - step), kMaxRatio);
                soxr_set_io_ratio(soxr_, ratio_, 0);
                size_t taken = 0;
                for (int made = 0, pass = 0; made < 1024 && pass < 1024; ++pass)
                    made += FeedSoxr(nullptr, kFeedFrames, out.data(), 1024 - made, taken);
            }
        }
    } else {
        int error = 0;
        src_ = src_new(SRC_LINEAR, 2, &error);
    }
}

PitchConverter::~PitchConverter() {
    if (soxr_) soxr_delete(soxr_);
    if (src_) src_delete(src_);
}

void PitchConverter::Reset() {
    if (src_) src_reset(src_);
    ratio_ = 0;
    flushed_ = false;
    silence_ = soxr_ ? kResetSilence : 0;
    skipUntil_ = fed_ + double(silence_);
    taken_ = reported_ = 0;
}

int PitchConverter::Process(AudioRing& ring, float* dst, int frames, double ratio, bool end, int64_t& used) {
    ratio = std::clamp(ratio, 1.0 / 256, kMaxRatio);
    if (soxr_) return ProcessSoxr(ring, dst, frames, ratio, end, used);
    if (src_) return ProcessLinear(ring, dst, frames, ratio, end, used);
    return 0;
}

int PitchConverter::FeedSoxr(const float* src, size_t n, float* dst, int frames, size_t& taken) {
    size_t out = 0;
    taken = 0;
    soxr_process(soxr_, src ? src : kSilence, n, &taken, dst, size_t(frames), &out);
    fed_ += double(taken);
    const double start = made_;
    made_ += double(out) * ratio_;
    if (start >= skipUntil_ || out == 0) return int(out);
    // Some or all of this output stands for input from before the reset.
    const auto drop = std::min(out, size_t(std::ceil((skipUntil_ - start) / ratio_)));
    std::memmove(dst, dst + drop * 2, (out - drop) * 2 * sizeof(float));
    return int(out - drop);
}

int PitchConverter::ProcessSoxr(AudioRing& ring, float* dst, int frames, double ratio, bool end,
                                int64_t& heard) {
    if (ratio_ == 0 || std::fabs(ratio - ratio_) < 1e-6 * ratio)
        ratio_ = ratio;
    else
        ratio_ += (ratio - ratio_) * kGlide;
    soxr_set_io_ratio(soxr_, ratio_, 0);
    // Where the audio after the reset ends, when nothing more comes.
    const double endAt = skipUntil_ + double(taken_) + (end ? double(ring.ReadableFrames()) : 1e18);
    int made = 0;
    bool starved = false;  // the last pass made nothing: the converter needs more before it can
    for (int pass = 0; pass < 1024 && made < frames && !flushed_; ++pass) {
        // It takes whatever it is given: only what this buffer needs, so what it holds stays small.
        const bool feed = starved || fed_ - made_ < (frames - made) * ratio_ + kAhead;
        size_t n = 0;
        const float* src = ring.ReadableRegion(n);
        size_t taken = 0;
        const double madeBefore = made_;
        float* to = dst + size_t(made) * 2;
        if (silence_ > 0) {
            made += FeedSoxr(nullptr, feed ? std::min(silence_, kFeedFrames) : 0, to, frames - made, taken);
            silence_ -= taken;
        } else if (n > 0) {
            made += FeedSoxr(src, feed ? std::min(n, kFeedFrames) : 0, to, frames - made, taken);
            ring.Consume(taken);
            taken_ += int64_t(taken);
        } else if (end) {
            // The end of the track: silence pushes out what the converter holds, up to the
            // track's last frame.
            const int got = FeedSoxr(nullptr, feed ? kFeedFrames : 0, to, frames - made, taken);
            if (made_ >= endAt) {
                made += std::clamp(int(std::ceil((endAt - madeBefore) / ratio_)), 0, got);
                flushed_ = true;
                break;
            }
            made += got;
        } else if (!feed) {
            made += FeedSoxr(src, 0, to, frames - made, taken);
        } else {
            break;  // nothing more to give it for now
        }
        if (made_ == madeBefore) {
            if (starved && taken == 0) break;
            starved = true;
        } else {
            starved = false;
        }
    }
    // What is heard is what the output stands for, not what the converter has taken in.
    const auto now = int64_t(std::clamp(made_ - skipUntil_, 0.0, double(taken_)));
    const int64_t upTo = flushed_ ? taken_ : now;
    if (upTo > reported_) {
        heard += upTo - reported_;
        reported_ = upTo;
    }
    return made;
}

int PitchConverter::ProcessLinear(AudioRing& ring, float* dst, int frames, double ratio, bool end,
                                  int64_t& used) {
    int made = 0;
    for (int pass = 0; pass < 16 && made < frames; ++pass) {
        size_t n = 0;
        const float* src = ring.ReadableRegion(n);
        if (n == 0 && (!end || flushed_)) break;
        // Only what this buffer needs: the converter would otherwise swallow seconds of input
        // and the heard position would run ahead of the sound.
        n = std::min<size_t>(n, size_t(std::ceil((frames - made) * ratio)) + 4);
        SRC_DATA d{};
        d.data_in = src;
        d.input_frames = long(n);
        d.data_out = dst + size_t(made) * 2;
        d.output_frames = frames - made;
        d.src_ratio = 1.0 / ratio;
        d.end_of_input = n == 0 ? 1 : 0;
        if (src_process(src_, &d) != 0) break;
        ring.Consume(size_t(d.input_frames_used));
        used += d.input_frames_used;
        made += int(d.output_frames_gen);
        if (n == 0) {
            if (d.output_frames_gen == 0) flushed_ = true;
            continue;
        }
        if (d.input_frames_used == 0 && d.output_frames_gen == 0) break;
    }
    return made;
}

}  // namespace zv::audio
