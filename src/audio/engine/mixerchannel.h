// MixerChannel: one player's stream as the mixer sees it: the decoded-audio ring, the pitch
// converter (see PitchConverter), volume, balance and mono mixing.
// Threads:
//   - the player's decoder thread writes the ring, sets the file rate and the decoder-done flag,
//     and drops queued audio with Hold()/Reset()/Release();
//   - the user-interface thread sets pitch, gains and mono (atomics, any time);
//   - the mixer (device thread) calls TryEnter()/RenderAdd()/Leave() and Fed(); it never waits:
//     while the decoder thread holds the channel, the mixer skips it for that buffer.
//   - HeardFrames(), Playing(), UnderrunFrames() may be read from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "audio/engine/audioring.h"
#include "audio/engine/pitchconverter.h"
#include "audio/engine/wakeup.h"

namespace zv::audio {

// The gains are handed to the device thread as atomics: they must never take a lock there.
static_assert(std::atomic<float>::is_always_lock_free && std::atomic<int64_t>::is_always_lock_free);

class MixerChannel {
  public:
    // Largest block rendered in one pass; longer device buffers are done in several passes.
    static constexpr int kBlockFrames = 1024;

    // The converter named by the environment (see PitchConverter::FromEnvironment).
    MixerChannel();
    explicit MixerChannel(PitchConverter::Kind converter);
    ~MixerChannel();
    MixerChannel(const MixerChannel&) = delete;
    MixerChannel& operator=(const MixerChannel&) = delete;

    AudioRing& Ring() { return ring_; }

    // --- any thread
    void SetPitch(int pitch);  // 1000 = normal speed
    int Pitch() const { return pitch_.load(std::memory_order_relaxed); }
    void SetGains(float left, float right);
    void SetMono(bool mono) { mono_.store(mono, std::memory_order_relaxed); }
    // A start also wakes a device that sleeps while nothing plays (see Started()).
    void SetPlaying(bool playing) {
        playing_.store(playing, std::memory_order_release);
        if (playing) Started().Post();
    }
    // Posted whenever any channel starts playing (the null device sleeps on it while all are
    // silent).
    static Wakeup& Started();
    bool Playing() const { return playing_.load(std::memory_order_acquire); }
    void SetDecoderDone(bool done) { decoderDone_.store(done, std::memory_order_release); }
    bool DecoderDone() const { return decoderDone_.load(std::memory_order_acquire); }
    // Position, in file frames, of the audio handed to the device last.
    int64_t HeardFrames() const {
        return base_.load(std::memory_order_acquire) + consumed_.load(std::memory_order_acquire);
    }
    uint64_t UnderrunFrames() const { return underrun_.load(std::memory_order_relaxed); }
    // Everything of the track has been handed to the device: what comes now is only silence.
    bool Drained() const { return drained_.load(std::memory_order_relaxed); }
    int FileRate() const { return fileRate_.load(std::memory_order_relaxed); }

    // --- decoder thread
    // The decoder thread sleeps on this; it is posted for commands and, once WantWake() was
    // called, by the mixer when it has taken enough from the ring for the decoder to refill:
    // so the decoder keeps up with a device that takes audio faster than real time.
    Wakeup& DecoderWakeup() { return decoderWake_; }
    void WantWake() { hungry_.store(true, std::memory_order_seq_cst); }
    // Room in the ring at which the mixer wakes a decoder that asked for it.
    static constexpr size_t kWakeFrames = 16384;
    void Hold();     // waits (briefly) until the mixer is out of this channel and keeps it out
    void Release();  // lets the mixer in again
    // While held: drops the queued audio, restarts the converter and sets the position of the
    // next frame written to the ring.
    void Reset(int64_t position, int fileRate);

    // --- mixer thread
    bool TryEnter() { return !busy_.exchange(true, std::memory_order_acquire); }
    void Leave() { busy_.store(false, std::memory_order_release); }
    // Adds frames stereo frames at deviceRate to out (interleaved), when playing.
    void RenderAdd(float* out, int frames, int deviceRate);
    // True when the ring holds enough for frames device frames, or nothing more will come.
    bool Fed(int frames, int deviceRate) const;

  private:
    int Produce(float* dst, int frames, int deviceRate);

    AudioRing ring_;
    PitchConverter converter_;
    bool resampling_ = false;            // mixer thread: the converter is in use since the last Reset()
    float gainL_ = 1.0f, gainR_ = 1.0f;  // mixer thread: gains reached by the last block
    // Mixer thread: audio has come from the ring since the channel started playing or was reset.
    // Until then gains are taken as they are, not glided to: a start is never a fade from the
    // previous levels.
    bool sounding_ = false;
    std::vector<float> scratch_;
    Wakeup decoderWake_;
    std::atomic<bool> hungry_{false};
    std::atomic<bool> drained_{
        false};  // set by the mixer, cleared by Reset()  // the decoder sleeps waiting for room in the ring
    std::atomic<bool> busy_{false};
    std::atomic<bool> playing_{false};
    std::atomic<bool> decoderDone_{false};
    std::atomic<bool> mono_{false};
    std::atomic<int> pitch_{1000};
    std::atomic<int> fileRate_{44100};
    std::atomic<float> targetL_{1.0f}, targetR_{1.0f};
    std::atomic<int64_t> base_{0};
    std::atomic<int64_t> consumed_{0};
    std::atomic<uint64_t> underrun_{0};
};

}  // namespace zv::audio
