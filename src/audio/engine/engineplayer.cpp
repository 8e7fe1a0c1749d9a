/*
 * Connects the user-interface thread to one decoder thread and to the player's MixerChannel.
 * Send() turns each PlayerCommand into a Command posted through the command queue, or, for volume,
 * output name, channel mode, pitch and the module list, acts at once on the calling thread.
 * Notices from the decoder queue and from local_ reach the notice handler through Drain(), which a
 * queued call on context_ runs on the Qt event loop. A play only becomes audible once StartPlay()
 * has been called both by the decoder thread and by the queued call that Send() makes for that
 * play.
 */
#include "audio/engine/engineplayer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "audio/engine/audiosystem.h"
#include "audio/engine/enginedecoder.h"

namespace zv::audio {

// 0 and -1 get words; any other code, for example -5, becomes "error -5".
std::string PlayerEngine::ErrorString(int code) const {
    switch (code) {
        case 0:
            return "success";
        case -1:
            return "failure";
        default:
            return "error " + std::to_string(code);
    }
}

namespace {
// Returns the number after either device prefix, for example "/dev/dsound/2" gives 2. A bare
// prefix, another name or non-digits after the prefix all give device 0.
int DeviceIndexOf(const std::string& name) {
    for (const char* prefix : {"/dev/wave/", "/dev/dsound/"}) {
        const size_t n = std::strlen(prefix);
        if (name.compare(0, n, prefix) == 0 && name.size() > n) return std::atoi(name.c_str() + n);
    }
    return 0;
}

}  // namespace

// The decoder must exist before the thread that runs it starts. The channel is attached to device
// 0 and given its gains before the decoder thread can write to it.
EnginePlayer::EnginePlayer() {
    context_ = new QObject();
    decoder_ = std::make_unique<Decoder>(*this);
    AudioSystem::Instance().Attach(&channel_, 0);
    ApplyVolume();
    thread_ = std::thread([this] { decoder_->Run(); });
}

EnginePlayer::~EnginePlayer() {
    *alive_ = false;
    quit_ = true;
    // Wakes a sleeping decoder thread so it sees quit_ now instead of at its next tick.
    channel_.DecoderWakeup().Post();
    thread_.join();
    decoder_.reset();  // before the members it uses
    // The channel is only detached after the decoder thread has joined and the decoder is gone, so
    // nothing writes to it any more.
    AudioSystem::Instance().Detach(&channel_);
    // Commands the decoder never took still own their text, so it is freed here.
    Command c;
    while (commands_.Pop(c)) delete[] c.text;
    delete context_;
}

OutputDevice* EnginePlayer::Device() const {
    return AudioSystem::Instance().DeviceOf(const_cast<MixerChannel*>(&channel_));
}

// Frames heard times 1000 over the device rate: 96000 frames at 48000 Hz give 2000 ms. Gives -1
// when there is no device or its rate is not positive.
int64_t EnginePlayer::ClockMs() const {
    const OutputDevice* dev = Device();
    if (!dev || dev->Rate() <= 0) return -1;
    return int64_t(dev->FramesHeard() * 1000 / uint64_t(dev->Rate()));
}

void EnginePlayer::SetNotify(std::function<void(const XA_Message&)> notify) {
    notify_ = std::move(notify);
}

// Each side records its half, and the sound starts only once both have reached the same play. For
// example, if the decoder takes play 3 while playGate_ is still 2, nothing sounds. The queued call
// then sets playGate_ to 3 and starts the channel.
void EnginePlayer::StartPlay(uint64_t play, bool fromDecoder) {
    std::lock_guard lock(startMutex_);
    if (fromDecoder)
        playWanted_ = play;
    else
        playGate_ = play;
    if (playWanted_ == play && playGate_ >= play) channel_.SetPlaying(true);
}

// Clearing playWanted_ keeps a queued user-interface StartPlay() for the stopped play from
// starting the sound again.
void EnginePlayer::HaltPlay() {
    std::lock_guard lock(startMutex_);
    playWanted_ = 0;
    channel_.SetPlaying(false);
}

// Yields while the 256-entry queue is full, so a command is never dropped.
void EnginePlayer::Post(const Command& c) {
    while (!commands_.Push(c)) std::this_thread::yield();
    channel_.DecoderWakeup().Post();
}

void EnginePlayer::Wake() {
    reportNow_ = true;
    channel_.DecoderWakeup().Post();
}

void EnginePlayer::PostLocal(XA_Message m) {
    local_.push_back(std::move(m));
    WakeUi();
}

// exchange() returns the previous flag, so only the first call since the last Drain() queues an
// event.
void EnginePlayer::WakeUi() {
    if (uiWakePending_.exchange(true)) return;
    QMetaObject::invokeMethod(
        context_, [this] { Drain(); }, Qt::QueuedConnection);
}

void EnginePlayer::Drain() {
    // The flag is cleared before reading the queues, so a notice pushed meanwhile queues a new
    // Drain() instead of being stranded.
    uiWakePending_.store(false);
    // This local copy keeps the flag valid even if a handler destroys the player; the destructor
    // clears it, which stops both loops.
    auto alive = alive_;
    Notice n;
    while (*alive && notices_.Pop(n)) {
        XA_Message m;
        m.code = n.code;
        m.serial = n.serial;
        std::memcpy(m.data.data(), n.data, sizeof n.data);
        if (notify_) notify_(m);
    }
    while (*alive && !local_.empty()) {
        XA_Message m = std::move(local_.front());
        local_.pop_front();
        if (notify_) notify_(m);
    }
}

void EnginePlayer::ApplyVolume() {
    // Example: pcm 80 and master 50 give level 0.4. Balance 75 gives left 0.5 and right 1.0, and
    // balance 25 gives left 1.0 and right 0.5.
    const float level = float(pcm_) / 100.0f * float(master_) / 100.0f;
    const float left = balance_ <= 50 ? 1.0f : float(100 - balance_) / 50.0f;
    const float right = balance_ >= 50 ? 1.0f : float(balance_) / 50.0f;
    channel_.SetGains(level * left, level * right);
}

int EnginePlayer::Send(const PlayerCommand& pc) {
    // text stays null and the equalizer stays zeroed unless the case below fills it.
    Command c{pc.code, pc.serial, pc.i1, pc.i2, nullptr, {}, false};
    // The copy includes the terminator; the decoder thread frees it.
    auto withText = [&] {
        c.text = new char[pc.s1.size() + 1];
        std::memcpy(c.text, pc.s1.c_str(), pc.s1.size() + 1);
    };
    switch (pc.code) {
        case XA_MSG_COMMAND_INPUT_OPEN:
            withText();
            Post(c);
            return 0;
        case XA_MSG_COMMAND_PLAY: {
            // The sound starts at the device's next buffer once the decoder thread has the command
            // and this event is over (see StartPlay).
            const uint64_t play = ++playsSent_;
            // The play number travels to the decoder thread in i1.
            c.i1 = int(play);
            Post(c);
            // A queued call runs only after the current event has returned.
            QMetaObject::invokeMethod(
                context_, [this, play] { StartPlay(play, false); }, Qt::QueuedConnection);
            return 0;
        }
        case XA_MSG_COMMAND_PAUSE:
        case XA_MSG_COMMAND_STOP:
        case XA_MSG_COMMAND_SEEK:
        case XA_MSG_COMMAND_INPUT_CLOSE:
        case XA_MSG_COMMAND_OUTPUT_RESET:
        case XA_MSG_SET_INPUT_POSITION_RANGE:
            Post(c);
            return 0;
        case XA_MSG_SET_CODEC_EQUALIZER:
            // With a null pointer the equalizer stays zero and off. Otherwise it is on when any of
            // the 32 bands on either side is nonzero.
            if (pc.ptr) {
                std::memcpy(&c.eq, pc.ptr, sizeof c.eq);
                for (int i = 0; i < 32; ++i) c.eqOn = c.eqOn || c.eq.left[i] != 0 || c.eq.right[i] != 0;
            }
            Post(c);
            return 0;
        case XA_MSG_COMMAND_OUTPUT_MODULES_LIST: {
            // For each of the two modules this sends one module notice and then one notice per
            // device, using the names DeviceIndexOf() parses. Three devices give 8 notices.
            const auto& devices = AudioSystem::Instance().Devices();
            for (int module : {int(kModuleWave), int(kModuleDSound)}) {
                XA_Message m;
                m.code = XA_MSG_NOTIFY_OUTPUT_MODULE_INFO;
                m.SetByte(0, uint8_t(module));
                m.SetByte(1, uint8_t(devices.size()));
                m.name = module == kModuleWave ? "wave" : "dsound";
                m.description = module == kModuleWave ? "Sound output" : "Sound output (second name)";
                PostLocal(m);
                for (size_t i = 0; i < devices.size(); ++i) {
                    XA_Message d;
                    d.code = XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO;
                    d.SetByte(0, uint8_t(module));
                    d.SetByte(1, uint8_t(i));
                    d.SetByte(2, uint8_t(devices[i].flags));
                    d.name = (module == kModuleWave ? "/dev/wave/" : "/dev/dsound/") + std::to_string(i);
                    d.description = devices[i].description;
                    PostLocal(d);
                }
            }
            return 0;
        }
        case XA_MSG_SET_OUTPUT_NAME:
            return AudioSystem::Instance().Attach(&channel_, DeviceIndexOf(pc.s1)) ? 0 : -1;
        case XA_MSG_SET_OUTPUT_VOLUME:
            // 255 leaves a value unchanged; any other value is clamped to 0..100.
            if (pc.i1 != 255) balance_ = std::clamp(pc.i1, 0, 100);
            if (pc.i2 != 255) pcm_ = std::clamp(pc.i2, 0, 100);
            if (pc.i3 != 255) master_ = std::clamp(pc.i3, 0, 100);
            ApplyVolume();
            return 0;
        case XA_MSG_SET_OUTPUT_CHANNELS:
            channel_.SetMono(pc.i1 == XA_OUTPUT_MONO_MIX);
            return 0;
        case XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER:
            if (pc.s1 == kEnvPitch) channel_.SetPitch(pc.i1);
            return 0;
        default:
            return 0;
    }
}

}  // namespace zv::audio
