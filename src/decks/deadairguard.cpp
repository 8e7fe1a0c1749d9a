#include "decks/deadairguard.h"

#include "decks/automix.h"
#include "decks/deckpair.h"
#include "grid/sortgridcore.h"
#include "playlist/playlistcore.h"

namespace zv {

DeadAirGuard::DeadAirGuard(DeckPair& decks, AutoMix& mix, TickSource& ticks)
    : decks_(decks), mix_(mix), ticks_(ticks), lastSound_(ticks.NowMs()) {
    ticker_ = ticks_.NewTicker([this] { Check(); });
    ticker_->Start(kCheckMs);
}

DeadAirGuard::~DeadAirGuard() = default;

void DeadAirGuard::Heard() {
    lastSound_ = ticks_.NowMs();
    triedPaused_[0] = triedPaused_[1] = false;
    if (idleTold_) {
        idleTold_ = false;
        if (OnIdle) OnIdle(std::string());
    }
}

void DeadAirGuard::Check() {
    const int64_t now = ticks_.NowMs();
    // Silence the operator asked for (automix off, Break) or a jingle on air is no dead air.
    if (!mix_.On() || mix_.BreakOn() || (JinglesSounding && JinglesSounding()) || decks_.JingleBusy) {
        lastSound_ = now;
        return;
    }
    if (now - lastSound_ < kSilenceMs) return;
    lastSound_ = now;
    Rescue();
}

void DeadAirGuard::Rescue() {
    ++rescues_;
    // A deck that says it plays (or cues) but has been silent holds a track that died.
    for (int deck = 1; deck <= 2; ++deck) {
        const int state = decks_.DeckState(deck);
        const bool stuckPaused = state == 2 && triedPaused_[deck - 1];
        if (state == 1 || state == 4 || stuckPaused) {
            if (OnDeckFailed) OnDeckFailed(deck);
            DeckCore& core = decks_.Core(deck);
            core.Player().Stop();
            core.Player().OutputReset();
            // The stop notice may never come from a player that died: the deck counts as
            // stopped now.
            core.SetState(0);
            triedPaused_[deck - 1] = false;
        }
    }
    decks_.EnableCtrls(true);
    // A prepared deck goes on air first.
    for (int deck = 1; deck <= 2; ++deck) {
        if (decks_.DeckState(deck) == 2) {
            triedPaused_[deck - 1] = true;
            decks_.Core(deck).Player().Play();
            return;
        }
    }
    const int deck = decks_.DeckState(1) <= 0 ? 1 : 2;
    playlist::PlaylistCore& pl = decks_.Playlist();
    // The automix cursor moves to the entry after the one that went wrong (past the end,
    // PlayTrack starts again at the top).
    if (pl.LeftDeckRow >= pl.Grid().RowCount()) pl.LeftDeckRow = 0;
    ++pl.LeftDeckRow;
    const int loaded = decks_.PlayTrack(deck == 1 ? "Player2" : "Player1", deck == 1 ? "Player1" : "Player2",
                                        pl.LeftDeckRow);
    if (loaded == 0 && !idleTold_) {
        idleTold_ = true;
        if (OnIdle) OnIdle(kIdleText);
    }
}

}  // namespace zv
