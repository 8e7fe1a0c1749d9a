// Test tracks for the benches: a 44.1 kHz WAV of music-like content (a chord, a moving melody,
// soft noise) so that the encoder spends its bits as it would on music, and lame to encode it.
#pragma once

#include <QStringList>
#include <string>

namespace zv::bench {

struct MusicRecipe {
    int seconds = 60;
    int seed = 0;       // picks the melody and the noise
    double gainDb = 0;  // level against the plain mix
    int channels = 2;   // 1 or 2
    double lead = 0;    // seconds of silence before the sound
    double fade = 0;    // seconds of linear fade-out at the end
    bool beat = false;  // the left chord pulses twice a second
};

// Writes the recipe as a 16-bit WAV; false when the file could not be written.
bool WriteMusicWav(const std::string& path, const MusicRecipe& recipe);

// Encodes `wav` to `mp3` with lame and `mode` (e.g. {"--cbr", "-b", "192"}); false when lame
// failed or is missing.
bool EncodeMp3(const QString& wav, const QString& mp3, const QStringList& mode);

}  // namespace zv::bench
