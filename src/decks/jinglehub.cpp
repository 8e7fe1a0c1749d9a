/*
 * Implements how a jingle is opened and closed. LoadJingle checks the count, builds a player and a
 * core, keeps the core in open_ and starts it; the core's OnFinished leads back to CloseJingle.
 * CloseJingle parks the core in finished_, which a zero-delay ticker empties on the next tick, and
 * may resume automix on the deck pair.
 */
#include "decks/jinglehub.h"

#include <QFileInfo>
#include <algorithm>

#include "decks/deckpair.h"
#include "decks/jinglelist.h"

namespace zv {

// True only for a non-empty path that names an existing regular file; a directory counts as
// missing.
bool JingleHost::JingleFileExists(const std::string& file) const {
    return !file.empty() && QFileInfo(QString::fromStdString(file)).isFile();
}

JingleHub::JingleHub(JingleHost& host, TickSource& ticks, TQVCXAudio::EngineFactory engines)
    : host_(host), ticks_(ticks), engines_(std::move(engines)) {
    freeTimer_ = ticks_.NewTicker([this] { finished_.clear(); });
}

JingleHub::~JingleHub() {
    // Going down: the windows close, nothing is handed back to automix.
    decks_ = nullptr;
    for (auto& core : open_) {
        core->OnFinished = nullptr;
        if (core->OnClose) core->OnClose();
    }
    open_.clear();
    finished_.clear();
}

int JingleHub::Card() const {
    return jinglerules::JingleCard(host_.JingleCardSetting(), host_.DeckPlaying(1), host_.DeckCard(1),
                                   host_.DeckCard(2));
}

bool JingleHub::PlayJingleClick(const JingleList& list, int index, const std::string& title) {
    if (index < 0 || index >= list.RowCount()) return false;
    return LoadJingle(false, list.File(index), JingleCore::kRestVolume, title);
}

bool JingleHub::LoadJingle(bool fromPlaylist, const std::string& file, int volume, const std::string& title) {
    if (!count_.MayLoad(host_.JingleFileExists(file), fromPlaylist)) return false;
    // The guard is held until return, so MayLoad refuses any LoadJingle reached from OnOpened or
    // from Start.
    JingleCount::Guard guard(count_);
    auto player = std::make_unique<TQVCXAudio>(nullptr, engines_, &ticks_);
    auto core = std::make_unique<JingleCore>(std::move(player), count_.Opened(), title);
    JingleCore& ref = *core;
    open_.push_back(std::move(core));
    // Hooked before Start, so a file that fails to start still reaches CloseJingle.
    ref.OnFinished = [this](JingleCore& c) { CloseJingle(c); };
    if (OnOpened) OnOpened(ref);
    // A file that cannot be played closes at once (the count comes back down).
    if (!ref.Start(Card(), file, volume, host_.JingleChannel())) return false;
    if (OnStarted) OnStarted(ref, file);
    return true;
}

void JingleHub::CloseJingle(JingleCore& core) {
    auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& p) { return p.get() == &core; });
    if (it == open_.end()) return;
    // Moved before the erase so the core outlives this call, which may run inside its own player's
    // event; the reference `core` stays valid below.
    finished_.push_back(std::move(*it));
    open_.erase(it);
    count_.Closed(core.Name());
    freeTimer_->StartOnce(0);
    if (OnClosed) OnClosed(core);
    // An automix item: loading resumes at the row that waited for it.
    if (decks_ && decks_->JingleBusy && core.Title() == decks_->JingleTitle) {
        decks_->JingleBusy = false;
        if (decks_->JinglePendingRow > 0)
            decks_->PlayTrack("Playlist", decks_->JingleDeckName, decks_->JinglePendingRow);
    }
}

}  // namespace zv
