/*
 * Builds a repeatable music-like signal from a MusicRecipe into a 16-bit PCM WAV, sample by sample
 * and block by block, and encodes WAVs to MP3 by running lame. Its noise comes from an integer
 * generator seeded by the recipe, so the same recipe gives the same samples.
 */
#include "support/benchtracks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "support/benchprocess.h"

namespace zv::bench {

bool WriteMusicWav(const std::string& path, const MusicRecipe& m) {
    const int rate = 44100;
    const int channels = m.channels == 1 ? 1 : 2;
    // Any channel count other than 1 becomes 2. For example, 60 s of stereo is 2646000 frames, so
    // the data chunk holds 10584000 bytes and the RIFF size is 10584036.
    const uint32_t frames = uint32_t(rate * m.seconds);
    std::ofstream f(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    put32(36 + frames * 2 * uint32_t(channels));
    f.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(uint16_t(channels));
    put32(rate);
    put32(uint32_t(rate * 2 * channels));
    put16(uint16_t(2 * channels));
    put16(16);
    f.write("data", 4);
    put32(frames * 2 * uint32_t(channels));
    const double g = std::pow(10.0, m.gainDb / 20.0);
    uint32_t lcg = uint32_t(m.seed) * 2654435761u + 1;
    std::vector<int16_t> block;
    block.reserve(8192);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        double env = t < m.lead ? 0.0 : 1.0;
        if (m.fade > 0 && t > m.seconds - m.fade) env *= (m.seconds - t) / m.fade;
        // The melody steps through 12 semitones above 220 Hz, one step every quarter second. At t
        // = 1 s with seed 0 the step is 4, about 277 Hz.
        const double melody = 220.0 * std::pow(2.0, int(t * 4 + m.seed) % 12 / 12.0);
        lcg = lcg * 1664525u + 1013904223u;
        // The top 24 bits of the generator give a value in [0, 1), which is shifted and scaled to
        // noise of ±0.05.
        const double noise = (double(lcg >> 8) / double(1 << 24) - 0.5) * 0.1;
        // |sin(2πt)| peaks twice a second, so the left chord swings between half and full level.
        const double pulse = m.beat ? 0.5 + 0.5 * std::fabs(std::sin(M_PI * t * 2)) : 1.0;
        const double l =
            pulse * (0.2 * std::sin(2 * M_PI * 110.0 * t) + 0.15 * std::sin(2 * M_PI * 164.8 * t)) +
            0.2 * std::sin(2 * M_PI * melody * t) + noise;
        const double r =
            0.2 * std::sin(2 * M_PI * 138.6 * t) + 0.2 * std::sin(2 * M_PI * melody * 1.5 * t) + noise;
        // Clamping before the scale of 32000 keeps every sample inside the int16 range.
        block.push_back(int16_t(std::lround(std::clamp(l * g * env, -1.0, 1.0) * 32000)));
        if (channels == 2) block.push_back(int16_t(std::lround(std::clamp(r * g * env, -1.0, 1.0) * 32000)));
        if (block.size() >= 8192) {
            f.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 2));
            block.clear();
        }
    }
    f.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 2));
    return bool(f);
}

bool EncodeMp3(const QString& wav, const QString& mp3, const QStringList& mode) {
    return RunTool(QStringLiteral("lame"),
                   QStringList{QStringLiteral("--quiet")} + mode + QStringList{wav, mp3}, nullptr, 600000);
}

}  // namespace zv::bench
