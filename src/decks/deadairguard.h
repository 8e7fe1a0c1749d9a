// DeadAirGuard: while automix is on (and Break is off), a program left alone must not fall
// silent. When no deck has produced sound (a time event) and no jingle has sounded for 5 seconds
// - the other deck failed to load, the playlist ran out of playable entries, a file died
// mid-play, the sound card went away - the guard reports the deck that holds a silent track as
// failed, stops it, and takes the next playable entry itself (wrapping to the top as PlayTrack
// does). A paused, prepared deck is started first; one that will not start counts as failed. A
// playlist with no playable entry leaves it idle, said once through OnIdle, never in a dialog.
// It checks once a second on the tick source. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/ticksource.h"

namespace zv {

class AutoMix;
class DeckPair;

class DeadAirGuard {
  public:
    static constexpr int kSilenceMs = 5000;
    static constexpr int kCheckMs = 1000;
    static constexpr const char* kIdleText = "Automix: no playable entry in the playlist";

    DeadAirGuard(DeckPair& decks, AutoMix& mix, TickSource& ticks);
    ~DeadAirGuard();

    // Sound was produced now (a deck's time event).
    void Heard();
    // The once-a-second check (its own ticker calls it).
    void Check();

    // Whether a jingle sounds now (unset: none).
    std::function<bool()> JinglesSounding;
    // The deck's item fell silent or could not start: it is logged as failed.
    std::function<void(int deck)> OnDeckFailed;
    // Nothing can play: told once until something plays again (the status bar shows it).
    std::function<void(const std::string&)> OnIdle;

    bool Idle() const { return idleTold_; }
    // How often the guard stepped in (benches and tests).
    int Rescues() const { return rescues_; }

  private:
    void Rescue();

    DeckPair& decks_;
    AutoMix& mix_;
    TickSource& ticks_;
    std::unique_ptr<Ticker> ticker_;
    int64_t lastSound_;
    bool idleTold_ = false;
    bool triedPaused_[2] = {false, false};
    int rescues_ = 0;
};

}  // namespace zv
