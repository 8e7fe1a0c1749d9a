// A generated library of realistic tracks for the grid figures: paths with spaces, artists that
// repeat across albums, titles, genres (some two words), times from 1 minute to over an hour.
#pragma once

#include <string>
#include <vector>

namespace zvbench {

using TrackRow = std::vector<std::string>;  // the 15 library columns

// `count` tracks in a fixed pseudo-random order (the same every run).
std::vector<TrackRow> GenerateLibrary(int count, unsigned seed = 20261212);

}  // namespace zvbench
