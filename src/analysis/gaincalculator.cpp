#include "analysis/gaincalculator.h"

#include "core/timetext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv::analysis {

double DeckVolumeFactor(int volume) {
    return double(std::clamp(volume, kMinDeckVolume, kMaxDeckVolume)) / 100.0;
}

int GainForLoudness(double loudness, double peak, double targetLufs) {
    if (!std::isfinite(loudness) || !std::isfinite(targetLufs)) return 0;
    const double base = DeckVolumeFactor(kDefaultDeckVolume);
    const double wanted = base * std::pow(10.0, (targetLufs - loudness) / 20.0);
    int volume = int(std::lround(std::clamp(wanted * 100.0, double(kMinDeckVolume), double(kMaxDeckVolume))));
    // A raise may not lift the peak past full scale (relative to the default volume); a cut never
    // does. Step down until it fits, but not below the default.
    while (volume > kDefaultDeckVolume && peak > 0 && peak * DeckVolumeFactor(volume) / base > 1.0) --volume;
    return volume - kDefaultDeckVolume;
}

double GainDecibels(int gain) {
    const double f = DeckVolumeFactor(kDefaultDeckVolume + gain);
    if (f <= 0) return -std::numeric_limits<double>::infinity();
    return 20.0 * std::log10(f / DeckVolumeFactor(kDefaultDeckVolume));
}

std::string MinutesSeconds(double seconds) {
    // Whole seconds rounded, as the library shows an outro.
    return FormatMinSec(std::max(0L, std::lround(seconds)) * 100);
}

}  // namespace zv::analysis
