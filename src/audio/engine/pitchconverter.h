// PitchConverter: turns one player's decoded audio (at the file's rate) into audio at the device's
// rate, faster or slower by the pitch. The default is band-limited (libsoxr's variable-rate
// engine: images and aliases stay more than 100 dB down, the pass band is flat to 20 kHz, and a
// new ratio is glided to rather than jumped to); the linear converter (libsamplerate) is kept
// for very weak machines. Both play out what they hold at the end of a track, so its last frame
// is heard.
// The band-limited converter takes memory the first time it meets a range of ratios, and
// clearing it would give that memory back: so the constructor runs it once over every ratio, and
// it is never cleared. A reset instead feeds it a stretch of silence and drops what comes out
// until the new audio does (its output keeps step with its input: frame n of the output stands
// for input position n times the ratio).
// Threads: the constructor allocates; Reset() is called only while the mixer is kept out of the
// channel (decoder thread, see MixerChannel); Process() runs on the mixer thread and never
// allocates, locks or waits.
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
    // Feeds the band-limited converter input frames from src (null: silence) and makes up to
    // frames output frames into dst at the ratio in force; drops output standing for input before
    // skipUntil_. Returns the frames kept.
    int FeedSoxr(const float* src, size_t n, float* dst, int frames, size_t& taken);
    int ProcessSoxr(AudioRing& ring, float* dst, int frames, double ratio, bool end, int64_t& heard);
    int ProcessLinear(AudioRing& ring, float* dst, int frames, double ratio, bool end, int64_t& heard);

    const Kind kind_;
    soxr* soxr_ = nullptr;
    SRC_STATE* src_ = nullptr;
    double ratio_ = 0;      // the ratio in force; 0: none since Reset() (the next is taken at once)
    bool flushed_ = false;  // the end was handed out: nothing more comes until Reset()
    // Band-limited converter, since it was made: input frames fed (silence too) and the input
    // position the output made so far stands for.
    double fed_ = 0, made_ = 0;
    // Since Reset(): silence still to feed, input position where the new audio starts (output
    // standing for earlier input is dropped), its frames taken and reported heard.
    size_t silence_ = 0;
    double skipUntil_ = 0;
    int64_t taken_ = 0, reported_ = 0;
};

}  // namespace zv::audio
