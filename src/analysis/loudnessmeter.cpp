#include "analysis/loudnessmeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace zv::analysis {

namespace {

// BS.1770: loudness = -0.691 + 10 log10(power).
constexpr double kOffset = -0.691;
constexpr double kAbsoluteGate = -70.0;  // LUFS
constexpr double kRelativeGate = -10.0;  // LU under the loudness of the blocks above the absolute gate

double Lufs(double power) {
    return power > 0 ? kOffset + 10.0 * std::log10(power) : -std::numeric_limits<double>::infinity();
}

double PowerOf(double lufs) {
    return std::pow(10.0, (lufs - kOffset) / 10.0);
}

// While the filters run, numbers too small to matter are taken as zero: after a track's sound
// stops, the filters' memory decays into denormal numbers, which the processor handles many
// times slower than normal ones.
class FlushDenormals {
  public:
#if defined(__SSE__)
    FlushDenormals() : saved_(_mm_getcsr()) {
        _mm_setcsr(saved_ | 0x8040);
    }  // FTZ and DAZ
    ~FlushDenormals() {
        _mm_setcsr(saved_);
    }

  private:
    unsigned saved_;
#endif
};

// Four floats processed as one: the two channels of a frame side by side (the other lanes idle),
// so both channels' filters take one instruction per step.
typedef float Lanes __attribute__((vector_size(16)));

// Both stages over `frames` frames of one or two channels; adds each channel's sum of squares of
// the output to sum[0] and sum[1]. `m` holds the filters' memory, six values per channel: the
// shelf's last two inputs and outputs, the high-pass's last two outputs (its inputs are the
// shelf's outputs).
template <int kChannels>
void Run(const float* in, size_t frames, const float* s, const float* h, float (*m)[6], float* sum) {
    auto splat = [](float v) { return Lanes{v, v, v, v}; };
    const Lanes b0 = splat(s[0]), b1 = splat(s[1]), b2 = splat(s[2]), a1 = splat(s[3]), a2 = splat(s[4]);
    const Lanes c1 = splat(h[3]), c2 = splat(h[4]), two = splat(2.0f);
    const float r = kChannels == 2 ? 1.0f : 0.0f;
    Lanes x1 = {m[0][0], r * m[1][0], 0, 0}, x2 = {m[0][1], r * m[1][1], 0, 0};
    Lanes y1 = {m[0][2], r * m[1][2], 0, 0}, y2 = {m[0][3], r * m[1][3], 0, 0};
    Lanes z1 = {m[0][4], r * m[1][4], 0, 0}, z2 = {m[0][5], r * m[1][5], 0, 0};
    Lanes acc = {0, 0, 0, 0};
    for (size_t i = 0; i < frames; ++i) {
        const Lanes x = kChannels == 2 ? Lanes{in[2 * i], in[2 * i + 1], 0, 0} : Lanes{in[i], 0, 0, 0};
        // What does not hang on the last output first, so the chain from one frame to the next is
        // one multiplication and one subtraction per stage.
        const Lanes y = (b0 * x + b1 * x1 + b2 * x2 - a2 * y2) - a1 * y1;
        // The high-pass's numerator is 1, -2, 1.
        const Lanes z = ((y - two * y1 + y2) - c2 * z2) - c1 * z1;
        x2 = x1, x1 = x, y2 = y1, y1 = y, z2 = z1, z1 = z;
        acc += z * z;
    }
    const Lanes state[6] = {x1, x2, y1, y2, z1, z2};
    for (int k = 0; k < 6; ++k) {
        m[0][k] = state[k][0];
        m[1][k] = state[k][1];
    }
    sum[0] += acc[0];
    sum[1] += acc[1];
}

}  // namespace

LoudnessMeter::LoudnessMeter(int sampleRate, int channels)
    : channels_(std::clamp(channels, 1, 2)), partFrames_(size_t(std::max(1, (sampleRate + 5) / 10))) {
    const Biquad s = KWeightingShelf(sampleRate);
    const Biquad h = KWeightingHighPass(sampleRate);
    const float shelf[5] = {float(s.b0), float(s.b1), float(s.b2), float(s.a1), float(s.a2)};
    const float highPass[5] = {float(h.b0), float(h.b1), float(h.b2), float(h.a1), float(h.a2)};
    std::copy(shelf, shelf + 5, shelf_);
    std::copy(highPass, highPass + 5, highPass_);
}

void LoudnessMeter::AddFrames(const float* samples, size_t frames) {
    FlushDenormals flush;
    while (frames > 0) {
        const size_t take = std::min(frames, partFrames_ - partFill_);
        Filter(samples, take);
        samples += take * size_t(channels_);
        frames -= take;
        partFill_ += take;
        if (partFill_ == partFrames_) EndPart();
    }
}

void LoudnessMeter::Filter(const float* samples, size_t frames) {
    float sum[2] = {0, 0};
    if (channels_ == 2) {
        Run<2>(samples, frames, shelf_, highPass_, memory_, sum);
        partSum_ += double(sum[0]) + double(sum[1]);
    } else {
        Run<1>(samples, frames, shelf_, highPass_, memory_, sum);
        partSum_ += 2.0 * double(sum[0]);  // heard on both speakers
    }
}

void LoudnessMeter::EndPart() {
    parts_[partCount_ % 4] = partSum_ / double(partFrames_);
    ++partCount_;
    partSum_ = 0;
    partFill_ = 0;
    if (partCount_ >= 4) blocks_.push_back((parts_[0] + parts_[1] + parts_[2] + parts_[3]) / 4.0);
}

double LoudnessMeter::IntegratedLoudness() const {
    const double absolute = PowerOf(kAbsoluteGate);
    double sum = 0;
    size_t count = 0;
    for (double b : blocks_)
        if (b > absolute) sum += b, ++count;
    if (count == 0) return -std::numeric_limits<double>::infinity();
    const double gate = std::max(absolute, PowerOf(Lufs(sum / double(count)) + kRelativeGate));
    sum = 0;
    count = 0;
    for (double b : blocks_)
        if (b > gate) sum += b, ++count;
    if (count == 0) return -std::numeric_limits<double>::infinity();
    return Lufs(sum / double(count));
}

}  // namespace zv::analysis
