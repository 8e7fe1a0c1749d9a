// FirstSoundTap: when the null device first hands out a sound after being armed, as a time on the
// steady clock; the latency figures (Play to first sample) are taken from it. Armed and read on
// the bench's thread; the device's clock thread marks the moment.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace zv::audio {
class NullDevice;
}

namespace zv::bench {

class FirstSoundTap {
  public:
    using Clock = std::chrono::steady_clock;

    // Sees every buffer `device` hands out for as long as it lives.
    explicit FirstSoundTap(zv::audio::NullDevice& device);
    ~FirstSoundTap();
    FirstSoundTap(const FirstSoundTap&) = delete;
    FirstSoundTap& operator=(const FirstSoundTap&) = delete;

    // From now on, the first sample louder than -80 dB of full scale marks the moment.
    void Arm();
    bool Heard() const { return heardAt_.load() != 0; }
    // Milliseconds from `start` to the moment heard (call when Heard()).
    double MillisecondsSince(Clock::time_point start) const;

  private:
    zv::audio::NullDevice& device_;
    std::atomic<bool> armed_{false};
    std::atomic<int64_t> heardAt_{0};
};

}  // namespace zv::bench
