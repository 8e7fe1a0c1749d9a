// EnginePlayer: the real player engine. One decoder thread per player decodes with libmpg123
// (float output, equalizer) into the player's MixerChannel ring, keeps about a second or more
// ahead of what is heard, and reports ready, state, position, time code and duration notices.
// Time code t is sent while the audio at t - 1.00 s is being heard; the ended state follows when
// the decoder has finished and the last second is still to be heard.
// Threads:
//   - Send(), SetNotify(), Priority(), SetPriority(), the destructor: the thread that created the
//     player (the user-interface thread, which must run a Qt event loop for notices to arrive);
//   - commands reach the decoder thread through an SPSC queue, notices come back through another
//     and are handed to the notice handler on the creating thread;
//   - the channel is read by the output device's thread (see MixerChannel).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "audio/engine/mixerchannel.h"
#include "audio/engine/spscqueue.h"
#include "audio/playerengine.h"

class QObject;

namespace zv::audio {

class OutputDevice;

class EnginePlayer : public PlayerEngine {
  public:
    EnginePlayer();
    ~EnginePlayer() override;

    int Send(const PlayerCommand& command) override;
    void SetNotify(std::function<void(const XA_Message&)> notify) override;
    unsigned Priority() const override { return priority_; }
    void SetPriority(unsigned p) override { priority_ = p; }
    // What the player's output device has played, in milliseconds.
    int64_t ClockMs() const override;

    // For tests and benchmarks.
    MixerChannel& Channel() { return channel_; }
    OutputDevice* Device() const;
    // Passes of the decoder thread's loop so far (tests wait for it to catch up with a hand clock).
    uint64_t Loops() const { return loops_.load(); }
    // Runs the decoder thread's loop now instead of at its next tick, with a time code even when
    // one went out less than 4 ms ago (any thread).
    void Wake();

    // Plain commands and notices as they travel between the threads.
    struct Command {
        int code;
        uint32_t serial;
        int i1, i2;
        char* text;  // owned: made by Send(), freed by the decoder thread
        XA_EqualizerInfo eq;
        bool eqOn;
    };
    struct Notice {
        int32_t code;
        uint32_t serial;
        uint8_t data[20];
    };

  private:
    class Decoder;

    void Post(const Command& c);
    void PostLocal(XA_Message m);
    void WakeUi();
    void Drain();
    void ApplyVolume();

    MixerChannel channel_;
    std::unique_ptr<Decoder> decoder_;
    SpscQueue<Command, 256> commands_;
    SpscQueue<Notice, 1024> notices_;
    std::deque<XA_Message> local_;  // notices made on the user-interface thread
    std::atomic<bool> quit_{false};
    std::atomic<bool> uiWakePending_{false};
    std::atomic<uint64_t> loops_{0};
    std::atomic<bool> reportNow_{false};
    // The sound of a play starts once the decoder thread has taken the play command and the
    // user-interface event that sent it is over, so that settings given right after Play (channel,
    // volume) are in force from the first sample. The device thread never takes startMutex_.
    std::mutex startMutex_;
    uint64_t playsSent_ = 0;   // user-interface thread: play commands sent so far
    uint64_t playGate_ = 0;    // guarded: the latest play whose sending event is over
    uint64_t playWanted_ = 0;  // guarded: the play the decoder thread is playing; 0: none
    void StartPlay(uint64_t play, bool fromDecoder);
    void HaltPlay();
    std::thread thread_;
    QObject* context_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::function<void(const XA_Message&)> notify_;
    unsigned priority_ = 0;
    int balance_ = 50, pcm_ = 100, master_ = 100;

    friend class Decoder;
};

}  // namespace zv::audio
