// PlayerEngine: what the player component drives. The real engine (EnginePlayer) decodes and plays;
// tests put a scripted engine in its place.
// Threads: every method is called on the thread that created the engine (the user-interface
// thread), and the notice handler is called on that thread too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "audio/xamessage.h"

namespace zv::audio {

class PlayerEngine {
  public:
    virtual ~PlayerEngine() = default;
    // Sends one command; the result is passed back by the component unchanged.
    virtual int Send(const PlayerCommand& command) = 0;
    // Where notices go; set once by the component, cleared before the engine is deleted.
    virtual void SetNotify(std::function<void(const XA_Message&)> notify) = 0;
    virtual unsigned Priority() const = 0;
    virtual void SetPriority(unsigned p) = 0;
    // Version word: bits 16-23 major, 8-15 minor.
    virtual unsigned Version() const { return 0x030800; }
    virtual std::string ErrorString(int code) const;
    // The engine's own clock in milliseconds: how much audio its output device has played, which
    // runs faster than the wall clock on a device that does. -1: no clock of its own.
    virtual int64_t ClockMs() const { return -1; }
};

}  // namespace zv::audio
