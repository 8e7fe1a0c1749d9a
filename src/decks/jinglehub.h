// JingleHub: the main window's jingles without widgets. LoadJingle opens a jingle (the card
// choice, the count limit, the re-entry guard), CloseJingle lets it go and hands automix back the
// pending playlist row. The hub owns every open jingle; a window is made for each by OnOpened and
// closes itself on the core's OnClose. A finished core is freed on the next tick, never inside its
// own player's event. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/qvcxaudio.h"
#include "core/ticksource.h"
#include "decks/jinglecore.h"
#include "decks/jinglerules.h"

namespace zv {

class DeckPair;
class JingleList;

// What the jingles read from the main window and the settings.
class JingleHost {
  public:
    virtual ~JingleHost() = default;
    virtual bool JingleFileExists(const std::string& file) const;
    virtual int JingleCardSetting() const { return 0; }  // 0: the card of the deck that plays
    virtual int DeckCard(int /*deck*/) const { return 0; }
    virtual bool DeckPlaying(int /*deck*/) const { return false; }
    virtual int JingleChannel() const { return 1; }  // 0 left, 1 stereo, 2 right
};

class JingleHub {
  public:
    // Players come from `engines` (the real engine in the program, scripted ones in tests).
    JingleHub(JingleHost& host, TickSource& ticks, TQVCXAudio::EngineFactory engines = {});
    ~JingleHub();

    // The decks whose automix hands short entries over (may stay unset).
    void SetDecks(DeckPair* decks) { decks_ = decks; }

    // Opens a jingle; `fromPlaylist` for automix items (never refused for the count). False when
    // nothing was opened: a missing file, a fifth list jingle, a load already running, a file that
    // cannot be played.
    bool LoadJingle(bool fromPlaylist, const std::string& file, int volume, const std::string& title);
    // The play button (and Enter in the drop-down): the list's entry `index` at the rest volume,
    // titled with the drop-down's text.
    bool PlayJingleClick(const JingleList& list, int index, const std::string& title);
    // The card for a jingle now (also the options preview's).
    int Card() const;

    // The count as the limit sees it (1 with none open), the open jingles, and those finished but
    // not yet freed.
    const JingleCount& Counter() const { return count_; }
    int OpenCount() const { return static_cast<int>(open_.size()); }
    int PendingFree() const { return static_cast<int>(finished_.size()); }
    const std::vector<std::unique_ptr<JingleCore>>& Open() const { return open_; }

    // A window for a new jingle (the core is the hub's; the window must not outlive OnClose).
    std::function<void(JingleCore&)> OnOpened;
    // A jingle went on air with this file, and a jingle closed (played out, stopped, or never
    // started) - the as-run log.
    std::function<void(const JingleCore&, const std::string& file)> OnStarted;
    std::function<void(const JingleCore&)> OnClosed;

  private:
    void CloseJingle(JingleCore& core);

    JingleHost& host_;
    TickSource& ticks_;
    TQVCXAudio::EngineFactory engines_;
    DeckPair* decks_ = nullptr;
    JingleCount count_;
    std::vector<std::unique_ptr<JingleCore>> open_;
    std::vector<std::unique_ptr<JingleCore>> finished_;
    std::unique_ptr<Ticker> freeTimer_;
};

}  // namespace zv
