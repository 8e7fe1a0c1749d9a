// LevelProfile: where a track's sound begins and ends and where its final fade-out begins, found
// from the power of its decoded audio in short blocks. Plain data and arithmetic, no I/O; any
// thread may use its own instance.
//
// A block is audible when its level is no more than kSilenceBelowLoudness dB under the track's
// integrated loudness (and above an absolute floor), so a quiet recording's soft passages count as
// sound while the noise floor after a loud master's last chord counts as silence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv::analysis {

struct SilenceAndFade {
    double leadingSilence = 0;   // seconds before the first audible block
    double trailingSilence = 0;  // seconds after the last audible block
    double fadeStart = 0;        // seconds from the start where the final fade-out begins; equal to
                                 // the end of the last audible block when the track ends hard
    bool audible = false;        // false for a file of pure silence (everything above is then 0)
};

class LevelProfile {
  public:
    static constexpr int kBlockMs = 10;
    // Audible means at most this far below the integrated loudness...
    static constexpr double kSilenceBelowLoudness = 40.0;
    // ...and never quieter than this absolute level (dB of full scale).
    static constexpr double kSilenceFloor = -70.0;

    // Block length in frames for a sample rate.
    static int BlockFrames(int sampleRate) { return sampleRate * kBlockMs / 1000; }

    // Adds one block's mean square (over all its samples and channels). The last block of a file
    // may be shorter; pass its mean square all the same.
    void AddBlock(float meanSquare) { blocks_.push_back(meanSquare); }
    // The file's true length in seconds (the last block may be partial).
    void SetDuration(double seconds) { duration_ = seconds; }
    size_t BlockCount() const { return blocks_.size(); }

    // `loudness` is the integrated loudness in LUFS (-infinity for silence).
    SilenceAndFade Measure(double loudness) const;

  private:
    // Level in dB of the blocks [first, first + count) together.
    double LevelDb(size_t first, size_t count) const;
    double FindFadeStart(size_t firstAudible, size_t lastAudible) const;

    std::vector<float> blocks_;
    double duration_ = 0;
};

}  // namespace zv::analysis
