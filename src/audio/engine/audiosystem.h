// AudioSystem: the process-wide list of output devices and the routing of players to them.
// Index 0 of the list is the system's default output, then every real output device, then the
// null device when there is no sound card (always so with ZELVARON_NULL_AUDIO=1). One stream is
// opened per card and shared by the players routed to it. When the sound system cannot start,
// a card cannot be opened or a card disappears while playing, its players go to the null device
// and a warning (a text of our own naming the reason) goes once to the warning hook.
// The system lives from the first Instance() to the end of the process; at exit its destructor
// closes the cards, stops PortAudio and the null device's clock thread, in that order.
// Threads: user-interface thread only (the thread that first calls Instance()).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/audiowarnings.h"
#include "audio/engine/nulldevice.h"
#include "audio/engine/outputdevice.h"

class QTimer;

namespace zv::audio {

class AudioSystem {
  public:
    struct Device {
        std::string name;         // "/dev/wave/N"
        std::string description;  // "<sound system>: <device name>"
        int paIndex = -1;         // -1: the null device
        int flags = 0;            // XaDeviceFlags
    };

    static AudioSystem& Instance();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    const std::vector<Device>& Devices() const { return devices_; }
    NullDevice& Null() { return *null_; }

    // Routes the channel to device index (out of range: the default) and returns the device used.
    OutputDevice* Attach(MixerChannel* channel, int index);
    void Detach(MixerChannel* channel);
    OutputDevice* DeviceOf(MixerChannel* channel) const;

    // Where warnings go; a warning raised before a hook is set waits for it.
    void SetWarningHook(std::function<void(const std::string&)> hook);
    void Warn(const std::string& text);

    // Looks at the open cards now (also done by a timer every 500 ms).
    void CheckDevices();
    // Closes every card (their players go to the null device) and stops PortAudio.
    void Shutdown();

  private:
    AudioSystem();
    void StartPortAudio();
    OutputDevice* OpenCard(int paIndex);
    void MoveToNull(OutputDevice* dev);

    std::vector<Device> devices_;
    std::unique_ptr<NullDevice> null_;
    bool portAudio_ = false;
    std::map<int, std::unique_ptr<OutputDevice>> cards_;  // by PortAudio index
    std::map<MixerChannel*, OutputDevice*> routes_;
    std::function<void(const std::string&)> hook_;
    std::vector<std::string> pending_;
    std::set<std::string> told_;
    QTimer* watch_ = nullptr;
};

}  // namespace zv::audio
