// The analysis settings in zelvaron.ini, section "Analysis": the loudness every track is brought
// to ("TargetLoudness", LUFS, default -16) and whether playlist entries take their segue seconds
// from the library's Outro ("SegueFromOutro", 0 or 1, default 0).
// Read and written through QSettings on the UI thread (the command line reads them once).
#pragma once

#include <QString>

namespace zv::analysis {

struct AnalysisSettings {
    static constexpr double kDefaultTarget = -16.0;
    // Targets outside this range are a typing error: the default is used instead.
    static constexpr double kMinTarget = -40.0;
    static constexpr double kMaxTarget = -5.0;

    double targetLoudness = kDefaultTarget;
    bool segueFromOutro = false;

    // From the settings file at `path` (the usual one when empty).
    static AnalysisSettings Read(const QString& path = {});
    void Write(const QString& path = {}) const;
};

}  // namespace zv::analysis
