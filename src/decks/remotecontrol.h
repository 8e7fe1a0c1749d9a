// RemoteControl: the decks as a remote control (media keys, desktop widgets, playerctl) sees
// them. Its commands act as the on-air deck's own buttons would; the on-air deck is the one
// playing, else the one that played last while it is paused or cueing, else the left deck (so a
// remote pause and play resume the same deck). UI thread only.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

class DeckPair;

class RemoteControl {
  public:
    explicit RemoteControl(DeckPair& decks) : decks_(decks) {}

    int OnAirDeck();

    void Play();   // nothing when the on-air deck already plays
    void Pause();  // nothing unless it plays or cues
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    // Seeks the on-air deck to a position in microseconds (clamped to the track).
    void SetPosition(int64_t us);
    // Moves by an offset in microseconds; past the end it acts as Next.
    void Seek(int64_t offsetUs);
    // 0.0 .. 1.0: the on-air deck's volume slider.
    void SetVolume(double volume);

    struct Status {
        std::string playback = "Stopped";  // "Playing", "Paused" or "Stopped"
        std::string trackId;               // an object path; empty without a track
        int64_t lengthUs = 0;
        int64_t positionUs = 0;
        std::string title, artist, file;
        double volume = 0.76;
        bool canPlay = false, canPause = false, canGoNext = false, canGoPrevious = false, canSeek = false;
        bool operator==(const Status&) const = default;
    };
    Status Now();

  private:
    DeckPair& decks_;
    int lastOnAir_ = 1;
};

}  // namespace zv
