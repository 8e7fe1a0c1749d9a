// LoudnessMeter: the integrated loudness (EBU R128 / ITU-R BS.1770) of one or two channels of
// float audio: K-weighted in single precision, the power summed per 100 ms, gated over 400 ms
// blocks that overlap by three quarters, with the absolute gate at -70 LUFS and the relative gate
// 10 LU under the loudness of the blocks that pass it.
// One instance per stream; any thread may use its own instance.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/kweighting.h"

namespace zv::analysis {

class LoudnessMeter {
  public:
    // `channels` is 1 or 2; a single channel counts twice (it plays on both speakers).
    LoudnessMeter(int sampleRate, int channels);

    // Adds `frames` interleaved frames.
    void AddFrames(const float* samples, size_t frames);

    // Integrated loudness in LUFS; -infinity when no 400 ms block passes the gates (silence, or
    // less than 400 ms of audio).
    double IntegratedLoudness() const;
    // Mean-square K-weighted power of every 400 ms block so far (channel sum), oldest first.
    const std::vector<double>& BlockPowers() const { return blocks_; }

  private:
    // Runs the filters over frames that all fall in the current 100 ms part.
    void Filter(const float* samples, size_t frames);
    void EndPart();

    int channels_;
    size_t partFrames_;             // frames in 100 ms
    float shelf_[5], highPass_[5];  // b0, b1, b2, a1, a2 of each stage
    // Per channel: the shelf's last two inputs and outputs, the high-pass's last two outputs (its
    // inputs are the shelf's outputs).
    float memory_[2][6] = {};
    size_t partFill_ = 0;             // frames of the current 100 ms part so far
    double partSum_ = 0;              // its K-weighted sum of squares, both channels
    double parts_[4] = {0, 0, 0, 0};  // the last four parts' mean squares, a ring
    size_t partCount_ = 0;
    std::vector<double> blocks_;
};

}  // namespace zv::analysis
