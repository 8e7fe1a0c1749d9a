// A scripted player engine for the component's tests: it records every command and lets the test
// deliver notices as the real engine would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/playerengine.h"

namespace zvtest {

struct SentCommand {
    int code;
    unsigned serial;
    int i1, i2, i3;
    std::string s1;
    std::vector<int> eq;  // the 64 equalizer levels of a codec equalizer command
};

// Shared between the test and the engine, so that the commands sent while the component is
// destroyed (after which the engine is gone) can be read too.
struct EngineLog {
    std::vector<SentCommand> commands;
    std::function<void(const zv::audio::XA_Message&)> notify;
    bool deleted = false;
    // Codes only, in order.
    std::vector<int> Codes() const;
    // The commands with this code.
    std::vector<SentCommand> With(int code) const;
};

class ScriptedEngine : public zv::audio::PlayerEngine {
  public:
    explicit ScriptedEngine(std::shared_ptr<EngineLog> log) : log_(std::move(log)) {}
    ~ScriptedEngine() override { log_->deleted = true; }
    int Send(const zv::audio::PlayerCommand& c) override;
    void SetNotify(std::function<void(const zv::audio::XA_Message&)> notify) override {
        log_->notify = notify;
    }
    unsigned Priority() const override { return priority_; }
    void SetPriority(unsigned p) override { priority_ = p; }
    unsigned Version() const override { return version_; }
    int64_t ClockMs() const override { return clockMs_ ? clockMs_() : -1; }
    unsigned version_ = 0x030800;
    std::function<int64_t()> clockMs_;  // the engine's own clock; unset: none

  private:
    std::shared_ptr<EngineLog> log_;
    unsigned priority_ = 0;
};

// Notices as the engine sends them.
zv::audio::XA_Message StateNotice(int state, unsigned serial);
zv::audio::XA_Message TimeNotice(int hundredths, unsigned serial);
zv::audio::XA_Message PositionNotice(int offset, int range, unsigned serial);

}  // namespace zvtest
