// A track probe for tests: answers from a table instead of reading files.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "playlist/trackprobe.h"

namespace zv::playlist {

// Files named in `tracks` are MP3s, others are refused; `calls` counts the questions.
struct FakeProbe : TrackProbe {
    std::map<std::string, ProbedTrack> tracks;
    int calls = 0;
    std::optional<ProbedTrack> Probe(const std::string& path) override {
        ++calls;
        auto it = tracks.find(path);
        if (it == tracks.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace zv::playlist
