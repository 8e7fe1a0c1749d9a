#include "analysis/levelprofile.h"

#include <algorithm>
#include <cmath>

namespace zv::analysis {

namespace {

// The fade envelope is looked at in steps of this many blocks (100 ms), each step's level taken
// over three steps around it, so that single drum hits do not decide where a fade begins.
constexpr size_t kStep = 10;
constexpr size_t kSmooth = 3;
// The fade is taken from where the level last stood within kFadeTop dB of the track's usual level
// down to kFadeBottom dB under it; anything shorter than kMinFade seconds is a hard ending.
constexpr double kFadeTop = 3.0;
constexpr double kFadeBottom = 25.0;
constexpr double kMinFade = 1.0;

double Db(double meanSquare) {
    return meanSquare > 0 ? 10.0 * std::log10(meanSquare) : -200.0;
}

// Least-squares line through (x, y); r2 is how much of y's spread the line explains.
struct Line {
    double slope = 0, offset = 0, r2 = 0;
};

Line Fit(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = double(x.size());
    double sx = 0, sy = 0;
    for (size_t i = 0; i < x.size(); ++i) sx += x[i], sy += y[i];
    const double mx = sx / n, my = sy / n;
    double sxx = 0, sxy = 0, syy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
        syy += (y[i] - my) * (y[i] - my);
    }
    Line l;
    if (sxx <= 0) return l;
    l.slope = sxy / sxx;
    l.offset = my - l.slope * mx;
    l.r2 = syy > 0 ? (sxy * sxy) / (sxx * syy) : 0;
    return l;
}

}  // namespace

double LevelProfile::LevelDb(size_t first, size_t count) const {
    const size_t end = std::min(blocks_.size(), first + count);
    if (first >= end) return -200.0;
    double sum = 0;
    for (size_t i = first; i < end; ++i) sum += blocks_[i];
    return Db(sum / double(end - first));
}

SilenceAndFade LevelProfile::Measure(double loudness) const {
    SilenceAndFade r;
    if (!std::isfinite(loudness) || blocks_.empty()) return r;
    const double threshold = std::max(loudness - kSilenceBelowLoudness, kSilenceFloor);
    const float thresholdMs = float(std::pow(10.0, threshold / 10.0));
    size_t first = 0;
    while (first < blocks_.size() && blocks_[first] < thresholdMs) ++first;
    if (first == blocks_.size()) return r;
    size_t last = blocks_.size() - 1;
    while (last > first && blocks_[last] < thresholdMs) --last;

    const double block = kBlockMs / 1000.0;
    const double duration = std::max(duration_, double(blocks_.size()) * block);
    r.audible = true;
    r.leadingSilence = double(first) * block;
    const double soundEnd = std::min(duration, double(last + 1) * block);
    r.trailingSilence = std::max(0.0, duration - soundEnd);
    r.fadeStart = std::min(FindFadeStart(first, last), soundEnd);
    return r;
}

double LevelProfile::FindFadeStart(size_t firstAudible, size_t lastAudible) const {
    const double block = kBlockMs / 1000.0;
    const double hardEnd = double(lastAudible + 1) * block;
    // Step levels over the audible part; step i covers blocks [firstAudible + i * kStep, +kStep).
    std::vector<double> level;
    for (size_t b = firstAudible; b <= lastAudible; b += kStep) {
        const size_t from = b >= kStep ? b - kStep : 0;
        level.push_back(LevelDb(from, kStep * kSmooth));
    }
    if (level.size() < 3) return hardEnd;
    std::vector<double> sorted = level;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double usual = sorted[sorted.size() / 2];

    // The last step still near the usual level, and the first step after it far under it.
    size_t top = level.size();
    for (size_t i = level.size(); i-- > 0;)
        if (level[i] >= usual - kFadeTop) {
            top = i;
            break;
        }
    if (top >= level.size() - 1) return hardEnd;
    size_t bottom = top + 1;
    while (bottom + 1 < level.size() && level[bottom] > usual - kFadeBottom) ++bottom;
    auto stepTime = [&](double i) { return double(firstAudible) * block + (i + 0.5) * kStep * block; };
    if (bottom - top < 2) return hardEnd;

    // A fade falls in a straight line either in decibels or in amplitude; fit both and trust the
    // better one, then follow it back up to the usual level.
    std::vector<double> x, yDb, yAmp;
    for (size_t i = top; i <= bottom; ++i) {
        x.push_back(stepTime(double(i)));
        yDb.push_back(level[i]);
        yAmp.push_back(std::pow(10.0, level[i] / 20.0));
    }
    const Line inDb = Fit(x, yDb);
    const Line inAmp = Fit(x, yAmp);
    double start;
    if (inDb.r2 >= inAmp.r2) {
        if (inDb.slope >= 0) return hardEnd;
        start = (usual - inDb.offset) / inDb.slope;
    } else {
        if (inAmp.slope >= 0) return hardEnd;
        start = (std::pow(10.0, usual / 20.0) - inAmp.offset) / inAmp.slope;
    }
    // Never before the sound began, nor later than the last step at the usual level.
    const double topTime = stepTime(double(top));
    const double span = x.back() - topTime;
    start = std::clamp(start, std::max(double(firstAudible) * block, topTime - 3 * span), topTime);
    if (hardEnd - start < kMinFade) return hardEnd;
    return start;
}

}  // namespace zv::analysis
