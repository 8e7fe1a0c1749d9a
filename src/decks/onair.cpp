/*
 * Connects the callbacks of the decks and the jingle hub to an AsRunRecorder that writes into the
 * logs folder and to a DeadAirGuard, and unhooks them on destruction.
 */
#include "decks/onair.h"

#include <QDateTime>

#include "decks/deckpair.h"
#include "decks/jinglehub.h"

namespace zv {

OnAir::OnAir(DeckPair& decks, AutoMix& mix, JingleHub* jingles, std::string logsFolder, TickSource& ticks,
             std::function<int64_t()> nowMs)
    : decks_(decks), jingles_(jingles), log_(std::move(logsFolder)) {
    // Without a clock, the wall clock in milliseconds since the epoch is used.
    if (!nowMs) nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    recorder_ = std::make_unique<AsRunRecorder>(log_, std::move(nowMs));
    guard_ = std::make_unique<DeadAirGuard>(decks, mix, ticks);

    decks_.OnStateNotice = [this](int deck, int state) { recorder_->DeckState(decks_.Core(deck), state); };
    decks_.OnTimeShown = [this](int deck) {
        recorder_->DeckTime(decks_.Core(deck));
        // Each time display also tells the guard that the deck is heard.
        guard_->Heard();
    };
    decks_.OnOpening = [this](int deck) { recorder_->DeckOpening(decks_.Core(deck)); };
    decks_.OnOpenFailed = [this](int deck, const std::string& file, const std::string& artist,
                                 const std::string& title) {
        recorder_->DeckFailed(decks_.Core(deck), file, artist, title);
    };
    guard_->OnDeckFailed = [this](int deck) {
        const DeckCore& core = decks_.Core(deck);
        recorder_->DeckFailed(core, core.Player().Filename(), core.View().artist, core.View().title);
    };
    if (jingles_) {
        jingles_->OnStarted = [this](const JingleCore& jingle, const std::string& file) {
            recorder_->JingleStarted(&jingle, jingle.Title(), file);
        };
        jingles_->OnClosed = [this](const JingleCore& jingle) {
            recorder_->JingleFinished(&jingle, jingle.State() == 3);
        };
        // While any jingle is open, the guard is told that jingles are sounding.
        guard_->JinglesSounding = [this] { return jingles_->OpenCount() > 0; };
    }
}

// The callbacks capture this, so they are cleared so that decks or a hub that outlive the OnAir
// never call into it.
OnAir::~OnAir() {
    decks_.OnStateNotice = nullptr;
    decks_.OnTimeShown = nullptr;
    decks_.OnOpening = nullptr;
    decks_.OnOpenFailed = nullptr;
    if (jingles_) {
        jingles_->OnStarted = nullptr;
        jingles_->OnClosed = nullptr;
    }
}

void OnAir::Closing() {
    recorder_->StopAll();
}

}  // namespace zv
