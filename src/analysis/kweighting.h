// The K-weighting of loudness measurement (ITU-R BS.1770): a high shelf of about +4 dB above
// 1.5 kHz (the head's effect) followed by a high-pass at about 38 Hz. Both are second-order
// sections whose coefficients come from their analog prototypes through the bilinear transform,
// so any sample rate gets its own exact filter. Plain functions; any thread.
#pragma once

namespace zv::analysis {

// y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2]
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// The first stage (the shelf) at `sampleRate` frames per second.
Biquad KWeightingShelf(double sampleRate);
// The second stage (the high-pass) at `sampleRate`.
Biquad KWeightingHighPass(double sampleRate);

}  // namespace zv::analysis
