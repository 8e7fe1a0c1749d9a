// PortAudioDevice: one PortAudio output stream on one sound card, shared by every player routed
// to it. Its callback does nothing but run the mixer; on a device that takes audio much faster
// than real time (an ALSA file PCM: nobody hears it live) it first waits for the decoders, as
// the null device does, so that what it records has no gaps.
// Threads: Open(), Alive(), destructor on the user-interface thread; the callback on PortAudio's
// audio thread.
#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "audio/engine/outputdevice.h"

namespace zv::audio {

class PortAudioDevice : public OutputDevice {
  public:
    static constexpr int kBufferFrames = 256;

    // Opens and starts the stream; on failure returns null and says why in error.
    static PortAudioDevice* Open(int paIndex, std::string& error);
    ~PortAudioDevice() override;

    uint64_t FramesPlayed() const override { return frames_.load(std::memory_order_relaxed); }
    uint64_t FramesHeard() const override;
    bool Alive() const override;
    int PaIndex() const { return paIndex_; }
    // Stops the stream as a card that went away would (tests of the watchdog).
    void AbortForTest();
    // The stream's callback: runs the mixer into out (device thread).
    void Render(float* out, unsigned long frames);

  private:
    PortAudioDevice(int paIndex, int rate) : OutputDevice(rate), paIndex_(paIndex) {}

    int paIndex_;
    void* stream_ = nullptr;
    uint64_t latencyFrames_ = 0;  // the stream's output latency
    std::atomic<uint64_t> frames_{0};
    // Device thread: whether the stream takes audio faster than real time, judged on windows of
    // a quarter of a second of audio.
    bool Unpaced(unsigned long frames);
    std::chrono::steady_clock::time_point windowStart_{};
    uint64_t windowFrames_ = 0;
    bool unpaced_ = false;
    // Watchdog state (user-interface thread): when the frame counter last moved.
    mutable uint64_t lastFrames_ = 0;
    mutable std::chrono::steady_clock::time_point lastMove_ = std::chrono::steady_clock::now();
};

}  // namespace zv::audio
