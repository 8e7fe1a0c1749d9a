// AnalyseTrack: decodes an MP3 file with libmpg123 (as the engine does) and measures it: the
// integrated loudness (EBU R128, LoudnessMeter), the sample peak, the silence before and
// after the sound and where the final fade-out begins.
// Thread-safe: each call has its own decoder and meter, so helper threads call it side by side.
#pragma once

#include <atomic>
#include <string>

#include "analysis/levelprofile.h"

namespace zv::analysis {

struct TrackAnalysis {
    bool ok = false;
    std::string error;  // why it failed: the file cannot be opened, is not MPEG audio, ...
    bool cancelled = false;
    double loudness = 0;  // LUFS; -infinity for a file of pure silence
    double peak = 0;      // largest absolute sample, 1.0 is full scale
    double duration = 0;  // seconds of decoded audio
    int sampleRate = 0;
    int channels = 0;
    SilenceAndFade silence;

    // Seconds from where the fade-out begins to the end: the fade plus the trailing silence
    // (0 for pure silence).
    double OutroSeconds() const;
};

// Decodes and measures `path` (a file name as the library stores it: the bytes of the path).
// `cancel`, when given, is looked at between decoded chunks; when it turns true the result is
// not ok and `cancelled` is set. A damaged or truncated file is measured as far as it decodes.
TrackAnalysis AnalyseTrack(const std::string& path, const std::atomic<bool>* cancel = nullptr);

}  // namespace zv::analysis
