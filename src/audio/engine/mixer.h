// Mixer: sums the players routed to one output device into the device's buffer.
// Threads: Attach()/Detach() from the user-interface thread (Detach waits until a Process()
// running at that moment has finished, so the channel may be deleted afterwards); Process() and
// Fed() from the device thread only. Process() never allocates, locks, logs or does I/O.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "audio/engine/mixerchannel.h"

namespace zv::audio {

class Mixer {
  public:
    static constexpr int kMaxChannels = 16;

    explicit Mixer(int rate) : rate_(rate) {}
    int Rate() const { return rate_; }

    bool Attach(MixerChannel* channel);
    void Detach(MixerChannel* channel);
    int ChannelCount() const;

    // Fills out (frames interleaved stereo frames at Rate()) with the sum of the playing channels,
    // clipped to -1..1.
    void Process(float* out, int frames);
    // True when every playing channel has enough decoded audio queued for frames device frames.
    bool Fed(int frames);
    // True when some channel plays (the device thread; a device may sleep while none does).
    bool AnyPlaying();
    // True when some channel plays and every playing one has handed out all of its track.
    bool AllPlayingDrained();
    // Number of Process() calls so far.
    uint64_t Blocks() const { return blocks_.load(); }

  private:
    const int rate_;
    std::array<std::atomic<MixerChannel*>, kMaxChannels> slots_{};
    std::atomic<bool> inProcess_{false};
    std::atomic<uint64_t> epoch_{0};  // counts finished passes over the slots
    std::atomic<uint64_t> blocks_{0};
};

}  // namespace zv::audio
