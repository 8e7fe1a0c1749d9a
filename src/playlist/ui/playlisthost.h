// What the playlist panel needs from the main window and the decks. The main window implements
// this once and hands it to PlaylistPanel's constructor; everything else the decks need from
// the playlist (deck rows, marks, the shuffle order and cursor, the shuffle counter) is read and
// written through PlaylistPanel::Core(). UI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace zv {

class SortGridCore;

class PlaylistHost {
  public:
    virtual ~PlaylistHost() = default;

    // Status bar panel 0 gets `text` (the total playing time); the host makes the panel as wide
    // as the text plus 4 pixels and refreshes its layout.
    virtual void ShowTotal(const QString& text) = 0;

    // The deck state (0 stopped, 1 playing, 2 paused, 3 ended, 4 cueing) of deck 1 (left) or 2.
    virtual int DeckState(int deck) const = 0;
    // Whether automix is on.
    virtual bool AutomixOn() const = 0;
    // Opens playlist row `row` in deck 1 or 2: the deck's player output is reset and the deck
    // loads the entry (PlayTrack with the playlist as sender).
    virtual void OpenInDeck(int deck, int row) = 0;
    // "Open in left player" / "Open in right player": as if the deck's Play button was clicked.
    virtual void PlayPopClick(int /*deck*/) {}

    // The segue seconds chosen in the automix seconds box (its text, "1".."15").
    virtual std::string SegueSeconds() const { return "5"; }
    // Whether entries from the library take their segue seconds from the track's Outro.
    virtual bool SegueFromOutro() const { return false; }

    // The library grid (DBGrid), whose marked or current rows are added; nullptr when none.
    virtual SortGridCore* LibraryGrid() { return nullptr; }
    // The file list: whether it is shown (instead of the library), its selected files as full
    // paths (the tree's folder followed by the name) in list order, and selecting all of them
    // (a drop of the folder tree).
    virtual bool FileListVisible() const { return false; }
    virtual QStringList SelectedFiles() const { return {}; }
    virtual void SelectAllFiles() {}

    // The missing-file warning: `name` becomes "\"name\" doesn't exist!" (in the language) and
    // is shown. The default shows the English text through the dialog service.
    virtual void FileDoesntExists(QString& name);
    // "Find in database" with the current entry's file path.
    virtual void FindInDatabase(const QString& /*path*/) {}
};

}  // namespace zv
