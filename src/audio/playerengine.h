// PlayerEngine: what the player component drives. The real engine (EnginePlayer) decodes and plays;
// tests put a scripted engine in its place.
// Threads: every method is called on the thread that created the engine (the user-interface
// thread), and the notice handler is called on that thread too.
#pragma once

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
};

}  // namespace zv::audio
