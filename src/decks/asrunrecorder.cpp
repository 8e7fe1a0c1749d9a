/*
 * Keeps one open record per deck number and one per jingle pointer, filled in when an item starts
 * and handed to the log's Append when it stops sounding. DeckState opens a deck's record on state
 * 1 and closes it on states 3 and 0. DeckTime widens the heard span from the deck's played
 * hundredths. DeckOpening, DeckFailed, JingleFinished and StopAll close records with their ending
 * word. Close turns the span into the time heard, capped by the track's duration. A record leaves
 * its map when it is closed, so it is written at most once.
 */
#include "decks/asrunrecorder.h"

#include <algorithm>

#include "decks/deckcore.h"

namespace zv {

AsRunRecorder::AsRunRecorder(AsRunLog& log, std::function<int64_t()> nowMs)
    : log_(log), nowMs_(std::move(nowMs)) {}

// Heard time is lastHeard - firstHeard plus the extra, capped by the duration. Example: first 120,
// last 18000, extra 100 gives 17980; with a duration of 17950 it becomes 17950. A record with no
// time event logs 0.
void AsRunRecorder::Close(Open& open, const std::string& how, int extraHundredths) {
    int heard = open.firstHeard < 0 ? 0 : open.lastHeard - open.firstHeard + extraHundredths;
    if (open.duration > 0) heard = std::min(heard, open.duration);
    open.item.heardHundredths = std::max(heard, 0);
    open.item.how = how;
    log_.Append(open.item);
}

void AsRunRecorder::DeckState(const DeckCore& deck, int state) {
    const int d = deck.Deck();
    auto it = decks_.find(d);
    const std::string& file = deck.Player().Filename();
    switch (state) {
        case 1:
            if (it != decks_.end()) {
                // The same file while a record is open means it was paused and played again, so
                // the original start time is kept.
                if (it->second.item.file == file) return;  // on again after a pause
                // Another file started while one was still open: the old one is logged as skipped
                // before the new record replaces it.
                Close(it->second, "skipped");
                decks_.erase(it);
            }
            {
                Open open;
                open.item.startMs = nowMs_();
                open.item.source = deck.Name();
                open.item.artist = deck.View().artist;
                open.item.title = deck.View().title;
                open.item.file = file;
                // Kept only as the cap Close applies; 0 means no cap.
                open.duration = deck.Player().Duration();
                decks_[d] = open;
            }
            return;
        case 3:
            // The decoder has finished; the last second is still sounding.
            if (it != decks_.end()) {
                // The extra 100 hundredths count the last second still sounding, and the duration
                // cap still bounds it.
                Close(it->second, "ended", 100);
                decks_.erase(it);
            }
            return;
        case 0:
            if (it != decks_.end()) {
                Close(it->second, "stopped");
                decks_.erase(it);
            }
            return;
        // A record heard for under one second is dropped with no line; one heard longer stays open
        // across the pause.
        case 2:
            // Paused at once: a deck being prepared (PlayTrack plays and pauses it in one go while
            // the other deck is on air; a time event may slip in between). It goes on air when
            // it is played.
            if (it != decks_.end() &&
                (it->second.firstHeard < 0 || it->second.lastHeard - it->second.firstHeard < 100))
                decks_.erase(it);
            return;
        default:
            return;
    }
}

void AsRunRecorder::DeckTime(const DeckCore& deck) {
    auto it = decks_.find(deck.Deck());
    if (it == decks_.end()) return;
    Open& open = it->second;
    const int t = deck.PlayedHundredths();
    // The first time event fixes the base of the span; taking the maximum keeps a backward seek
    // from shrinking what was heard.
    if (open.firstHeard < 0) open.firstHeard = t;
    open.lastHeard = std::max(open.lastHeard, t);
}

void AsRunRecorder::DeckOpening(const DeckCore& deck) {
    auto it = decks_.find(deck.Deck());
    if (it == decks_.end()) return;
    Close(it->second, "skipped");
    decks_.erase(it);
}

void AsRunRecorder::DeckFailed(const DeckCore& deck, const std::string& file, const std::string& artist,
                               const std::string& title) {
    auto it = decks_.find(deck.Deck());
    // Only the deck's open record for this same file is closed as failed. Otherwise the failure
    // gets its own line with zero time heard.
    if (it != decks_.end() && it->second.item.file == file) {
        Close(it->second, "failed");
        decks_.erase(it);
        return;
    }
    AsRunItem item;
    item.startMs = nowMs_();
    item.source = deck.Name();
    item.artist = artist;
    item.title = title;
    item.file = file;
    item.how = "failed";
    log_.Append(item);
}

void AsRunRecorder::JingleStarted(const void* jingle, const std::string& title, const std::string& file) {
    Open open;
    open.item.startMs = nowMs_();
    open.item.source = "Jingle";
    open.item.title = title;
    open.item.file = file;
    // With a base of 0, Close counts lastHeard alone, which the finish sets to the wall-clock time
    // since the start.
    open.firstHeard = 0;
    jingles_[jingle] = open;
}

void AsRunRecorder::JingleFinished(const void* jingle, bool playedOut) {
    auto it = jingles_.find(jingle);
    if (it == jingles_.end()) return;
    // A jingle plays straight through: what it sounded is the time since it started.
    it->second.lastHeard = int((nowMs_() - it->second.item.startMs) / 10);
    Close(it->second, playedOut ? "ended" : "stopped");
    jingles_.erase(it);
}

void AsRunRecorder::StopAll() {
    // Decks are closed without the extra second that a natural end gets.
    for (auto& [deck, open] : decks_) Close(open, "stopped");
    decks_.clear();
    for (auto& [jingle, open] : jingles_) {
        open.lastHeard = int((nowMs_() - open.item.startMs) / 10);
        Close(open, "stopped");
    }
    jingles_.clear();
}

}  // namespace zv
