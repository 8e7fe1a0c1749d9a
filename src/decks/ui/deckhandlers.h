// DeckHandlers: the main window's deck handlers under their usual names (PlayClick, StopClick,
// GoTrack, ... PauseTimerTiming). The main window inherits it, calls BuildDecks once and lays the
// panel out; each handler reads the deck from its sender's tag and hands the work to DeckPair.
// Both decks' players are made here through the engine factory (the real engine unless a test
// gives scripted ones). UI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "audio/qvcxaudio.h"
#include "core/ticksource.h"
#include "decks/deckhost.h"
#include "decks/deckpair.h"
#include "decks/decksettings.h"
#include "decks/ui/deckpanel.h"

namespace zv::playlist {
class PlaylistCore;
}

namespace zv {

class DeckHandlers {
  public:
    virtual ~DeckHandlers();

    TQVCXAudio* Player1 = nullptr;
    TQVCXAudio* Player2 = nullptr;
    DeckPanel* ThePlayers = nullptr;
    DeckPair& Decks() { return *decks_; }

    // --- Handlers; `sender` is the control (its tag tells the deck) ----------------------------
    void PlayClick(QObject* sender);
    void StopClick(QObject* sender);
    void GoTrack(QObject* sender);
    void TimeClick(QObject* sender);
    void SliderChanged(QObject* sender);
    void SetCue(QObject* sender);
    void ToCue(QObject* sender);
    void SearchPress(QObject* sender);
    void PitchChange(QObject* sender);
    void PitchChanged(QObject* sender, int value);
    void PitchDblClick(QObject* sender);
    void PitchPress(QObject* sender);
    void PitchMouseUp();
    void VolumeChange(QObject* sender);
    void VolumeDblClick(QObject* sender);
    // A drag over a deck is accepted only from a sort grid; a drop from the library grid adds its
    // tracks to the playlist first, then the deck asks for the selected entry as its Play would.
    bool PlayerDragOver(QObject* source);
    void PlayerDragDrop(int deck, QObject* source);
    void EnableCtrls(bool enable);
    int PlayTrack(QObject* sender, const QString& deckName, int start);
    void PlayerNotifyPlayerState(TQVCXAudio* sender, int State);
    void PlayerNotifyInputTimecode(TQVCXAudio* sender, int Hours, int Minutes, int Seconds, int Fractions);
    void PlayerNotifyInputPosition(TQVCXAudio* sender, int Offset, int Range);
    void PauseTimerTiming();

    // The deck (1 or 2) a control or player belongs to: its tag (paired buttons 0..3), else its name.
    static int DeckOf(QObject* sender);

  protected:
    // Makes the players and the panel (a child of `parent`) and wires every control.
    void BuildDecks(QWidget* parent, DeckHost& host, const DeckSettings& settings,
                    playlist::PlaylistCore& playlist, TickSource& ticks,
                    const TQVCXAudio::EngineFactory& engines = {});

  private:
    void Wire(int deck);

    std::unique_ptr<DeckPair> decks_;
};

}  // namespace zv
