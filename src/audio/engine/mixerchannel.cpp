#include "audio/engine/mixerchannel.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace zv::audio {

namespace {
// The converter used for pitch and rate changes: linear interpolation by default (it keeps two
// decks at pitch within twice the cost of decoding); ZELVARON_RESAMPLER=fastest|medium picks
// libsamplerate's band-limited sinc converters instead, at several times the cost.
int ConverterType() {
    const char* e = std::getenv("ZELVARON_RESAMPLER");
    if (e && std::strcmp(e, "fastest") == 0) return SRC_SINC_FASTEST;
    if (e && std::strcmp(e, "medium") == 0) return SRC_SINC_MEDIUM_QUALITY;
    return SRC_LINEAR;
}
// About 2.7 s at 48 kHz: more than the one second the decoder keeps ahead of what is heard.
constexpr size_t kRingFrames = 131072;
}  // namespace

MixerChannel::MixerChannel() : ring_(kRingFrames), scratch_(size_t(kBlockFrames) * 2) {
    int err = 0;
    src_ = src_new(ConverterType(), 2, &err);
}

MixerChannel::~MixerChannel() {
    if (src_) src_delete(src_);
}

void MixerChannel::SetPitch(int pitch) {
    pitch_.store(std::clamp(pitch, 250, 4000), std::memory_order_relaxed);
}

void MixerChannel::SetGains(float left, float right) {
    targetL_.store(left, std::memory_order_relaxed);
    targetR_.store(right, std::memory_order_relaxed);
}

void MixerChannel::Hold() {
    while (busy_.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
}

void MixerChannel::Release() {
    busy_.store(false, std::memory_order_release);
}

void MixerChannel::Reset(int64_t position, int fileRate) {
    ring_.Clear();
    if (src_) src_reset(src_);
    resampling_ = false;
    sounding_ = false;
    fileRate_.store(fileRate > 0 ? fileRate : 44100, std::memory_order_relaxed);
    consumed_.store(0, std::memory_order_release);
    base_.store(position, std::memory_order_release);
}

bool MixerChannel::Fed(int frames, int deviceRate) const {
    if (!Playing() || DecoderDone()) return true;
    const double need = double(frames) * FileRate() / deviceRate * Pitch() / 1000.0 + 64;
    return double(ring_.ReadableFrames()) >= need;
}

int MixerChannel::Produce(float* dst, int frames, int deviceRate) {
    const int pitch = pitch_.load(std::memory_order_relaxed);
    const int fileRate = fileRate_.load(std::memory_order_relaxed);
    int made = 0;
    int64_t used = 0;
    if (!resampling_ && pitch == 1000 && fileRate == deviceRate) {
        // Same rate, normal speed: straight from the ring.
        while (made < frames) {
            size_t n = 0;
            const float* src = ring_.ReadableRegion(n);
            n = std::min<size_t>(n, size_t(frames - made));
            if (n == 0) break;
            std::memcpy(dst + made * 2, src, n * 2 * sizeof(float));
            ring_.Consume(n);
            made += int(n);
            used += int64_t(n);
        }
    } else if (src_) {
        resampling_ = true;
        const double ratio = double(deviceRate) / fileRate * 1000.0 / pitch;
        for (int pass = 0; pass < 16 && made < frames; ++pass) {
            size_t n = 0;
            const float* src = ring_.ReadableRegion(n);
            // Only what this buffer needs: the converter would otherwise swallow seconds of input
            // and the heard position would run ahead of the sound.
            n = std::min<size_t>(n, size_t(std::ceil((frames - made) / ratio)) + 4);
            SRC_DATA d{};
            d.data_in = src;
            d.input_frames = long(n);
            d.data_out = dst + made * 2;
            d.output_frames = frames - made;
            d.src_ratio = ratio;
            d.end_of_input = 0;
            if (src_process(src_, &d) != 0) break;
            ring_.Consume(size_t(d.input_frames_used));
            used += d.input_frames_used;
            made += int(d.output_frames_gen);
            if (n == 0 || (d.input_frames_used == 0 && d.output_frames_gen == 0)) break;
        }
    }
    if (made < frames) {
        std::memset(dst + made * 2, 0, size_t(frames - made) * 2 * sizeof(float));
        if (!DecoderDone()) underrun_.fetch_add(uint64_t(frames - made), std::memory_order_relaxed);
    }
    consumed_.fetch_add(used, std::memory_order_release);
    return made;
}

void MixerChannel::RenderAdd(float* out, int frames, int deviceRate) {
    if (!Playing()) {
        sounding_ = false;
        return;
    }
    const bool mono = mono_.load(std::memory_order_relaxed);
    const float tl = targetL_.load(std::memory_order_relaxed);
    const float tr = targetR_.load(std::memory_order_relaxed);
    if (!sounding_) {
        gainL_ = tl;
        gainR_ = tr;
    }
    const bool direct = !resampling_ && pitch_.load(std::memory_order_relaxed) == 1000 &&
                        fileRate_.load(std::memory_order_relaxed) == deviceRate;
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, kBlockFrames);
        // Normal speed at the device's rate: straight from the ring when it holds the block in one
        // piece; otherwise through the scratch buffer.
        const float* src = nullptr;
        size_t avail = 0;
        if (direct) {
            const float* region = ring_.ReadableRegion(avail);
            if (avail >= size_t(n)) src = region;
        }
        if (!src) {
            if (Produce(scratch_.data(), n, deviceRate) > 0) sounding_ = true;
            src = scratch_.data();
        } else {
            sounding_ = true;
        }
        // Gains glide to their targets over the block, so volume moves never click.
        const float dl = (tl - gainL_) / float(n);
        const float dr = (tr - gainR_) / float(n);
        float* o = out + done * 2;
        if (dl == 0.0f && dr == 0.0f && !mono) {
            for (int i = 0; i < n; ++i) {
                o[2 * i] += src[2 * i] * tl;
                o[2 * i + 1] += src[2 * i + 1] * tr;
            }
        } else {
            float gl = gainL_, gr = gainR_;
            for (int i = 0; i < n; ++i) {
                float l = src[2 * i], r = src[2 * i + 1];
                if (mono) l = r = 0.5f * (l + r);
                gl += dl;
                gr += dr;
                o[2 * i] += l * gl;
                o[2 * i + 1] += r * gr;
            }
        }
        if (src != scratch_.data()) {
            ring_.Consume(size_t(n));
            consumed_.fetch_add(n, std::memory_order_release);
        }
        gainL_ = tl;
        gainR_ = tr;
        done += n;
    }
}

}  // namespace zv::audio
