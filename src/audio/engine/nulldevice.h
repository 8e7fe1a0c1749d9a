// NullDevice: the output that plays when there is no sound card. It takes audio on a clock of its
// own: real time by default, ZELVARON_NULL_SPEED times faster (0 or "max": as fast as the decoders
// go), or stepped by hand (tests). It never runs ahead of the decoders: before each buffer it waits
// (at most 200 ms) until every playing player has enough audio queued, so nothing underruns.
// While no player plays, its clock stands still and its thread sleeps until one starts. As fast
// as it goes, once every playing player has handed out all of its track, the clock moves on
// without rendering the silence (their run-outs end at once, and nothing spins).
// Threads: the clock thread runs the mixer; SetManualClock(), Step(), SetTap(), SetSpeed() from any
// one controlling thread (tests, user-interface thread); FramesPlayed() from any thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/engine/outputdevice.h"

namespace zv::audio {

class NullDevice : public OutputDevice {
  public:
    static constexpr int kRate = 44100;
    static constexpr int kBufferFrames = 256;

    NullDevice();
    ~NullDevice() override;

    uint64_t FramesPlayed() const override { return frames_.load(); }
    bool IsNull() const override { return true; }

    // speed 1 = real time; 0 = as fast as it goes.
    void SetSpeed(double speed);
    double Speed() const;
    // Stops (true) or restarts (false) the clock thread's own ticking.
    void SetManualClock(bool manual);
    // Hand clock: plays frames frames now (in device buffers), each after waiting for the decoders.
    void Step(int frames);
    // false: the clock does not wait for the decoders, like a sound card (underruns can happen).
    void SetWaitForDecoders(bool wait) { waitForDecoders_ = wait; }
    // Sees every buffer handed to the device (interleaved stereo); called on the clock's thread.
    void SetTap(std::function<void(const float*, int)> tap);
    // Times the clock's thread went to sleep because no player played (tests).
    uint64_t IdleSleeps() const { return idleSleeps_.load(); }
    // Quarter seconds the clock moved on without rendering (tests).
    uint64_t SkippedSilences() const { return skipped_.load(); }

  private:
    void Run();
    void PlayBuffer();

    std::thread thread_;
    std::mutex mutex_;  // guards the clock state, the tap and PlayBuffer (never the mixer's own work)
    std::condition_variable cv_;
    bool quit_ = false;
    bool manual_ = false;
    double speed_ = 1.0;
    std::function<void(const float*, int)> tap_;
    std::vector<float> buffer_;
    std::atomic<uint64_t> frames_{0};
    std::atomic<bool> waitForDecoders_{true};
    std::atomic<uint64_t> idleSleeps_{0};
    std::atomic<uint64_t> skipped_{0};
};

}  // namespace zv::audio
