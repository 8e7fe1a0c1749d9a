/*
 * Wraps a PlayerEngine in a component. Each command becomes a PlayerCommand stamped with the
 * current serial and sent to the engine, and the engine's notices come back through
 * OnWindowsMessage. OnWindowsMessage drops notices from an older serial and turns the rest into
 * the On… callbacks. Times are in hundredths of a second. InputOpen measures the file with the
 * owned analyser and sets duration_; timecode notices set position_ and heard_. When the engine
 * reports state 3, a run-out timer keeps the shown time moving to the length, and state 3 is
 * passed on only after that. Cueing loops a short stretch after the cue point by seeking back.
 */
#include "audio/qvcxaudio.h"

#include <algorithm>

#include "core/ticksource.h"

#include "audio/engine/audiosystem.h"
#include "audio/engine/engineplayer.h"

using namespace zv::audio;

// A null ticks argument selects the default tick source. The numbered steps run in this order
// because steps 4 and 5 need the engine.
TQVCXAudio::TQVCXAudio(QObject* parent, EngineFactory factory, zv::TickSource* ticks)
    : QObject(parent), ticks_(ticks ? ticks : &zv::DefaultTickSource()) {
    // 1. No file; the analyser, owned here.
    analyzer_ = new TQVXAnalyzer();
    // 2. The run-out timer, disabled (1 ms when running).
    runOutTimer_ = ticks_->NewTicker([this] { SetRemTime(); });
    // 3. Stereo, stored only.
    outputChannel_ = Stereo;
    // 6. The engine (4 and 5 need it: its version and where its notices go).
    bool threw = false;
    // A factory that throws leaves engine_ empty with one warning; every later command then
    // returns -1 without being sent.
    try {
        engine_ = factory ? factory() : std::make_unique<EnginePlayer>();
    } catch (...) {
        threw = true;
        AudioSystem::Instance().Warn("Exception thrown by player_new :-(");
    }
    if (!engine_) {
        if (!threw) AudioSystem::Instance().Warn("Cannot Start Xaudio Player");
    } else {
        // 4. The version.
        const unsigned v = engine_->Version();
        // The version word must hold major 3 and minor 8: 0x030800 gives (v >> 16) = 3 and (v >>
        // 8) & 0xff = 8.
        if (((v >> 16) & 0xff) != 3 || ((v >> 8) & 0xff) != 8)
            AudioSystem::Instance().Warn("Incorrect Version of Xaudio Dll");
        // 5. Notices come to OnWindowsMessage.
        engine_->SetNotify([this](const XA_Message& m) { OnWindowsMessage(m); });
    }
    // 7.-9.
    OutputModuleRegister("dsound_output_module_register@xa_dsound_output.dll");
    SetPlayerEnvironmentInteger("OUTPUT.DIRECTSOUND.WINDOW", 0);
    SetInputTimecodeGranularity(1);
}

// The commands go out while the engine still exists. The notice handler is cleared before the
// engine is deleted so no notice reaches this half-destroyed object.
TQVCXAudio::~TQVCXAudio() {
    Stop();
    InputClose();
    OutputReset();
    Exit();
    if (engine_) engine_->SetNotify({});
    engine_.reset();
    runOutTimer_->Stop();
    delete analyzer_;
}

uint32_t TQVCXAudio::Priority() const {
    return engine_ ? engine_->Priority() : 0;
}
void TQVCXAudio::SetPriority(uint32_t p) {
    if (engine_) engine_->SetPriority(p);
}

bool TQVCXAudio::RunOutActive() const {
    return runOutTimer_->IsActive();
}

// An engine clock of 12345 ms gives 1234 hundredths. Without an engine, or when ClockMs is -1, the
// tick source's time is used.
int64_t TQVCXAudio::RunOutClock() const {
    // In hundredths: the engine's clock (what its device has played), else the tick source's.
    int64_t ms = engine_ ? engine_->ClockMs() : -1;
    if (ms < 0) ms = ticks_->NowMs();
    return ms / 10;
}

// --- sending

int TQVCXAudio::SendCommand(PlayerCommand c) {
    // Every command sent without an engine returns -1.
    if (!engine_) return -1;
    // The stamp lets OnWindowsMessage tell this file's notices from an earlier file's.
    c.serial = serial_;
    return engine_->Send(c);
}
int TQVCXAudio::SendN(int code) {
    // Field order as used throughout: code, serial (overwritten in SendCommand), two ints, a third
    // int or size, a data pointer, then two strings.
    return SendCommand({code, 0, 0, 0, 0, nullptr, {}, {}});
}
int TQVCXAudio::SendI(int code, int i1) {
    return SendCommand({code, 0, i1, 0, 0, nullptr, {}, {}});
}
int TQVCXAudio::SendII(int code, int i1, int i2) {
    return SendCommand({code, 0, i1, i2, 0, nullptr, {}, {}});
}
int TQVCXAudio::SendS(int code, const std::string& s, int i1) {
    return SendCommand({code, 0, i1, 0, 0, nullptr, s, {}});
}

int TQVCXAudio::Exit() {
    return SendN(XA_MSG_COMMAND_EXIT);
}
int TQVCXAudio::Play() {
    return SendN(XA_MSG_COMMAND_PLAY);
}
int TQVCXAudio::Pause() {
    return SendN(XA_MSG_COMMAND_PAUSE);
}
int TQVCXAudio::Stop() {
    return SendN(XA_MSG_COMMAND_STOP);
}
int TQVCXAudio::InputSeek(int offset, int range) {
    return SendII(XA_MSG_COMMAND_SEEK, offset, range);
}
int TQVCXAudio::InputClose() {
    return SendN(XA_MSG_COMMAND_INPUT_CLOSE);
}
int TQVCXAudio::InputSendMessage(int type, const void* data, int size) {
    // Only the low 16 bits of the type are sent.
    return SendCommand({XA_MSG_COMMAND_INPUT_SEND_MESSAGE, 0, type & 0xffff, 0, size, data, {}, {}});
}
int TQVCXAudio::InputAddFilter(const std::string& name, int n) {
    return SendS(XA_MSG_COMMAND_INPUT_ADD_FILTER, name, n);
}
int TQVCXAudio::InputRemoveFilter(const std::string& name, int n) {
    return SendS(XA_MSG_COMMAND_INPUT_REMOVE_FILTER, name, n);
}
int TQVCXAudio::InputFilterList() {
    return SendN(XA_MSG_COMMAND_INPUT_FILTERS_LIST);
}
int TQVCXAudio::InputModuleRegister(const std::string& name) {
    return SendS(XA_MSG_COMMAND_INPUT_MODULE_REGISTER, name);
}
int TQVCXAudio::InputModuleQuery(int id) {
    return SendI(XA_MSG_COMMAND_INPUT_MODULE_QUERY, id);
}
int TQVCXAudio::InputModulesList() {
    return SendN(XA_MSG_COMMAND_INPUT_MODULES_LIST);
}
int TQVCXAudio::OutputOpen(const std::string& name) {
    return SendS(XA_MSG_COMMAND_OUTPUT_OPEN, name);
}
int TQVCXAudio::OutputClose() {
    return SendN(XA_MSG_COMMAND_OUTPUT_CLOSE);
}
int TQVCXAudio::OutputSendMessage(int type, const void* data, int size) {
    return SendCommand({XA_MSG_COMMAND_OUTPUT_SEND_MESSAGE, 0, type & 0xffff, 0, size, data, {}, {}});
}
int TQVCXAudio::OutputMute() {
    return SendN(XA_MSG_COMMAND_OUTPUT_MUTE);
}
int TQVCXAudio::OutputUnmute() {
    return SendN(XA_MSG_COMMAND_OUTPUT_UNMUTE);
}
int TQVCXAudio::OutputReset() {
    return SendN(XA_MSG_COMMAND_OUTPUT_RESET);
}
int TQVCXAudio::OutputDrain() {
    return SendN(XA_MSG_COMMAND_OUTPUT_DRAIN);
}
int TQVCXAudio::OutputAddFilter(const std::string& name, int n) {
    return SendS(XA_MSG_COMMAND_OUTPUT_ADD_FILTER, name, n);
}
int TQVCXAudio::OutputRemoveFilter(const std::string& name, int n) {
    return SendS(XA_MSG_COMMAND_OUTPUT_REMOVE_FILTER, name, n);
}
int TQVCXAudio::OutputFilterList() {
    return SendN(XA_MSG_COMMAND_OUTPUT_FILTERS_LIST);
}
int TQVCXAudio::OutputModuleRegister(const std::string& name) {
    return SendS(XA_MSG_COMMAND_OUTPUT_MODULE_REGISTER, name);
}
int TQVCXAudio::OutputModuleQuery(int id) {
    return SendI(XA_MSG_COMMAND_OUTPUT_MODULE_QUERY, id);
}
int TQVCXAudio::OutputModulesList() {
    return SendN(XA_MSG_COMMAND_OUTPUT_MODULES_LIST);
}
int TQVCXAudio::SetPlayerMode(int mode) {
    return SendI(XA_MSG_SET_PLAYER_MODE, mode);
}
int TQVCXAudio::GetPlayerMode() {
    return SendN(XA_MSG_GET_PLAYER_MODE);
}
int TQVCXAudio::SetPlayerEnvironmentInteger(const std::string& name, int value) {
    return SendS(XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER, name, value);
}
int TQVCXAudio::GetPlayerEnvironmentInteger(const std::string& name) {
    return SendS(XA_MSG_GET_PLAYER_ENVIRONMENT_INTEGER, name);
}
int TQVCXAudio::SetPlayerEnvironmentString(const std::string& name, const std::string& value) {
    return SendCommand({XA_MSG_SET_PLAYER_ENVIRONMENT_STRING, 0, 0, 0, 0, nullptr, name, value});
}
int TQVCXAudio::GetPlayerEnvironmentString(const std::string& name) {
    return SendS(XA_MSG_GET_PLAYER_ENVIRONMENT_STRING, name);
}
int TQVCXAudio::UnsetPlayerEnvironment(const std::string& name) {
    return SendS(XA_MSG_UNSET_PLAYER_ENVIRONMENT, name);
}
int TQVCXAudio::SetInputName(const std::string& name) {
    return SendS(XA_MSG_SET_INPUT_NAME, name);
}
int TQVCXAudio::GetInputName() {
    return SendN(XA_MSG_GET_INPUT_NAME);
}
int TQVCXAudio::SetInputModule(int id) {
    return SendI(XA_MSG_SET_INPUT_MODULE, id);
}
int TQVCXAudio::GetInputModule() {
    return SendN(XA_MSG_GET_INPUT_MODULE);
}
int TQVCXAudio::SetInputPositionRange(int range) {
    return SendI(XA_MSG_SET_INPUT_POSITION_RANGE, range);
}
int TQVCXAudio::GetInputPositionRange() {
    return SendN(XA_MSG_GET_INPUT_POSITION_RANGE);
}
int TQVCXAudio::SetInputTimecodeGranularity(int g) {
    return SendI(XA_MSG_SET_INPUT_TIMECODE_GRANULARITY, g);
}
int TQVCXAudio::GetInputTimecodeGranularity() {
    return SendN(XA_MSG_GET_INPUT_TIMECODE_GRANULARITY);
}
int TQVCXAudio::SetOutputName(const std::string& name) {
    return SendS(XA_MSG_SET_OUTPUT_NAME, name);
}
int TQVCXAudio::GetOutputName() {
    return SendN(XA_MSG_GET_OUTPUT_NAME);
}
int TQVCXAudio::SetOutputModule(int id) {
    return SendI(XA_MSG_SET_OUTPUT_MODULE, id);
}
int TQVCXAudio::GetOutputModule() {
    return SendN(XA_MSG_GET_OUTPUT_MODULE);
}
int TQVCXAudio::SetOutputVolume(int balance, int pcmLevel, int masterLevel) {
    return SendCommand({XA_MSG_SET_OUTPUT_VOLUME, 0, balance, pcmLevel, masterLevel, nullptr, {}, {}});
}
int TQVCXAudio::GetOutputVolume() {
    return SendN(XA_MSG_GET_OUTPUT_VOLUME);
}
int TQVCXAudio::SetOutputChannels(int channels) {
    return SendI(XA_MSG_SET_OUTPUT_CHANNELS, channels);
}
int TQVCXAudio::GetOutputChannels() {
    return SendN(XA_MSG_GET_OUTPUT_CHANNELS);
}
int TQVCXAudio::SetOutputPorts(int ports) {
    return SendI(XA_MSG_SET_OUTPUT_PORTS, ports);
}
int TQVCXAudio::GetOutputPorts() {
    return SendN(XA_MSG_GET_OUTPUT_PORTS);
}
int TQVCXAudio::SetCodecQuality(int quality) {
    // Only the low byte of the quality is sent.
    return SendI(XA_MSG_SET_CODEC_QUALITY, quality & 0xff);
}
int TQVCXAudio::GetCodecQuality() {
    return SendN(XA_MSG_GET_CODEC_QUALITY);
}
int TQVCXAudio::SetCodecEqualizer(const XA_EqualizerInfo* eq) {
    return SendCommand({XA_MSG_SET_CODEC_EQUALIZER, 0, 0, 0, 0, eq, {}, {}});
}
int TQVCXAudio::GetCodecEqualizer() {
    return SendN(XA_MSG_GET_CODEC_EQUALIZER);
}
int TQVCXAudio::SetNotificationMask(int mask) {
    return SendI(XA_MSG_SET_NOTIFICATION_MASK, mask);
}
int TQVCXAudio::GetNotificationMask() {
    return SendN(XA_MSG_GET_NOTIFICATION_MASK);
}
int TQVCXAudio::SetDebugLevel(int level) {
    return SendI(XA_MSG_SET_DEBUG_LEVEL, level);
}
int TQVCXAudio::GetDebugLevel() {
    return SendN(XA_MSG_GET_DEBUG_LEVEL);
}

std::string TQVCXAudio::ErrorString(int code) const {
    // Without an engine the text is just "error" and the number.
    return engine_ ? engine_->ErrorString(code) : std::string("error ") + std::to_string(code);
}

// --- the component's own operations

int TQVCXAudio::InputOpen(const std::string& FileName) {
    // A refused file gives -1 (the component's own result; nothing is sent).
    if (FileName.size() <= 4) return -1;
    // Names of four characters or fewer are refused above, before the analyser runs. The analyser
    // is limited to one frame here.
    analyzer_->SetMaxFrames(1);
    if (analyzer_->SetFileName(FileName) != 0) return -1;
    // The analyser's figure divided by ten gives hundredths, the unit of duration_.
    int32_t d = analyzer_->Duration() / 10;
    // A length that is not positive is stored and reported as state 3 at once; nothing is sent to
    // the engine.
    if (d <= 0) {
        duration_ = d;
        if (OnNotifyPlayerState) OnNotifyPlayerState(this, 3);
        return -1;
    }
    // A file under one second is lengthened by 100: 50 hundredths become 150.
    if (d < 100) d += 100;
    duration_ = d;
    filename_ = FileName;
    cuePoint_ = 0;
    heard_ = 0;
    ++serial_;  // notices of the previous file are dropped from here on
    const int r = SendS(XA_MSG_COMMAND_INPUT_OPEN, FileName);
    // Announces the time again in the current display mode.
    SetRemainTime(remainingTime_);
    return r;
}

void TQVCXAudio::RaiseTime(int hours, int t) {
    // The hundredths are split into minutes, seconds and hundredths: 12345 gives 2 min, 3 s, 45.
    if (OnNotifyInputTimecode) OnNotifyInputTimecode(this, hours, t / 6000, (t % 6000) / 100, t % 100);
}

void TQVCXAudio::SetRemainTime(bool v) {
    remainingTime_ = v;
    const int t = v ? duration_ - position_ : position_;
    RaiseTime(0, t);
}

void TQVCXAudio::SetCuePoint() {
    cuePoint_ = position_;
}

void TQVCXAudio::SetCueing(bool v) {
    // Turning cueing on shows state 4 at once; turning it off leaves playerState_ as it is.
    if (v) playerState_ = 4;
    cueing_ = v;
}

void TQVCXAudio::SetSoundCard(uint32_t n) {
    soundcard_ = n;
    ResetOutputName();
}

void TQVCXAudio::SetOutputModuleType(TOutputModule m) {
    outputModule_ = m;
    ResetOutputName();
}

void TQVCXAudio::ResetOutputName() {
    const std::string name =
        (outputModule_ == WaveOutput ? "/dev/wave/" : "/dev/dsound/") + std::to_string(soundcard_);
    SetOutputName(name);
    const TOutputChannel old = outputChannel_;
    // outputChannel_ is flipped to a different value so that SetOutputChannelType(old) does not
    // return early. That resends the volume and channel commands to the new output.
    outputChannel_ = old == Stereo ? Mono_to_Left : Stereo;
    SetOutputChannelType(old);
}

void TQVCXAudio::SetOutputChannelType(TOutputChannel c) {
    // Choosing the current setting sends nothing, which ResetOutputName relies on working round.
    if (c == outputChannel_) return;
    outputChannel_ = c;
    switch (c) {
        case Stereo:
            // Balance 50 for stereo, 0 for left and 100 for right, each time with full PCM and
            // master levels.
            SetOutputVolume(50, 255, 255);
            SetOutputChannels(XA_OUTPUT_STEREO);
            break;
        case Mono_to_Left:
            SetOutputVolume(0, 255, 255);
            SetOutputChannels(XA_OUTPUT_MONO_MIX);
            break;
        case Mono_to_Right:
            SetOutputVolume(100, 255, 255);
            SetOutputChannels(XA_OUTPUT_MONO_MIX);
            break;
    }
}

// --- notices

void TQVCXAudio::OnWindowsMessage(const XA_Message& msg) {
    // Notices with serial 0 always pass.
    if (msg.serial != 0 && msg.serial != serial_) return;  // belongs to a file opened before
    if (OnNotifyMessage) OnNotifyMessage(this, msg);
    // Only the low byte of the code selects the case; OnNotifyMessage above still got the full
    // message.
    switch (msg.code & 0xff) {
        case XA_MSG_NOTIFY_READY:
            if (OnNotifyReady) OnNotifyReady(this);
            break;
        case XA_MSG_NOTIFY_PLAYER_STATE: {
            const int s = msg.Byte(0);
            playerState_ = s;
            // Any state notice during the run-out ends it and resets the shown time and position
            // to zero.
            if (runOutTimer_->IsActive()) {
                runOutTimer_->Stop();
                if (OnNotifyInputTimecode) OnNotifyInputTimecode(this, 0, 0, 0, 0);
                if (OnNotifyInputPosition) OnNotifyInputPosition(this, 0, duration_);
            }
            if (s == 0) {
                // Stopped: the input is moved back to the start and the length is forgotten.
                InputSeek(0, duration_);
                duration_ = 0;
            }
            // A pause while cueing jumps back to the cue point. Any state but playing ends cueing,
            // and while cueing lasts the state shown is 4.
            if (cueing_ && s == 2) InputSeek(cuePoint_, duration_);
            if (s != 1) cueing_ = false;
            if (cueing_) playerState_ = 4;
            // State 3 is held back: the run-out starts, and SetRemTime raises state 3 when the
            // shown time reaches the length.
            if (playerState_ == 3)
                StartRunOut();
            else if (OnNotifyPlayerState)
                OnNotifyPlayerState(this, playerState_);
            break;
        }
        case XA_MSG_NOTIFY_INPUT_POSITION:
            if (OnNotifyInputPosition) OnNotifyInputPosition(this, msg.Int(0), msg.Int(4));
            break;
        case XA_MSG_NOTIFY_INPUT_TIMECODE: {
            const int h = msg.Byte(0);
            // The hours, minutes, seconds and hundredths in bytes 0–3 become hundredths: 0, 1, 2,
            // 34 gives 6234.
            const int decoded = msg.Byte(3) + 100 * msg.Byte(2) + 6000 * msg.Byte(1) + 360000 * h;
            position_ = decoded;
            // heard_ trails the decoded time by one second and never goes below zero.
            heard_ = std::max(decoded - 100, 0);
            int t;
            if (cueing_) {
                t = cuePoint_;
            } else if (decoded > 100) {
                position_ = decoded - 100;
                t = position_;
            } else {
                t = 0;
            }
            if (remainingTime_) t = duration_ - t;
            // During the run-out the timer drives the display, so decoded times are not shown.
            if (!runOutTimer_->IsActive()) RaiseTime(h, t);
            // The cue loop is the 1.25 s after the cue point as heard: the decoder runs one second
            // ahead of what is heard, so the jump back comes at cue point + 2.25 s of decoding.
            if (cueing_ && decoded - 100 > cuePoint_ + 125) InputSeek(cuePoint_, duration_);
            break;
        }
        case XA_MSG_NOTIFY_OUTPUT_MODULE_INFO:
            if (OnNotifyOutputModuleInfo)
                OnNotifyOutputModuleInfo(this, msg.Byte(0), msg.Byte(1), msg.name, msg.description);
            break;
        case XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO:
            if (OnNotifyOutputDeviceInfo)
                OnNotifyOutputDeviceInfo(this, msg.Byte(0), msg.Byte(1), msg.Byte(2), msg.name,
                                         msg.description);
            break;
        case XA_MSG_NOTIFY_INPUT_STREAM_DURATION:
            if (OnNotifyStreamDuration) OnNotifyStreamDuration(this, msg.Int(0));
            break;
        default:
            break;
    }
}

void TQVCXAudio::StartRunOut() {
    // The run-out starts from heard_ and works on copies, so later notices cannot move it.
    runOutPosition_ = heard_;
    runOutDuration_ = duration_;
    runOutRemaining_ = remainingTime_;
    lastClock_ = RunOutClock();
    runOutTimer_->Start(1);
}

void TQVCXAudio::SetRemTime() {
    if (runOutPosition_ < runOutDuration_) {
        // The hundredths the clock moved since the last tick: the whole step, not its last digit,
        // so a clock that moves a second or more between two ticks (a device faster than real
        // time) is not taken for one that stood still. A clock that went back (the player moved
        // to another device) counts as not moving.
        const int64_t h = RunOutClock();
        // At most 99 hundredths are left to run: with heard_ at 9000 and a length of 10000, it
        // starts at 9901.
        if (runOutPosition_ + 99 < runOutDuration_) runOutPosition_ = runOutDuration_ - 99;
        // Each tick adds at most 100 hundredths.
        const int64_t step = std::clamp<int64_t>(h - lastClock_, 0, 100);
        // Never past the end: a late tick (a busy machine) must not show more than the length.
        runOutPosition_ = std::min(runOutPosition_ + int32_t(step), runOutDuration_);
        lastClock_ = h;
        const int t = runOutRemaining_ ? runOutDuration_ - runOutPosition_ : runOutPosition_;
        RaiseTime(0, t);
        return;
    }
    // The shown time has reached the length, so the timer stops and the held-back state 3 is
    // reported.
    runOutTimer_->Stop();
    playerState_ = 3;
    if (OnNotifyPlayerState) OnNotifyPlayerState(this, 3);
}
