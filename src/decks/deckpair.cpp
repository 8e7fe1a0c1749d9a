/*
 * Two deck cores are built over the two players, and each player's state, time-code and position
 * events are routed to this pair's handlers, tagged with the deck number. PlayTrack picks a
 * playlist row with ScanFrom, and in shuffle mode with MoveShuffleCursor first. It hands short
 * automix entries to the host's jingle window and opens the rest in the deck, marking unopenable
 * rows and scanning on. The state handler then moves the deck's mark in the playlist, loads the
 * next row at the end of a track, and starts or stops the one blink ticker that both decks share.
 */
#include "decks/deckpair.h"

#include <filesystem>

#include "decks/decktexts.h"
#include "grid/sortgridcore.h"
#include "playlist/playlistcolumns.h"
#include "playlist/playlistcore.h"

namespace zv {

using namespace zv::playlist;

namespace {
// The blink ticker's interval: each tick flips a light, so a blinking light is on for 500 ms and
// off for 500 ms.
constexpr int kBlinkMs = 500;
// The volume of an entry with an empty gain cell; a gain cell is added to it, so "+10" gives 86
// and "-6" gives 70.
constexpr int kDefaultVolume = 76;
}  // namespace

// Deck 1 sits at index 0 and deck 2 at index 1, the same mapping Core uses.
DeckPair::DeckPair(TQVCXAudio& player1, TQVCXAudio& player2, PlaylistCore& playlist, DeckHost& host,
                   const DeckSettings& settings, TickSource& ticks)
    : playlist_(playlist), host_(host), settings_(settings) {
    decks_[0] = std::make_unique<DeckCore>(1, player1);
    decks_[1] = std::make_unique<DeckCore>(2, player2);
    // Empty names are refused, and the error_code overload reports an unreadable path or a
    // directory as false instead of throwing.
    FileExists = [](const std::string& file) {
        std::error_code ec;
        return !file.empty() && std::filesystem::is_regular_file(file, ec);
    };
    // The ticker is only created here; SearchPress and state 2 start it.
    pauseTimer_ = ticks.NewTicker([this] { PauseTimerTiming(); });
    Connect(1);
    Connect(2);
}

// The handlers capture this, so they are cleared before the pair goes while its players live on.
DeckPair::~DeckPair() {
    for (auto& d : decks_) {
        TQVCXAudio& p = d->Player();
        p.OnNotifyPlayerState = nullptr;
        p.OnNotifyInputTimecode = nullptr;
        p.OnNotifyInputPosition = nullptr;
    }
}

// Each lambda captures the deck number, so the same handlers serve both players and the player
// pointer argument is ignored.
void DeckPair::Connect(int deck) {
    TQVCXAudio& p = Core(deck).Player();
    p.OnNotifyPlayerState = [this, deck](TQVCXAudio*, int state) { PlayerNotifyPlayerState(deck, state); };
    p.OnNotifyInputTimecode = [this, deck](TQVCXAudio*, int h, int m, int s, int f) {
        PlayerNotifyInputTimecode(deck, h, m, s, f);
    };
    p.OnNotifyInputPosition = [this, deck](TQVCXAudio*, int offset, int range) {
        PlayerNotifyInputPosition(deck, offset, range);
    };
}

// While automix is on, both decks read LeftDeckRow, which PlayTrack moves for either deck in
// automix.
int DeckPair::RowOf(int deck) const {
    if (deck == 1 || host_.AutomixOn()) return playlist_.LeftDeckRow;
    return playlist_.RightDeckRow;
}

bool DeckPair::PauseTimerActive() const {
    return pauseTimer_->IsActive();
}

// --- Transport ------------------------------------------------------------------------------------

void DeckPair::PlayClick(int deck) {
    // Break is switched off even while the controls are disabled, because this check comes before
    // the enabled test. State 2 resumes, state 1 or a cueing player pauses, and any other state
    // asks the host to open the selected entry.
    if (host_.BreakOn()) host_.SwitchBreakOff();
    if (!enabled_) return;
    DeckCore& core = Core(deck);
    if (core.State() == 2)
        core.Player().Play();
    else if (core.State() == 1 || core.Player().Cueing())
        core.Player().Pause();
    else
        host_.OpenSelectedEntry(deck);
}

// A cueing player is paused and sent back to its cue point instead of being stopped; otherwise the
// deck's state is set to 0 here as well.
void DeckPair::StopClick(int deck) {
    if (!enabled_) return;
    DeckCore& core = Core(deck);
    if (core.Player().Cueing()) {
        core.Player().Pause();
        ToCue(deck);
    } else {
        core.Player().Stop();
        core.SetState(0);
    }
}

// Cue actions do nothing while the cue row is hidden.
void DeckPair::SetCue(int deck) {
    if (Core(deck).View().cueRowShown) Core(deck).SetCuePoint();
}

void DeckPair::ToCue(int deck) {
    if (Core(deck).View().cueRowShown) Core(deck).ToCue();
}

void DeckPair::SearchPress(int tag) {
    DeckCore& core = Core(tag < 2 ? 1 : 2);
    if (!core.View().cueRowShown) return;
    core.SearchPress(tag == 0 || tag == 2);
    // The ticker is started only when idle; PauseTimerTiming stops it once both decks are in state
    // 0 or 1.
    if (!pauseTimer_->IsActive()) pauseTimer_->Start(kBlinkMs);
}

void DeckPair::PitchPress(int tag) {
    Core(tag < 2 ? 1 : 2).PitchPress(tag == 1 || tag == 3);
}

void DeckPair::PitchMouseUp() {
    for (auto& d : decks_) d->PitchMouseUp();
}

void DeckPair::VolumeChange(int deck, int value) {
    Core(deck).SetVolume(value);
    ApplyVolume(deck);
}

// With the crossfader shown, the host computes the output from the "Volume1" or "Volume2" sender;
// otherwise the slider value goes to the player directly.
void DeckPair::ApplyVolume(int deck) {
    // With the crossfader window closed each deck plays at its own slider volume.
    if (host_.CrossfaderShown())
        host_.FadeSlideChange(deck == 1 ? "Volume1" : "Volume2");
    else
        Core(deck).Player().SetOutputVolume(255, Core(deck).View().volume, 255);
}

void DeckPair::EnableCtrls(bool enable) {
    // enabled_ gates PlayClick, StopClick and GoTrack.
    enabled_ = enable;
    for (auto& d : decks_) d->SetEnabled(enable);
}

// Without shuffle, back walks up past marked rows to the nearest unmarked one. For example, from
// row 5 with rows 4 and 3 marked it stops at row 2, and if all rows above are marked it reaches 0,
// which PlayTrack raises to 1. Back from row 1 and forward from the last row do nothing. With
// shuffle, n is left as it is, because PlayTrack moves the shuffle cursor from the sender's name.
void DeckPair::GoTrack(int tag) {
    if (!enabled_) return;
    const int deck = tag < 2 ? 1 : 2;
    const bool back = tag == 0 || tag == 2;
    int n = deck == 1 || host_.AutomixOn() ? playlist_.LeftDeckRow : playlist_.RightDeckRow;
    const SortGridCore& grid = playlist_.Grid();
    if (!playlist_.ShuffleOn) {
        if (back && n > 1) {
            // Up to the nearest entry not yet played; the header ends the scan.
            do --n;
            while (n > 0 && !grid.CellView(kColMark, n).empty());
        } else if (!back && n < grid.RowCount() - 1) {
            ++n;
        } else {
            return;
        }
    } else if (back && playlist_.Shuffle.Cursor() <= 0) {
        return;
    }
    // The deck's mark is cleared before loading, so the row it leaves shows no deck.
    DeckCore& core = Core(deck);
    core.Player().Pause();
    core.Player().OutputReset();
    playlist_.ClearMark(core.Mark());
    // The "TrackBack" prefix is what MoveShuffleCursor tests to step backwards.
    const std::string sender = std::string(back ? "TrackBack" : "TrackForw") + std::to_string(deck);
    PlayTrack(sender, core.Name(), n);
}

// --- PlayTrack ------------------------------------------------------------------------------------

void DeckPair::MoveShuffleCursor(const std::string& sender, int& start) {
    PlaylistShuffle& shuffle = playlist_.Shuffle;
    // Only senders starting "TrackBac" step back; "Player1", "TrackForw2" and the like step
    // forward.
    const int step = sender.rfind("TrackBac", 0) == 0 ? -1 : 1;
    // An entry that is not a number gives row 0, just like leaving the order. Leaving it sets the
    // cursor to -1, so a second forward move wraps to index 0. For example, forward from the last
    // index yields the first entry of the order. Back past the front stays at start 0.
    auto move = [&] {
        const int c = shuffle.Cursor() + step;
        if (c >= 0 && c < int(shuffle.Order().size())) {
            shuffle.SetCursor(c);
            start = decktexts::IntOf(shuffle.Order()[size_t(c)], 0);
        } else {
            shuffle.SetCursor(-1);
            start = 0;
        }
    };
    move();
    if (start == 0) move();  // the header's place in the order
}

// Returns the first row from start whose file exists and whose mark is empty, or the played mark
// when takePlayed is set. Row 0 is never returned, so 0 means nothing was found.
int DeckPair::ScanFrom(int start, bool takePlayed) {
    SortGridCore& grid = playlist_.Grid();
    for (int r = start; r < grid.RowCount();) {
        // This is checked on every round because removals can empty the list during the scan.
        if (playlist_.IsEmpty()) return 0;
        if (!FileExists(grid.Cells(kColFile, r))) {
            playlist_.RemoveEntry(r);  // the scan goes on at the same index
            continue;
        }
        const std::string_view mark = grid.CellView(kColMark, r);
        if (mark.empty() || (takePlayed && mark == kMarkPlayed)) return r;
        ++r;
    }
    return 0;
}

// JinglePendingRow ends as -1, 0 after a normal load, or a row waiting for the busy jingle window.
// A sender starting "Playlist" keeps the row it gives instead of moving the shuffle cursor.
int DeckPair::PlayTrack(const std::string& sender, const std::string& deckName, int start) {
    JinglePendingRow = -1;
    const int deck = DeckOf(deckName);
    DeckCore& core = Core(deck);
    TQVCXAudio& player = core.Player();
    SortGridCore& grid = playlist_.Grid();
    const bool automix = host_.AutomixOn();
    if (playlist_.ShuffleOn && sender.compare(0, 8, "Playlist") != 0) MoveShuffleCursor(sender, start);
    if (start < 1) start = 1;
    // Already played rows may be taken again only without shuffle and without automix.
    const bool takePlayed = !playlist_.ShuffleOn && !automix;

    // Each round loads an entry, or marks one whose file cannot be opened "X" and looks further,
    // so a list of unplayable files ends instead of going round for ever.
    for (;;) {
        int d = ScanFrom(start, takePlayed);
        // The deck is cleared and the played marks are reset, then the scan restarts at row 1 only
        // if it began lower. For example, a start at row 8 with nothing playable below rescans
        // from 1, while a failed scan from row 1 returns 0.
        if (d == 0) {
            core.SetState(0);
            (deck == 1 ? playlist_.LeftDeckRow : playlist_.RightDeckRow) = 0;
            playlist_.ClearMark(kMarkPlayed);  // the list starts again from the top
            if (start > 1) d = ScanFrom(1, takePlayed);
            if (d == 0) return 0;
        }
        const std::string file = grid.Cells(kColFile, d);
        const std::string artist = grid.Cells(kColArtist, d);
        const std::string title = grid.Cells(kColTitle, d);
        const std::string outro = grid.Cells(kColOutro, d);
        const int introSeconds = decktexts::IntroSecondsOf(grid.CellView(kColIntro, d));
        const int segue = decktexts::IntOf(grid.CellView(kColSegue, d), 0);
        const int duration = decktexts::IntOf(grid.CellView(kColDuration, d), 0);
        const std::string_view gain = grid.CellView(kColGain, d);
        const int volume = gain.empty() ? kDefaultVolume : kDefaultVolume + decktexts::IntOf(gain, 0);

        // A short entry during automix is played as a jingle; the next entry goes into the deck.
        if (duration <= 200 * segue + 200 && automix && !host_.BreakOn()) {
            if (JingleBusy) {
                JinglePendingRow = d;
                return 1;
            }
            // If the host has no jingle window, the entry falls through and loads into the deck.
            if (host_.LoadJingle(file, volume, title)) {
                JingleBusy = true;
                JingleDeckName = deckName;
                JingleTitle = title;
                playlist_.SetMark(d, kMarkPlayed);
                // The rows carrying the on-air deck's mark (the right deck's when deck 2 is in
                // state 1) become played as well.
                const std::string_view onAir = Core(2).State() == 1 ? kMarkRight : kMarkLeft;
                for (int r = 1; r < grid.RowCount(); ++r)
                    if (grid.CellView(kColMark, r) == onAir) playlist_.SetMark(r, kMarkPlayed);
                // The recursion fills the deck from the next row and sets JinglePendingRow. The
                // controls come back only when no row waits for the jingle window.
                PlayTrack(sender, deckName, d + 1);
                if (JinglePendingRow < 0) EnableCtrls(true);
                return 1;
            }
        }

        if (deck == 1) {
            playlist_.LeftDeckRow = d;
        } else {
            // In automix, LeftDeckRow is the cursor that RowOf reads for both decks.
            if (automix) playlist_.LeftDeckRow = d;
            playlist_.RightDeckRow = d;
        }
        core.ShowEntry(artist, title, outro, introSeconds);
        // With the gain hidden, the state handler sets the volume to 100 instead.
        if (settings_.GainChangeable()) VolumeChange(deck, volume);
        core.SetPitch(1000);
        if (OnOpening) OnOpening(deck);
        // opening_ and openEnded_ bracket InputOpen. A state-3 notice for this deck that comes
        // during the open only sets openEnded_ and does not run the end-of-track path.
        opening_ = deck;
        openEnded_ = false;
        const int opened = player.InputOpen(file);
        opening_ = 0;
        // Each failure marks a row, so the loop cannot revisit it, and it ends once the rows run
        // out.
        if (opened < 0 || openEnded_) {
            if (OnOpenFailed) OnOpenFailed(deck, file, artist, title);
            core.ClearEntry();
            playlist_.SetMark(d, kMarkDontPlay);
            start = d;  // the row is now marked: the scan goes on below it
            continue;
        }
        player.Play();
        // The deck's channel setting (0, 1 or 2) is cast to the player's channel type and set only
        // when it differs.
        const auto channel = TOutputChannel(settings_.Channel(deck));
        if (player.OutputChannel() != channel) player.SetOutputChannelType(channel);
        if (Core(3 - deck).State() == 1 || host_.BreakOn()) player.Pause();  // loaded and ready
        JinglePendingRow = 0;
        return 1;
    }
}

// --- Player events ----------------------------------------------------------------------------------

void DeckPair::PlayerNotifyPlayerState(int deck, int state) {
    // The mark and row are read before SetState, while they still describe the deck's current
    // entry.
    if (opening_ == deck && state == 3) {
        openEnded_ = true;  // a file without length: PlayTrack passes it by
        return;
    }
    if (OnStateNotice) OnStateNotice(deck, state);
    DeckCore& core = Core(deck);
    TQVCXAudio& player = core.Player();
    const std::string mark = core.Mark();
    const int r = RowOf(deck);
    const bool automix = host_.AutomixOn();

    core.SetState(state);
    core.SetStopLight(false);
    // Every state change stops the deck's fade.
    host_.StopFade(deck);
    if (!settings_.GainChangeable()) VolumeChange(deck, 100);
    // The blink ticker runs only while a deck is in state 2 or above.
    if (Core(1).State() < 2 && Core(2).State() < 2) pauseTimer_->Stop();

    switch (state) {
        case 0: {
            EnableCtrls(true);
            player.OutputDrain();
            player.InputClose();
            int& row = deck == 1 ? playlist_.LeftDeckRow : playlist_.RightDeckRow;
            // In automix the row is kept as the cursor unless it is the last row.
            if (!automix || row == playlist_.Grid().RowCount() - 1) row = 0;
            core.ClearEntry();
            core.SetStopLight(true);
            core.SetPlayLight(false);
            playlist_.ClearMark(mark);
            break;
        }
        case 1:
            // The host gets "Player1" or "Player2", the deck's own name.
            if (host_.CrossfaderShown())
                host_.FadeSlideChange(core.Name());
            else
                ApplyVolume(deck);
            core.SetPlayLight(true);
            // The crossfader jumps to this deck only when the other deck is not playing.
            if (Core(3 - deck).State() != 1 && host_.CrossfaderShown()) host_.FaderToDeck(deck);
            if (r >= 1) playlist_.SetMark(r, mark);
            break;
        case 2:
            if (!pauseTimer_->IsActive()) pauseTimer_->Start(kBlinkMs);
            if (r >= 1) playlist_.SetMark(r, mark);
            break;
        case 3: {
            // The file name is saved before PlayTrack or Stop can replace or close it, because
            // CountPlay needs it below.
            finishedFile_ = player.Filename();
            EnableCtrls(true);
            const std::string_view finished = settings_.UseXMark() || automix ? kMarkPlayed : kMarkNone;
            SortGridCore& grid = playlist_.Grid();
            for (int row = 1; row < grid.RowCount(); ++row)
                if (grid.CellView(kColMark, row) == mark) playlist_.SetMark(row, finished);
            int loaded = 0;
            if (!automix) {
                // The deck's own name as the sender moves a shuffle cursor forward.
                loaded = PlayTrack(core.Name(), core.Name(), r + 1);
            } else if (!host_.BreakOn()) {
                // The prepared deck takes over when the ended one had not handed over yet.
                if (Core(1).State() == 2)
                    Core(1).Player().Play();
                else if (Core(2).State() == 2)
                    Core(2).Player().Play();
            }
            // In automix nothing is loaded here, so the ended player is always stopped.
            if (loaded == 0) player.Stop();
            if (settings_.CountPlTimes()) host_.CountPlay(finishedFile_);
            break;
        }
        default:
            break;
    }
}

void DeckPair::PlayerNotifyInputTimecode(int deck, int /*hours*/, int minutes, int seconds, int fractions) {
    DeckCore& core = Core(deck);
    // The hours value is not used.
    if (host_.AutomixOn()) host_.AutomixStep(deck, core.ElapsedSeconds(minutes, seconds), seconds, fractions);
    core.ShowTime(minutes, seconds, fractions, settings_.Milliseconds());
    if (OnTimeShown) OnTimeShown(deck);
}

void DeckPair::PlayerNotifyInputPosition(int deck, int offset, int range) {
    Core(deck).ShowPosition(offset, range);
}

void DeckPair::PauseTimerTiming() {
    const int s1 = Core(1).State(), s2 = Core(2).State();
    // Decks in states 0 and 1 do not blink, so the ticker stops itself.
    if (s1 <= 1 && s2 <= 1) {
        pauseTimer_->Stop();
        return;
    }
    bool leftBlinks = true, leftLight = false;
    DeckCore& left = Core(1);
    if (s1 == 2) {
        leftLight = !left.View().playLight;
        left.SetPlayLight(leftLight);
    } else if (s1 == 4) {
        leftLight = !left.View().stopLight;
        left.SetStopLight(leftLight);
    } else {
        leftBlinks = false;
    }
    DeckCore& right = Core(2);
    // The right deck copies the left deck's new light value, so both blink in step. For example,
    // if the left play light goes off, the right one is set off too, even when it was already off.
    if (s2 == 2)
        right.SetPlayLight(leftBlinks ? leftLight : !right.View().playLight);
    else if (s2 == 4)
        right.SetStopLight(leftBlinks ? leftLight : !right.View().stopLight);
}

// --- Settings ---------------------------------------------------------------------------------------

void DeckPair::ApplySettings() {
    for (auto& d : decks_) {
        d->SetPitchRange(settings_.PitchRange());
        // Each deck keeps its own cue-row flag; the volume and intro/outro rows follow the
        // settings.
        d->SetShown(d->View().cueRowShown, settings_.GainChangeable(), settings_.ShowInOutro());
        if (!settings_.GainChangeable()) VolumeChange(d->Deck(), 100);
    }
}

void DeckPair::SetCueRowShown(bool shown) {
    // Only the cue row changes; the other two flags are passed back unchanged.
    for (auto& d : decks_) d->SetShown(shown, d->View().volumeShown, d->View().inOutroShown);
}

}  // namespace zv
