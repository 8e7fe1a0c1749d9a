#include "decks/automix.h"

#include <string>

#include "decks/deckpair.h"
#include "decks/decktexts.h"
#include "decks/xfadercore.h"
#include "grid/sortgridcore.h"
#include "playlist/playlistcolumns.h"
#include "playlist/playlistcore.h"

namespace zv {

AutoMix::AutoMix(DeckPair& decks, XFaderCore& fader) : decks_(decks), fader_(fader) {}

void AutoMix::AutoMixClick() {
    SetOn(!on_);
}

void AutoMix::SetOn(bool on) {
    on_ = on;
    loading_[0] = loading_[1] = false;
    fader_.SetAutoCross(on, on);
    playlist::PlaylistCore& pl = decks_.Playlist();
    if (on && decks_.DeckState(1) <= 0 && decks_.DeckState(2) == 1) pl.LeftDeckRow = pl.RightDeckRow;
    if (OnChanged) OnChanged();
}

void AutoMix::BreakClick() {
    break_ = !break_;
    if (!break_) {
        if (decks_.DeckState(1) == 2)
            decks_.Core(1).Player().Play();
        else if (decks_.DeckState(2) == 2 && decks_.DeckState(1) != 1)
            decks_.Core(2).Player().Play();
    }
    if (OnChanged) OnChanged();
}

void AutoMix::SwitchBreakOff() {
    if (break_) BreakClick();
}

int AutoMix::StartSecond(int durationSeconds, int segue) {
    if (durationSeconds <= 2 * segue + 2) segue = 0;
    return durationSeconds - segue;
}

int AutoMix::SegueOf(int deck) const {
    playlist::PlaylistCore& pl = decks_.Playlist();
    int row = 0;
    if (deck == 1 && pl.LeftDeckRow > 0)
        row = pl.LeftDeckRow;
    else if (pl.RightDeckRow > 0)
        row = pl.RightDeckRow;
    // An entry that is not (or no longer) in the list has no segue: it plays to its end.
    if (row <= 0 || row >= pl.Grid().RowCount()) return 0;
    const int s = decktexts::IntOf(pl.Grid().CellView(playlist::kColSegue, row), 0);
    return s < 0 ? 0 : s;
}

void AutoMix::Step(int deck, int elapsed, int seconds, int fractions) {
    if (!on_) return;
    if (decks_.JingleBusy && decks_.JinglePendingRow != 0) return;
    DeckCore& d = decks_.Core(deck);
    const int other = 3 - deck;
    DeckCore& o = decks_.Core(other);
    const int start = StartSecond(d.Player().Duration() / 100, SegueOf(deck));

    if (d.View().seconds == std::to_string(seconds)) {
        Crossfade(deck, elapsed, start);
        return;
    }
    const bool wasPlaying = d.State() == 1;
    if (elapsed == start - 1) {
        if (StopPreListenFor) StopPreListenFor(other);
        if (o.State() == 2) o.Player().InputSeek(0, 1);
        return;
    }
    if (elapsed < start || o.State() == 1) return;
    // The deck loaded at the last step still reports stopped: its notices lag behind this deck's
    // time (a busy machine, a device faster than real time). Loading again would pass its entry
    // by; it is started at the next second instead.
    bool& loading = loading_[other - 1];
    // (A deck that was stopped meanwhile has let its entry go.)
    if (loading && o.State() == 0 && !(o.View().artist.empty() && o.View().title.empty())) {
        loading = false;
        return;
    }
    loading = false;
    o.Player().OutputReset();
    bool started = false;
    if (o.State() == 0) {
        playlist::PlaylistCore& pl = decks_.Playlist();
        ++pl.LeftDeckRow;
        started = decks_.PlayTrack(d.Name(), o.Name(), pl.LeftDeckRow) != 0;
        loading = started;
    } else if (o.State() == 2 && !break_) {
        o.Player().Play();
        started = true;
    }
    if (fractions == 0 && decks_.JinglePendingRow < 0) decks_.JinglePendingRow = 0;
    fadeActive_ = started;
    if (started && wasPlaying) decks_.EnableCtrls(false);
}

void AutoMix::Crossfade(int deck, int elapsed, int start) {
    if (!fader_.Shown() || !fadeActive_ || !fader_.AutoCross()) return;
    const int left = decks_.DeckState(1), right = decks_.DeckState(2);
    int v = fader_.Value();
    if (deck == 1 && elapsed >= start && right == 1 && v <= 100)
        ++v;
    else if (deck == 2 && left == 0 && v <= 100)
        ++v;
    else if (deck == 2 && elapsed >= start && left == 1 && v >= 0)
        --v;
    else if (deck == 1 && right == 0 && v >= 0)
        --v;
    if (v > 100 || v < 0)
        fadeActive_ = false;
    else
        fader_.SetValue(v);
}

}  // namespace zv
