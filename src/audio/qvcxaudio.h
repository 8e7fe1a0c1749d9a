// TQVCXAudio: plays one MPEG audio stream. It sends the player's commands to its engine, turns
// the engine's notices into events, keeps the duration, a cue point and the last play position in
// hundredths of a second, loops a short stretch behind the cue point while cueing, and carries the
// time display past the end-of-stream notice until the audio has really run out. The run-out ticks
// come from a tick source (Qt timers in the program, a hand clock in tests) and count on the
// engine's own clock (the audio its device has played) when the engine has one, so a device that
// runs faster than real time ends the run-out as fast.
// Thread: user-interface thread only (notices and the run-out timer arrive there).
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/playerengine.h"
#include "audio/qvxanalyzer.h"
#include "audio/xamessage.h"

namespace zv {
class TickSource;
class Ticker;
}  // namespace zv

enum TOutputModule { WaveOutput = 0, DirectSound = 1 };
enum TOutputChannel { Mono_to_Left = 0, Stereo = 1, Mono_to_Right = 2 };

class TQVCXAudio : public QObject {
    Q_OBJECT
  public:
    using XA_Message = zv::audio::XA_Message;
    using EngineFactory = std::function<std::unique_ptr<zv::audio::PlayerEngine>()>;

    // The engine is made by factory (by default the real one on the sound system); the run-out
    // timer comes from ticks (by default zv::DefaultTickSource()), which must outlive the component.
    explicit TQVCXAudio(QObject* parent = nullptr, EngineFactory factory = {},
                        zv::TickSource* ticks = nullptr);
    ~TQVCXAudio() override;

    // Published properties.
    uint32_t Priority() const;
    void SetPriority(uint32_t p);
    uint32_t Soundcard() const { return soundcard_; }
    int32_t PlayerState() const { return playerState_; }
    const std::string& Filename() const { return filename_; }
    int32_t Duration() const { return duration_; }
    int32_t CuePoint() const { return cuePoint_; }
    void SetCuePoint(int32_t v) { cuePoint_ = v; }  // the plain field
    bool Cueing() const { return cueing_; }
    bool RemainingTime() const { return remainingTime_; }
    TOutputModule OutputModule() const { return outputModule_; }
    TOutputChannel OutputChannel() const { return outputChannel_; }

    // Published events (Sender first).
    std::function<void(TQVCXAudio*, XA_Message)> OnNotifyMessage;
    std::function<void(TQVCXAudio*)> OnNotifyReady;
    std::function<void(TQVCXAudio*, int State)> OnNotifyPlayerState;
    std::function<void(TQVCXAudio*, int Offset, int Range)> OnNotifyInputPosition;
    std::function<void(TQVCXAudio*, int Hours, int Minutes, int Seconds, int Fractions)>
        OnNotifyInputTimecode;
    std::function<void(TQVCXAudio*, int ID, int NbDevices, const std::string& Name,
                       const std::string& Description)>
        OnNotifyOutputModuleInfo;
    std::function<void(TQVCXAudio*, int ModuleID, int Index, int Flags, const std::string& Name,
                       const std::string& Description)>
        OnNotifyOutputDeviceInfo;
    std::function<void(TQVCXAudio*, int State)> OnNotifyStreamDuration;

    // Operations: each sends one command and passes the engine's result back.
    int Exit();
    int Play();
    int Pause();
    int Stop();
    int InputSeek(int offset, int range);
    int InputOpen(const std::string& FileName);
    int InputClose();
    int InputSendMessage(int type, const void* data, int size);
    int InputAddFilter(const std::string& name, int n);
    int InputRemoveFilter(const std::string& name, int n);
    int InputFilterList();
    int InputModuleRegister(const std::string& name);
    int InputModuleQuery(int id);
    int InputModulesList();
    int OutputOpen(const std::string& name);
    int OutputClose();
    int OutputSendMessage(int type, const void* data, int size);
    int OutputMute();
    int OutputUnmute();
    int OutputReset();
    int OutputDrain();
    int OutputAddFilter(const std::string& name, int n);
    int OutputRemoveFilter(const std::string& name, int n);
    int OutputFilterList();
    int OutputModuleRegister(const std::string& name);
    int OutputModuleQuery(int id);
    int OutputModulesList();
    int SetPlayerMode(int mode);
    int GetPlayerMode();
    int SetPlayerEnvironmentInteger(const std::string& name, int value);
    int GetPlayerEnvironmentInteger(const std::string& name);
    int SetPlayerEnvironmentString(const std::string& name, const std::string& value);
    int GetPlayerEnvironmentString(const std::string& name);
    int UnsetPlayerEnvironment(const std::string& name);
    int SetInputName(const std::string& name);
    int GetInputName();
    int SetInputModule(int id);
    int GetInputModule();
    int SetInputPositionRange(int range);
    int GetInputPositionRange();
    int SetInputTimecodeGranularity(int g);
    int GetInputTimecodeGranularity();
    int SetOutputName(const std::string& name);
    int GetOutputName();
    int SetOutputModule(int id);
    int GetOutputModule();
    int SetOutputVolume(int balance, int pcmLevel, int masterLevel);
    int GetOutputVolume();
    int SetOutputChannels(int channels);
    int GetOutputChannels();
    int SetOutputPorts(int ports);
    int GetOutputPorts();
    int SetCodecQuality(int quality);
    int GetCodecQuality();
    int SetCodecEqualizer(const zv::audio::XA_EqualizerInfo* eq);
    int GetCodecEqualizer();
    int SetNotificationMask(int mask);
    int GetNotificationMask();
    int SetDebugLevel(int level);
    int GetDebugLevel();

    std::string ErrorString(int code) const;
    void SetCuePoint();  // CuePoint := the last play position (the operation)
    void SetCueing(bool v);
    void SetRemainTime(bool v);
    void SetSoundCard(uint32_t n);
    void SetOutputModuleType(TOutputModule m);
    void SetOutputChannelType(TOutputChannel c);
    void ResetOutputName();

    // The engine (for tests and tools); null when it could not be made.
    zv::audio::PlayerEngine* Engine() const { return engine_.get(); }
    bool RunOutActive() const;

  private:
    void OnWindowsMessage(const XA_Message& msg);
    void SetRemTime();
    void StartRunOut();
    int64_t RunOutClock() const;
    void RaiseTime(int hours, int t);
    int SendN(int code);
    int SendI(int code, int i1);
    int SendII(int code, int i1, int i2);
    int SendS(int code, const std::string& s, int i1 = 0);
    int SendCommand(zv::audio::PlayerCommand c);

    TQVXAnalyzer* analyzer_ = nullptr;
    zv::TickSource* ticks_ = nullptr;
    std::unique_ptr<zv::Ticker> runOutTimer_;
    std::unique_ptr<zv::audio::PlayerEngine> engine_;
    uint32_t soundcard_ = 0;
    int32_t playerState_ = 0;
    std::string filename_;
    int32_t duration_ = 0;
    int32_t cuePoint_ = 0;
    bool cueing_ = false;
    bool remainingTime_ = false;
    TOutputModule outputModule_ = WaveOutput;
    TOutputChannel outputChannel_ = Stereo;
    int32_t position_ = 0;
    // What is being heard, in hundredths: the time code less the second the decoder runs ahead,
    // never below 0. The run-out counts from here: position_ keeps the undelayed time code in the
    // first second, which for a track of a second or less is already its end.
    int32_t heard_ = 0;
    uint32_t serial_ = 0;  // of the latest InputOpen; notices of older ones are dropped
    // Run-out record.
    int32_t runOutPosition_ = 0;
    int32_t runOutDuration_ = 0;
    bool runOutRemaining_ = false;
    int64_t lastClock_ = 0;  // the clock's hundredths at the last run-out tick
};
