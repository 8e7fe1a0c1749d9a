// DeckPair: the two decks together without widgets. It loads playlist entries into the decks
// (PlayTrack, with its row choice, shuffle cursor, missing-file removal and the wrap to the top),
// runs the transport actions that involve the playlist (Play, Stop, previous/next track), turns the
// players' state events into the deck states, the playlist marks and the end-of-track actions,
// and blinks paused and cueing decks in step.
//
// Seams for the parts built on top: the automix step (DeckHost::AutomixStep, from the time-code
// handler), the jingle hand-off (DeckHost::LoadJingle in PlayTrack, JingleDone afterwards) and the
// fades and crossfader (DeckHost). UI thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/ticksource.h"
#include "decks/deckcore.h"
#include "decks/deckhost.h"
#include "decks/decksettings.h"

namespace zv::playlist {
class PlaylistCore;
}

namespace zv {

class DeckPair {
  public:
    // The players outlive the pair; the pair sets their event handlers.
    DeckPair(TQVCXAudio& player1, TQVCXAudio& player2, playlist::PlaylistCore& playlist, DeckHost& host,
             const DeckSettings& settings, TickSource& ticks);
    ~DeckPair();

    DeckCore& Core(int deck) { return *decks_[deck == 2 ? 1 : 0]; }
    const DeckCore& Core(int deck) const { return *decks_[deck == 2 ? 1 : 0]; }
    int DeckState(int deck) const { return deck == 1 || deck == 2 ? Core(deck).State() : 0; }
    playlist::PlaylistCore& Playlist() { return playlist_; }
    DeckHost& Host() { return host_; }

    // Whether a file exists (the playlist drops entries whose file is gone); tests may replace it.
    std::function<bool(const std::string&)> FileExists;

    // --- Transport (deck 1 or 2; paired buttons by their tag 0..3) ------------------------------
    void PlayClick(int deck);
    void StopClick(int deck);
    // Previous (tags 0, 2) or next (tags 1, 3) entry.
    void GoTrack(int tag);
    // Cue search buttons: tags 0, 1 left deck, 2, 3 right deck; 0 and 2 are the back buttons.
    void SearchPress(int tag);
    void SetCue(int deck);
    void ToCue(int deck);
    // Pitch bend buttons: tags 0 (down), 1 (up) left deck, 2, 3 right deck.
    void PitchPress(int tag);
    void PitchMouseUp();
    // The deck's volume slider moved: gain label and output volume follow.
    void VolumeChange(int deck, int value);
    // Loads the next playable entry from row `start` on into the deck "Player1" or "Player2";
    // `sender` is the name of the control that asked ("Playlist", "TrackBack1", "Player2" ...).
    // Non-zero when something was loaded (or handed to the jingle window).
    int PlayTrack(const std::string& sender, const std::string& deckName, int start);
    // EnableCtrls: the transport buttons and position sliders of both decks.
    void EnableCtrls(bool enable);
    bool ControlsEnabled() const { return enabled_; }

    // --- Player events ------------------------------------------------------------------------------
    void PlayerNotifyPlayerState(int deck, int state);
    void PlayerNotifyInputTimecode(int deck, int hours, int minutes, int seconds, int fractions);
    void PlayerNotifyInputPosition(int deck, int offset, int range);
    // The pause and cue blink, every 500 ms while paused or cueing decks exist.
    void PauseTimerTiming();
    bool PauseTimerActive() const;

    // --- Settings -------------------------------------------------------------------------------------
    // Reads the settings that shape the decks (pitch range, shown rows, volume controls).
    void ApplySettings();
    // The cue row is shown (cue point buttons and cue search act only then).
    void SetCueRowShown(bool shown);

    // --- Jingles ---------------------------------------------------------------------------------
    bool JingleBusy = false;
    int JinglePendingRow = -1;
    std::string JingleDeckName, JingleTitle;

    // The file of the last track played out.
    const std::string& FinishedFile() const { return finishedFile_; }

    // --- Observers (the as-run log and the dead-air guard) ------------------------------------------
    // A state notice of the deck's player, before the deck acts on it.
    std::function<void(int deck, int state)> OnStateNotice;
    // A time event of the deck, once the deck shows it.
    std::function<void(int deck)> OnTimeShown;
    // PlayTrack is about to open a file in the deck: whatever the deck held is replaced.
    std::function<void(int deck)> OnOpening;
    // PlayTrack could not open an entry's file (the entry is marked "X" and passed by).
    std::function<void(int deck, const std::string& file, const std::string& artist,
                       const std::string& title)>
        OnOpenFailed;

  private:
    int DeckOf(const std::string& deckName) const { return deckName == "Player2" ? 2 : 1; }
    // The row r of the state handler: the left deck row, or for the right deck the right deck row
    // (the left one, the automix cursor, while automix is on).
    int RowOf(int deck) const;
    int ScanFrom(int start, bool takePlayed);
    void MoveShuffleCursor(const std::string& sender, int& start);
    void ApplyVolume(int deck);
    void Connect(int deck);

    std::array<std::unique_ptr<DeckCore>, 2> decks_;
    playlist::PlaylistCore& playlist_;
    DeckHost& host_;
    const DeckSettings& settings_;
    std::unique_ptr<Ticker> pauseTimer_;
    bool enabled_ = true;
    std::string finishedFile_;
    int opening_ = 0;         // the deck whose player opens a file inside PlayTrack
    bool openEnded_ = false;  // that open ended at once (a file without length)
};

}  // namespace zv
