/*
 * Maps remote-control commands onto DeckPair calls for the deck OnAirDeck picks, and reports that
 * deck as a Status. Times cross between microseconds outside and the decks' hundredths inside, one
 * hundredth being 10000 microseconds. OnAirDeck also remembers its pick in lastOnAir_, so each
 * command first calls it to settle which deck it means.
 */
#include "decks/remotecontrol.h"

#include <algorithm>
#include <cmath>

#include "decks/deckpair.h"
#include "grid/sortgridcore.h"
#include "playlist/playlistcore.h"

namespace zv {

int RemoteControl::OnAirDeck() {
    for (int deck : {1, 2})
        if (decks_.DeckState(deck) == 1) return lastOnAir_ = deck;
    const int last = decks_.DeckState(lastOnAir_);
    if (last == 2 || last == 4) return lastOnAir_;
    // A remembered deck that is stopped falls back to deck 1.
    return lastOnAir_ = 1;
}

void RemoteControl::Play() {
    const int deck = OnAirDeck();
    // Play and Pause both press the deck's Play button; the state checks decide whether a press is
    // needed.
    if (decks_.DeckState(deck) != 1) decks_.PlayClick(deck);
}

void RemoteControl::Pause() {
    const int deck = OnAirDeck();
    if (decks_.DeckState(deck) == 1 || decks_.Core(deck).Player().Cueing()) decks_.PlayClick(deck);
}

void RemoteControl::PlayPause() {
    decks_.PlayClick(OnAirDeck());
}

void RemoteControl::Stop() {
    decks_.StopClick(OnAirDeck());
}

void RemoteControl::Next() {
    // The forward buttons' paired tags are 1 (left) and 3 (right); Previous uses the back buttons'
    // 0 and 2.
    decks_.GoTrack(OnAirDeck() == 1 ? 1 : 3);
}

void RemoteControl::Previous() {
    decks_.GoTrack(OnAirDeck() == 1 ? 0 : 2);
}

void RemoteControl::SetPosition(int64_t us) {
    DeckCore& core = decks_.Core(OnAirDeck());
    const int duration = core.Player().Duration();
    // Nothing happens without a track length or with an empty artist.
    if (duration <= 0 || core.View().artist.empty()) return;
    // Microseconds become hundredths: 5,000,000 gives 500, then clamped to 0..duration.
    const int at = int(std::clamp<int64_t>(us / 10000, 0, duration));
    core.Player().InputSeek(at, duration);
}

void RemoteControl::Seek(int64_t offsetUs) {
    DeckCore& core = decks_.Core(OnAirDeck());
    const int64_t target = int64_t(core.PlayedHundredths()) * 10000 + offsetUs;
    // Example: 120 s played (12000 hundredths) and an offset of -150 s give a negative target,
    // which seeks to 0; a target at or past the length goes to Next instead.
    if (target >= int64_t(core.Player().Duration()) * 10000)
        Next();
    else
        SetPosition(std::max<int64_t>(target, 0));
}

void RemoteControl::SetVolume(double volume) {
    // 0.76 becomes slider value 76; values outside 0..1 are clamped first.
    decks_.VolumeChange(OnAirDeck(), int(std::lround(std::clamp(volume, 0.0, 1.0) * 100)));
}

RemoteControl::Status RemoteControl::Now() {
    const int deck = OnAirDeck();
    DeckCore& core = decks_.Core(deck);
    const int state = core.State();
    Status s;
    s.playback = state == 1 ? "Playing" : (state == 2 || state == 4) ? "Paused" : "Stopped";
    // State 0 counts as not loaded even when an artist is shown.
    const bool loaded = !core.View().artist.empty() && state != 0;
    if (loaded) {
        const playlist::PlaylistCore& list = decks_.Playlist();
        const int row = deck == 1 ? list.LeftDeckRow : list.RightDeckRow;
        // The id names deck and playlist row: deck 2 on row 5 ends in "deck2_row5".
        s.trackId = "/org/zelvaron/track/deck" + std::to_string(deck) + "_row" + std::to_string(row);
        s.lengthUs = int64_t(core.Player().Duration()) * 10000;
        s.positionUs = int64_t(core.PlayedHundredths()) * 10000;
        s.title = core.View().title;
        s.artist = core.View().artist;
        s.file = core.Player().Filename();
    }
    s.volume = core.View().volume / 100.0;
    const bool enabled = decks_.ControlsEnabled();
    s.canPlay = enabled && (loaded || !decks_.Playlist().IsEmpty());
    s.canPause = enabled && loaded;
    s.canGoNext = s.canGoPrevious = enabled && !decks_.Playlist().IsEmpty();
    // Seeking needs only a loaded track, not enabled controls.
    s.canSeek = loaded;
    return s;
}

}  // namespace zv
