// PitchConverter: turns one player's decoded audio (at the file's rate) into audio at the device's
// rate, faster or slower by the pitch. The default is band-limited (libsoxr's variable-rate
// engine: images and aliases stay more than 100 dB down, the pass band is flat to 20 kHz, and a
// new ratio is glided to rather than jumped to); the linear converter (libsamplerate) is kept
// for very weak machines. Both are flushed at the end of a track, so its last frame is heard.
// Threads: Reset() and the constructor may allocate and are called only while the mixer is kept
// out of the channel (decoder thread, see MixerChannel); Process() runs on the mixer thread and
// never allocates, locks or waits.
#pragma once

#include <cstdint>

#include "audio/engine/audioring.h"

typedef struct SRC_STATE_tag SRC_STATE;
struct soxr;

namespace zv::audio {

class PitchConverter {
  public:
    enum class Kind { BandLimited, Linear };
    // ZELVARON_RESAMPLER=linear picks the linear converter; anything else the band-limited one.
    static Kind FromEnvironment();
    // Highest ratio of input to output frames (pitch 4000 of a 48 kHz file on a 22.05 kHz card).
    static constexpr double kMaxRatio = 9.0;

    explicit PitchConverter(Kind kind);
    ~PitchConverter();
    PitchConverter(const PitchConverter&) = delete;
    PitchConverter& operator=(const PitchConverter&) = delete;

    Kind GetKind() const { return kind_; }
    // Forgets the audio taken so far: the next frame taken starts afresh.
    void Reset();

    // Makes up to frames output frames at ratio (input frames per output frame) from ring into
    // dst (interleaved stereo). end: nothing more will come into the ring, so once it is empty
    // the converter hands out the audio it still holds. Adds to heard the input frames that
    // the output made so far stands for (never those the converter holds back).
    int Process(AudioRing& ring, float* dst, int frames, double ratio, bool end, int64_t& heard);

  private:
    int ProcessSoxr(AudioRing& ring, float* dst, int frames, double ratio, bool end, int64_t& heard);
    int ProcessLinear(AudioRing& ring, float* dst, int frames, double ratio, bool end, int64_t& heard);

    const Kind kind_;
    soxr* soxr_ = nullptr;
    SRC_STATE* src_ = nullptr;
    double ratio_ = 0;      // the ratio last given to the converter; 0: none since Reset()
    bool flushed_ = false;  // the end was handed out: nothing more comes until Reset()
    // Band-limited converter since Reset(): input frames taken, input frames the output made
    // stands for (less the filter's delay), and how many of those were reported as heard.
    int64_t taken_ = 0, reported_ = 0;
    double played_ = 0;
};

}  // namespace zv::audio
