/*
 * Plays the mixer's output into nowhere, so timing-dependent code can run without a sound card. A
 * worker thread started in the constructor pulls kBufferFrames-frame buffers from GetMixer() and
 * paces them at kRate times a speed; a speed of zero means no pacing. The speed comes from
 * ZELVARON_NULL_SPEED at construction and can be changed later. In manual-clock mode the thread
 * idles and Step advances the audio on the caller's thread instead. mutex_ guards speed_, manual_,
 * quit_ and tap_ and is held while each buffer is mixed and tapped; cv_ wakes the thread after
 * every change.
 */
#include "nulldevice.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace zv::audio {

namespace {
// Unset or empty gives 1.0 (real time) and "max" gives 0.0. Any other text goes through atof, so
// text that is not a number also gives 0.0, and a negative value falls back to 1.0.
double SpeedFromEnvironment() {
    const char* e = std::getenv("ZELVARON_NULL_SPEED");
    if (!e || !*e) return 1.0;
    if (std::strcmp(e, "max") == 0) return 0.0;
    const double v = std::atof(e);
    return v >= 0 ? v : 1.0;
}
}  // namespace

NullDevice::NullDevice() : OutputDevice(kRate), buffer_(size_t(kBufferFrames) * 2) {
    speed_ = SpeedFromEnvironment();
    // Started last, after speed_ is set, because Run reads the members at once.
    thread_ = std::thread([this] { Run(); });
}

NullDevice::~NullDevice() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so Run, which tests quit_ while holding it, cannot miss the wake-up
        // between its test and its wait.
        quit_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

void NullDevice::SetSpeed(double speed) {
    {
        std::lock_guard lock(mutex_);
        speed_ = speed;
    }
    cv_.notify_all();
}

double NullDevice::Speed() const {
    // The cast is needed because the mutex is not mutable and this method is const.
    std::lock_guard lock(const_cast<std::mutex&>(mutex_));
    return speed_;
}

void NullDevice::SetManualClock(bool manual) {
    {
        std::lock_guard lock(mutex_);
        manual_ = manual;
    }
    cv_.notify_all();
}

void NullDevice::SetTap(std::function<void(const float*, int)> tap) {
    std::lock_guard lock(mutex_);
    tap_ = std::move(tap);
}

void NullDevice::PlayBuffer() {
    // Wait for the decoders, at most 200 ms (a stuck decoder must not stop the clock).
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (!GetMixer().Fed(kBufferFrames) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    GetMixer().Process(buffer_.data(), kBufferFrames);
    frames_.fetch_add(kBufferFrames);
    if (tap_) tap_(buffer_.data(), kBufferFrames);
}

void NullDevice::Step(int frames) {
    std::lock_guard lock(mutex_);
    // Rounds up to whole buffers: with 512-frame buffers, Step(1000) plays two buffers (1024
    // frames), and Step(0) plays none.
    for (int done = 0; done < frames; done += kBufferFrames) PlayBuffer();
}

void NullDevice::Run() {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (manual_ || GetMixer().ChannelCount() == 0) {
            // Idles in 20 ms waits. Resetting next afterwards keeps the paced loop from treating
            // the idle time as lost time.
            cv_.wait_for(lock, std::chrono::milliseconds(20));
            next = clock::now();
            continue;
        }
        PlayBuffer();
        if (speed_ > 0) {
            // One buffer's period at this speed: 1024 frames at 48000 Hz and speed 2 give about
            // 10.7 ms.
            next += std::chrono::duration_cast<clock::duration>(
                std::chrono::duration<double>(double(kBufferFrames) / kRate / speed_));
            const auto now = clock::now();
            if (next < now - std::chrono::milliseconds(100)) next = now;  // fell behind: no catch-up burst
            cv_.wait_until(lock, next, [this] { return quit_; });
        } else {
            // At speed 0 the lock is dropped on every round so the setters and Step can still get
            // in.
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
        }
    }
}

}  // namespace zv::audio
