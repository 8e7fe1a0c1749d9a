// Sound made to measure for the analysis tests: pink noise of a known loudness, stretches of
// digital silence and fades, written as 16-bit WAV and encoded to MP3 with lame.
// The loudness reference is worked out here from the samples written (BS.1770 K-weighting at
// 48 kHz, ungated: the noise is steady, so gating changes nothing), independently of libebur128.
#pragma once

#include <string>
#include <vector>

namespace zvtest {

constexpr int kFixtureRate = 48000;

// Interleaved float samples at kFixtureRate.
struct Sound {
    int channels = 2;
    std::vector<float> samples;
    int Frames() const { return int(samples.size()) / channels; }
};

// Steady pink noise (the same for the same seed), roughly -20 LUFS before scaling.
Sound PinkNoise(double seconds, int channels, unsigned seed = 1);
Sound Silence(double seconds, int channels);
// Appends b to a (same channel count).
void Append(Sound& a, const Sound& b);
// Fades the last `seconds` of s linearly in amplitude down to zero.
void FadeOutLinear(Sound& s, double seconds);
// Multiplies every sample (no clipping here: WriteWav clips).
void Scale(Sound& s, double factor);

// Integrated loudness of s as 16-bit samples (the clipping and rounding of WriteWav included).
double ReferenceLoudness(const Sound& s);
// The same measure of an MP3 as the mpg123 program decodes it (lame's low-pass takes a few
// tenths of a dB of K-weighted treble off pink noise, so the WAV's figure is not the MP3's).
double ReferenceLoudnessOfMp3(const std::string& path, int channels);
// Scales s so that ReferenceLoudness(s) is `lufs` (within 0.05 LU, clipping allowed for).
void ScaleToLoudness(Sound& s, double lufs);

// Writes s as a 16-bit WAV (samples clipped to full scale).
bool WriteWav(const std::string& path, const Sound& s);
// Encodes s to an MP3 at `path` with lame (CBR 192 kbit/s, 48 kHz). Fails the test when lame does.
bool WriteMp3(const std::string& path, const Sound& s);

}  // namespace zvtest
