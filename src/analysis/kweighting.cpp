#include "analysis/kweighting.h"

#include <cmath>

namespace zv::analysis {

namespace {

// The analog prototypes: corner frequency (Hz), quality factor and, for the shelf, its gain (dB).
// These reproduce the standard's 48 kHz coefficients to their last published digit.
constexpr double kShelfHz = 1681.974450955533;
constexpr double kShelfDb = 3.999843853973347;
constexpr double kShelfQ = 0.7071752369554196;
// The shelf's middle gain sits at this power of its high gain.
constexpr double kShelfMid = 0.4996667741545416;
constexpr double kHighPassHz = 38.13547087602444;
constexpr double kHighPassQ = 0.5003270373238773;

}  // namespace

Biquad KWeightingShelf(double sampleRate) {
    const double k = std::tan(M_PI * kShelfHz / sampleRate);
    const double vh = std::pow(10.0, kShelfDb / 20.0);
    const double vb = std::pow(vh, kShelfMid);
    const double a0 = 1.0 + k / kShelfQ + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / kShelfQ + k * k) / a0;
    f.b1 = 2.0 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / kShelfQ + k * k) / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / kShelfQ + k * k) / a0;
    return f;
}

Biquad KWeightingHighPass(double sampleRate) {
    const double k = std::tan(M_PI * kHighPassHz / sampleRate);
    const double a0 = 1.0 + k / kHighPassQ + k * k;
    Biquad f;
    // The numerator is left unnormalised (1, -2, 1), as the standard gives it: the pass band's
    // gain then lies a hair above one, exactly as at 48 kHz.
    f.b0 = 1.0;
    f.b1 = -2.0;
    f.b2 = 1.0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / kHighPassQ + k * k) / a0;
    return f;
}

}  // namespace zv::analysis
