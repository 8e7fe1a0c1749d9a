#include "audio/engine/pitchconverter.h"

#include <samplerate.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zv::audio {

namespace {
// A new ratio is reached over this many output frames (about 46 ms): a pitch slider moved in
// steps sounds as a glide.
constexpr size_t kSlewFrames = 2048;
// The band-limited converter takes all the input it is given: it is fed in small pieces, so it
// never holds more than it needs and the position heard stays close to what it took.
constexpr size_t kFeedFrames = 128;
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
    if (soxr_) soxr_clear(soxr_);
    if (src_) src_reset(src_);
    ratio_ = 0;
    flushed_ = false;
    taken_ = reported_ = 0;
    played_ = 0;
}

int PitchConverter::Process(AudioRing& ring, float* dst, int frames, double ratio, bool end, int64_t& used) {
    ratio = std::clamp(ratio, 1.0 / 256, kMaxRatio);
    if (soxr_) return ProcessSoxr(ring, dst, frames, ratio, end, used);
    if (src_) return ProcessLinear(ring, dst, frames, ratio, end, used);
    return 0;
}

int PitchConverter::ProcessSoxr(AudioRing& ring, float* dst, int frames, double ratio, bool end,
                                int64_t& heard) {
    if (ratio != ratio_) {
        // The first ratio after a reset is taken at once; later ones are glided to.
        soxr_set_io_ratio(soxr_, ratio, ratio_ == 0 ? 0 : kSlewFrames);
        ratio_ = ratio;
    }
    int made = 0;
    for (int pass = 0; pass < 256 && made < frames; ++pass) {
        size_t n = 0;
        const float* src = ring.ReadableRegion(n);
        size_t taken = 0, out = 0;
        if (n == 0) {
            if (!end || flushed_) break;
            // The end of the track: what the converter still holds comes out, then nothing.
            soxr_process(soxr_, nullptr, 0, nullptr, dst + size_t(made) * 2, size_t(frames - made), &out);
            made += int(out);
            if (out == 0) flushed_ = true;
            continue;
        }
        n = std::min(n, kFeedFrames);
        soxr_process(soxr_, src, n, &taken, dst + size_t(made) * 2, size_t(frames - made), &out);
        ring.Consume(taken);
        taken_ += int64_t(taken);
        made += int(out);
        if (taken == 0 && out == 0) break;
    }
    // What is heard is what the output stands for, not what the converter has taken in.
    played_ += made * ratio;
    const auto now = int64_t(std::clamp(played_ - soxr_delay(soxr_) * ratio, 0.0, double(taken_)));
    if (now > reported_) {
        heard += now - reported_;
        reported_ = now;
    }
    if (flushed_ && taken_ > reported_) {
        heard += taken_ - reported_;
        reported_ = taken_;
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
