/*
 * Builds the output list once at construction, from PortAudio or, failing that, from two null
 * entries. It opens one PortAudioDevice per PortAudio index on demand and keeps it in cards_. It
 * routes each MixerChannel to a card's mixer or the null device's mixer and records the route in
 * routes_. A 500 ms timer polls the open cards, and the channels of a card that stops are moved to
 * the null device. Warnings are deduplicated by text and queued until a hook is set.
 */
#include "audio/engine/audiosystem.h"

#include <alsa/asoundlib.h>
#include <portaudio.h>

#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "audio/engine/portaudiodevice.h"
#include "audio/xamessage.h"

namespace zv::audio {

namespace {
// ALSA's own complaints (probing devices that are not there) would end up on stderr.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Any non-empty value other than "0" forces the null device: "1" or "yes" does, while "" or "0"
// does not.
bool NullForced() {
    const char* e = std::getenv("ZELVARON_NULL_AUDIO");
    return e && *e && std::string(e) != "0";
}
}  // namespace

AudioSystem& AudioSystem::Instance() {
    // Made on first use, destroyed at exit after every player made later (a player's engine
    // calls Instance() while it is made, so the system outlives it).
    static AudioSystem instance;
    return instance;
}

AudioSystem::~AudioSystem() {
    Shutdown();
    // If the application object already destroyed the timer, the destroyed handler set watch_ to
    // null, so this deletes nothing.
    delete watch_;
    null_.reset();  // stops its clock thread
}

void SetAudioWarningHook(std::function<void(const std::string&)> hook) {
    AudioSystem::Instance().SetWarningHook(std::move(hook));
}

AudioSystem::AudioSystem() : null_(std::make_unique<NullDevice>()) {
    if (!NullForced()) StartPortAudio();
    // The list is still empty when the null device was forced, PortAudio failed or no card was
    // found; the first null entry is then the default.
    if (devices_.empty()) {
        devices_.push_back(
            {"/dev/wave/0", "Null: no sound card (default)", -1, kDeviceIsDefault | kDeviceIsNull});
        devices_.push_back({"/dev/wave/1", "Null: no sound card", -1, kDeviceIsNull});
    }
}

void AudioSystem::StartPortAudio() {
    snd_lib_error_set_handler(&QuietAlsa);
    // The sound servers' client libraries (JACK) print their complaints on stderr while PortAudio
    // looks for them: keep them off the terminal.
    std::fflush(stderr);
    // fd 2 is redirected to /dev/null only across Pa_Initialize and then restored. The fflush
    // above sends text already buffered to the terminal first.
    const int savedErr = dup(2);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, 2);
    const PaError e = Pa_Initialize();
    if (savedErr >= 0) {
        dup2(savedErr, 2);
        close(savedErr);
    }
    if (devNull >= 0) close(devNull);
    if (e != paNoError) {
        Warn(std::string("The sound system cannot start (") + Pa_GetErrorText(e) +
             "); playing on the null device, no sound is heard.");
        return;
    }
    portAudio_ = true;
    std::vector<Device> list;
    const int count = Pa_GetDeviceCount();
    const int def = Pa_GetDefaultOutputDevice();
    for (int i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        // Only devices with at least two output channels are listed.
        if (!info || info->maxOutputChannels < 2) continue;
        const PaHostApiInfo* api = Pa_GetHostApiInfo(info->hostApi);
        list.push_back({"", std::string(api ? api->name : "Audio") + ": " + info->name, i, 0});
    }
    if (list.empty()) {
        Warn("No sound card was found; playing on the null device, no sound is heard.");
        return;
    }
    // Without a system default, the first listed card becomes the default. For example, with def =
    // 3 and cards 1 and 3, the list is [Default (3), card 1, card 3].
    int defIndex = def >= 0 ? def : list.front().paIndex;
    const PaDeviceInfo* dinfo = Pa_GetDeviceInfo(defIndex);
    const PaHostApiInfo* dapi = dinfo ? Pa_GetHostApiInfo(dinfo->hostApi) : nullptr;
    devices_.push_back(
        {"", std::string(dapi ? dapi->name : "Audio") + ": Default (" + (dinfo ? dinfo->name : "") + ")",
         defIndex, kDeviceIsDefault});
    for (auto& d : list) devices_.push_back(d);
    // Names follow list position, so in that example they are /dev/wave/0, /dev/wave/1 and
    // /dev/wave/2.
    for (size_t i = 0; i < devices_.size(); ++i) devices_[i].name = "/dev/wave/" + std::to_string(i);
}

OutputDevice* AudioSystem::OpenCard(int paIndex) {
    auto it = cards_.find(paIndex);
    // A second channel on the same card shares the already open stream.
    if (it != cards_.end()) return it->second.get();
    std::string error;
    PortAudioDevice* dev = PortAudioDevice::Open(paIndex, error);
    if (!dev) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(paIndex);
        Warn(std::string("The sound card \"") + (info ? info->name : "?") + "\" cannot be opened (" + error +
             "); playing on the null device, no sound is heard.");
        return nullptr;
    }
    cards_[paIndex].reset(dev);
    // The watch timer is made with the first card and only when a Qt application object exists.
    // Without one, CheckDevices runs only when called.
    if (!watch_ && QCoreApplication::instance()) {
        // The watch ends with the application object (its event loop goes with it).
        watch_ = new QTimer(QCoreApplication::instance());
        watch_->setInterval(500);
        QObject::connect(watch_, &QTimer::timeout, [this] { CheckDevices(); });
        // Clearing the pointer keeps the destructor from deleting the timer a second time.
        QObject::connect(watch_, &QObject::destroyed, [this] { watch_ = nullptr; });
        watch_->start();
    }
    return dev;
}

OutputDevice* AudioSystem::Attach(MixerChannel* channel, int index) {
    Detach(channel);
    // An out-of-range index falls to entry 0: index 7 with three entries uses the default.
    if (index < 0 || index >= int(devices_.size())) index = 0;
    OutputDevice* dev = nullptr;
    if (portAudio_ && devices_[size_t(index)].paIndex >= 0) dev = OpenCard(devices_[size_t(index)].paIndex);
    if (!dev) dev = null_.get();
    // The channel is already detached from its old device, so a full mixer leaves it unrouted and
    // returns nullptr.
    if (!dev->GetMixer().Attach(channel)) return nullptr;
    routes_[channel] = dev;
    return dev;
}

void AudioSystem::Detach(MixerChannel* channel) {
    auto it = routes_.find(channel);
    if (it == routes_.end()) return;
    OutputDevice* dev = it->second;
    routes_.erase(it);
    dev->GetMixer().Detach(channel);
    // A card closes when its last channel leaves; the null device stays.
    if (!dev->IsNull() && dev->GetMixer().ChannelCount() == 0) {
        for (auto c = cards_.begin(); c != cards_.end(); ++c)
            if (c->second.get() == dev) {
                cards_.erase(c);
                break;
            }
    }
}

OutputDevice* AudioSystem::DeviceOf(MixerChannel* channel) const {
    auto it = routes_.find(channel);
    return it == routes_.end() ? nullptr : it->second;
}

void AudioSystem::MoveToNull(OutputDevice* dev) {
    for (auto it = routes_.begin(); it != routes_.end();) {
        if (it->second != dev) {
            ++it;
            continue;
        }
        dev->GetMixer().Detach(it->first);
        if (null_->GetMixer().Attach(it->first)) {
            it->second = null_.get();
            ++it;
        } else {
            // Every place of the null device is taken: this player goes on unheard and unclocked
            // until it is routed again; it must not stay listed on a device that is gone.
            Warn("Too many players for the null device; a player stays silent.");
            // erase returns the next route, so the loop goes on without a stale iterator.
            it = routes_.erase(it);
        }
    }
}

void AudioSystem::Shutdown() {
    if (!portAudio_) return;
    // Every channel moves to the null device before the cards are destroyed, so no route points at
    // a freed card. Pa_Terminate comes after the streams are closed.
    for (auto& [index, card] : cards_) MoveToNull(card.get());
    cards_.clear();
    portAudio_ = false;
    Pa_Terminate();
}

void AudioSystem::CheckDevices() {
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (it->second->Alive()) {
            ++it;
            continue;
        }
        const PaDeviceInfo* info = Pa_GetDeviceInfo(it->first);
        Warn(std::string("The sound card \"") + (info ? info->name : "?") +
             "\" stopped taking sound; playing on the null device, no sound is heard.");
        MoveToNull(it->second.get());
        // The card is removed after MoveToNull, so the warning names it while it is still looked
        // up, and only once.
        it = cards_.erase(it);
    }
}

void AudioSystem::SetWarningHook(std::function<void(const std::string&)> hook) {
    hook_ = std::move(hook);
    // Setting an empty hook keeps pending warnings waiting.
    if (!hook_) return;
    // Pending warnings are delivered in the order they were raised. clear() leaves pending_ empty
    // after the move.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& text : pending) hook_(text);
}

void AudioSystem::Warn(const std::string& text) {
    // told_ is never emptied: a repeated text stays silent for the life of the process. Texts that
    // name different cards still warn separately.
    if (!told_.insert(text).second) return;  // each reason once
    if (hook_)
        hook_(text);
    else
        pending_.push_back(text);
}

}  // namespace zv::audio
