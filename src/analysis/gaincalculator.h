// What an analysis means for the library: the "Gain" cell (a volume offset from the default deck
// volume 76) that brings a track to the target loudness, and the "Outro" cell (m:ss).
// Plain functions; any thread.
//
// The decks play at volume 76 + Gain, on a slider from 0 to 100, and the engine's volume law is
// linear: volume v plays the audio at v / 100 of its amplitude (DeckVolumeFactor). So a track L
// LUFS loud sounds like a track at the target T at volume 76 when (76 + Gain) / 76 equals
// 10^((T - L) / 20). The offset is rounded to a whole step, kept on the slider, and never raises
// the track's peak past full scale.
#pragma once

#include <string>

namespace zv::analysis {

constexpr int kDefaultDeckVolume = 76;
constexpr int kMinDeckVolume = 0;
constexpr int kMaxDeckVolume = 100;

// The engine's volume law: the amplitude factor a deck's volume slider value plays at. The analysis
// tests play the real engine at deck volumes and hold it to this.
double DeckVolumeFactor(int volume);

// The Gain offset for a track of `loudness` LUFS with sample peak `peak` (1.0 = full scale).
// 0 for silence (loudness not finite).
int GainForLoudness(double loudness, double peak, double targetLufs);

// The change in decibels that Gain makes against the default volume.
double GainDecibels(int gain);

// Seconds as the library writes Intro and Outro: m:ss, rounded to the nearest second.
std::string MinutesSeconds(double seconds);

}  // namespace zv::analysis
