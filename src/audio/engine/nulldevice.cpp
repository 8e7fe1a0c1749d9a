#include "audio/engine/nulldevice.h"

#include <pthread.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace zv::audio {

namespace {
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
    thread_ = std::thread([this] { Run(); });
}

NullDevice::~NullDevice() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    cv_.notify_all();
    MixerChannel::Started().Post();
    thread_.join();
}

void NullDevice::SetSpeed(double speed) {
    {
        std::lock_guard lock(mutex_);
        speed_ = speed;
    }
    cv_.notify_all();
    MixerChannel::Started().Post();
}

double NullDevice::Speed() const {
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
    while (waitForDecoders_ && !GetMixer().Fed(kBufferFrames) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(speed_ > 0 && speed_ <= 1 ? 200 : 1000));
    GetMixer().Process(buffer_.data(), kBufferFrames);
    frames_.fetch_add(kBufferFrames);
    if (tap_) tap_(buffer_.data(), kBufferFrames);
}

void NullDevice::Step(int frames) {
    std::lock_guard lock(mutex_);
    for (int done = 0; done < frames; done += kBufferFrames) PlayBuffer();
}

void NullDevice::Run() {
    pthread_setname_np(pthread_self(), "zv-null-clock");
    using clock = std::chrono::steady_clock;
    auto origin = clock::now();
    uint64_t played = 0;  // buffers played since origin
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (manual_ || GetMixer().ChannelCount() == 0) {
            cv_.wait_for(lock, std::chrono::milliseconds(20));
            origin = clock::now();
            played = 0;
            continue;
        }
        if (!GetMixer().AnyPlaying()) {
            // Nothing to play: no clock either, until a player starts (or a while has passed).
            idleSleeps_.fetch_add(1);
            lock.unlock();
            MixerChannel::Started().WaitFor(50);
            lock.lock();
            origin = clock::now();
            played = 0;
            continue;
        }
        if (speed_ <= 0 && GetMixer().AllPlayingDrained()) {
            // Every player has handed out all of its track and waits for its run-out on this
            // clock: the clock moves on a quarter of a second at a time without rendering
            // silence, and the thread sleeps a little in between (a new play wakes it).
            frames_.fetch_add(uint64_t(kRate / 4 / kBufferFrames * kBufferFrames));
            skipped_.fetch_add(1);
            lock.unlock();
            MixerChannel::Started().WaitFor(1);
            lock.lock();
            continue;
        }
        if (speed_ <= 0) {
            for (int n = 0; n < 32 && !manual_ && !quit_; ++n) PlayBuffer();
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
            continue;
        }
        // As many buffers as the clock is due, then a short sleep.
        const double due =
            std::chrono::duration<double>(clock::now() - origin).count() * speed_ * kRate / kBufferFrames;
        // Fell far behind (a stall: no catch-up burst), or ahead after the speed was lowered.
        if (due - double(played) > 0.2 * speed_ * kRate / kBufferFrames || double(played) > due + 2) {
            origin = clock::now();
            played = 0;
        }
        for (int n = 0; double(played) < due && n < 64; ++n, ++played) PlayBuffer();
        // Until the next buffer is due (SetSpeed() and the destructor wake it earlier).
        const auto nextDue =
            origin + std::chrono::duration_cast<clock::duration>(
                         std::chrono::duration<double>(double(played + 1) * kBufferFrames / kRate / speed_));
        cv_.wait_until(lock, nextDue);
    }
}

}  // namespace zv::audio
