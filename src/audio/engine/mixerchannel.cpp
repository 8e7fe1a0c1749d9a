/*
 * Carries one player's decoded audio from the decoder thread to the mixer. The decoder fills the
 * ring. RenderAdd() takes blocks of up to kBlockFrames, either straight from the ring or through
 * Produce(), which copies or runs the pitch converter into scratch_. It then adds them to the
 * device buffer with gliding gains and optional mono. consumed_ plus base_ gives the heard
 * position. busy_ is shared by Hold()/Release() and TryEnter()/Leave(), so Reset() never runs
 * during a render.
 */
#include "audio/engine/mixerchannel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace zv::audio {

namespace {
// About 2.7 s at 48 kHz: more than the one second the decoder keeps ahead of what is heard.
constexpr size_t kRingFrames = 131072;
}  // namespace

MixerChannel::MixerChannel() : MixerChannel(PitchConverter::FromEnvironment()) {}

// The ring holds kRingFrames stereo frames; scratch_ holds one block of interleaved stereo floats.
MixerChannel::MixerChannel(PitchConverter::Kind converter)
    : ring_(kRingFrames), converter_(converter), scratch_(size_t(kBlockFrames) * 2) {}

MixerChannel::~MixerChannel() = default;

// A single function-local Wakeup shared by every channel.
Wakeup& MixerChannel::Started() {
    static Wakeup started;
    return started;
}

void MixerChannel::SetPitch(int pitch) {
    // 250..4000 is a quarter to four times normal speed, since 1000 is normal.
    pitch_.store(std::clamp(pitch, 250, 4000), std::memory_order_relaxed);
}

void MixerChannel::SetGains(float left, float right) {
    targetL_.store(left, std::memory_order_relaxed);
    targetR_.store(right, std::memory_order_relaxed);
}

// Spins on the flag that TryEnter() takes; the mixer itself never waits, it skips the channel.
void MixerChannel::Hold() {
    while (busy_.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
}

void MixerChannel::Release() {
    busy_.store(false, std::memory_order_release);
}

// consumed_ is zeroed before base_ is set, since HeardFrames() adds the two. A rate of 0 or less
// falls back to 44100.
void MixerChannel::Reset(int64_t position, int fileRate) {
    ring_.Clear();
    converter_.Reset();
    resampling_ = false;
    sounding_ = false;
    drained_.store(false, std::memory_order_relaxed);
    fileRate_.store(fileRate > 0 ? fileRate : 44100, std::memory_order_relaxed);
    consumed_.store(0, std::memory_order_release);
    base_.store(position, std::memory_order_release);
}

bool MixerChannel::Fed(int frames, int deviceRate) const {
    if (!Playing() || DecoderDone()) return true;
    // The band-limited converter may take up to a few of its own blocks ahead of what it makes.
    const double need = double(frames) * FileRate() / deviceRate * Pitch() / 1000.0 + 4096;
    return double(ring_.ReadableFrames()) >= need;
}

int MixerChannel::Produce(float* dst, int frames, int deviceRate) {
    const int pitch = pitch_.load(std::memory_order_relaxed);
    const int fileRate = fileRate_.load(std::memory_order_relaxed);
    // Read first: when the decoder was done before, whatever is missing below will never come.
    const bool done = DecoderDone();
    int made = 0;
    int64_t used = 0;
    // Once resampling_ is set, the converter path stays in use even if pitch and rate match again,
    // until Reset() clears it.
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
    } else {
        resampling_ = true;
        // Example: 44100 to 48000 at pitch 1500 gives 0.91875 × 1.5 ≈ 1.378 file frames per device
        // frame.
        const double ratio = double(fileRate) / deviceRate * pitch / 1000.0;
        made = converter_.Process(ring_, dst, frames, ratio, done, used);
    }
    // The shortfall is filled with silence. It counts as underrun only while the decoder is not
    // done, and marks the channel drained only if the decoder was done before reading.
    if (made < frames) {
        std::memset(dst + made * 2, 0, size_t(frames - made) * 2 * sizeof(float));
        if (!DecoderDone()) underrun_.fetch_add(uint64_t(frames - made), std::memory_order_relaxed);
        if (done) drained_.store(true, std::memory_order_relaxed);
    }
    consumed_.fetch_add(used, std::memory_order_release);
    return made;
}

void MixerChannel::RenderAdd(float* out, int frames, int deviceRate) {
    // Clearing sounding_ makes the next start take its gains as they are.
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
            // The ring is read in place only when its contiguous region holds the whole block. A
            // wrapped ring goes through Produce(), which copies in pieces.
            if (avail >= size_t(n)) src = region;
        }
        if (!src) {
            // A block of pure silence does not count as sounding.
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
        // The in-place path consumes after mixing; Produce() has already consumed and counted its
        // own frames.
        if (src != scratch_.data()) {
            ring_.Consume(size_t(n));
            consumed_.fetch_add(n, std::memory_order_release);
        }
        gainL_ = tl;
        gainR_ = tr;
        done += n;
    }
    // Only a decoder that asked is woken, and only once there are at least kWakeFrames free.
    // exchange() posts once per request.
    if (hungry_.load(std::memory_order_seq_cst) && ring_.WritableFrames() >= kWakeFrames &&
        hungry_.exchange(false))
        decoderWake_.Post();
}

}  // namespace zv::audio
