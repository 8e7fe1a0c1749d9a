// AudioRing: a preallocated lock-free ring of interleaved stereo float frames between one
// producer (a player's decoder thread) and one consumer (the mixer, inside the device callback).
// Threads: Write()/WritableFrames() only from the producer; ReadableRegion()/Consume() only from
// the consumer. Clear() moves the read position to the write position and must only be called
// while the consumer is kept out (the mixer channel's busy flag is held, see MixerChannel).
// Memory orders: each side owns one counter and stores it with release after touching the
// samples; it reads the other side's counter with acquire before touching them. So the consumer
// sees every sample the producer wrote before it moved write_, and the producer never overwrites
// a frame before the consumer has moved read_ past it. A side reads its own counter relaxed: only
// it writes that counter.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zv::audio {

class AudioRing {
  public:
    static constexpr int kChannels = 2;

    // capacityFrames is rounded up to a power of two; all memory is taken here.
    explicit AudioRing(size_t capacityFrames) {
        size_t c = 1;
        while (c < capacityFrames) c <<= 1;
        capacity_ = c;
        data_.assign(c * kChannels, 0.0f);
    }

    size_t Capacity() const { return capacity_; }
    size_t ReadableFrames() const {
        return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
    }
    size_t WritableFrames() const { return capacity_ - ReadableFrames(); }

    // Producer: copies up to frames frames; returns how many were taken.
    size_t Write(const float* src, size_t frames) {
        const uint64_t w = write_.load(std::memory_order_relaxed);
        const uint64_t r = read_.load(std::memory_order_acquire);
        frames = std::min<size_t>(frames, capacity_ - (w - r));
        size_t done = 0;
        while (done < frames) {
            const size_t pos = (w + done) & (capacity_ - 1);
            const size_t n = std::min(frames - done, capacity_ - pos);
            std::memcpy(&data_[pos * kChannels], src + done * kChannels, n * kChannels * sizeof(float));
            done += n;
        }
        write_.store(w + frames, std::memory_order_release);
        return frames;
    }

    // Consumer: the longest contiguous run of readable frames (it may be shorter than
    // ReadableFrames() where the ring wraps).
    const float* ReadableRegion(size_t& frames) const {
        const uint64_t r = read_.load(std::memory_order_relaxed);
        const uint64_t w = write_.load(std::memory_order_acquire);
        const size_t pos = r & (capacity_ - 1);
        frames = std::min<size_t>(w - r, capacity_ - pos);
        return &data_[pos * kChannels];
    }
    void Consume(size_t frames) {
        read_.store(read_.load(std::memory_order_relaxed) + frames, std::memory_order_release);
    }

    // Drops everything queued (consumer kept out by the caller).
    void Clear() { read_.store(write_.load(std::memory_order_acquire), std::memory_order_release); }

  private:
    size_t capacity_ = 0;
    std::vector<float> data_;
    alignas(64) std::atomic<uint64_t> write_{0};
    alignas(64) std::atomic<uint64_t> read_{0};
};

}  // namespace zv::audio
