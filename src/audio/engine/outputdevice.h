// OutputDevice: one sound card (or the null device) with the mixer of the players routed to it.
// Threads: created, started and deleted on the user-interface thread; the device's own thread
// (PortAudio's callback or the null clock) runs the mixer.
#pragma once

#include <cstdint>
#include <string>

#include "audio/engine/mixer.h"

namespace zv::audio {

class OutputDevice {
  public:
    explicit OutputDevice(int rate) : mixer_(rate) {}
    virtual ~OutputDevice() = default;
    Mixer& GetMixer() { return mixer_; }
    int Rate() const { return mixer_.Rate(); }
    // Frames handed to the device so far.
    virtual uint64_t FramesPlayed() const = 0;
    // Frames heard so far: those handed over less what still waits in the device's buffers.
    virtual uint64_t FramesHeard() const { return FramesPlayed(); }
    // False once the device has stopped taking audio on its own (card gone, stream died).
    virtual bool Alive() const { return true; }
    virtual bool IsNull() const { return false; }

  private:
    Mixer mixer_;
};

}  // namespace zv::audio
