/*
 * Puts a tap on the null device that stamps the first audible sample after Arm() into an atomic.
 * The bench thread reads it back as a latency.
 */
#include "support/firstsoundtap.h"

#include <cmath>

#include "audio/engine/nulldevice.h"

namespace zv::bench {

FirstSoundTap::FirstSoundTap(zv::audio::NullDevice& device) : device_(device) {
    device_.SetTap([this](const float* b, int frames) {
        if (!armed_.load()) return;
        // Buffers are read as interleaved stereo, so frames * 2 floats. The 1e-4 limit is the -80
        // dB threshold.
        for (int i = 0; i < frames * 2; ++i)
            if (std::fabs(b[i]) > 1e-4f) {
                heardAt_ = Clock::now().time_since_epoch().count();
                armed_ = false;
                return;
            }
    });
}

FirstSoundTap::~FirstSoundTap() {
    device_.SetTap({});
}

void FirstSoundTap::Arm() {
    heardAt_ = 0;
    armed_ = true;
}

double FirstSoundTap::MillisecondsSince(Clock::time_point start) const {
    return std::chrono::duration<double, std::milli>(Clock::duration(heardAt_.load()) -
                                                     start.time_since_epoch())
        .count();
}

}  // namespace zv::bench
