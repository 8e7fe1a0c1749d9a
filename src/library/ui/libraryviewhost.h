// What the library view needs from the main window: sending tracks to the playlist, the drag
// row of the playlist, the status bar's track count and the track editor. The main window
// implements this once (a small host object) and hands it to LibraryView. UI thread only.
#pragma once

#include <QString>

class QObject;

namespace zv {

class LibraryViewHost {
  public:
    virtual ~LibraryViewHost() = default;

    // Adds the library's marked (or current) tracks, or the file list's selected files, to the
    // playlist ("Add to playlist", Enter, double click). `sender` is the control they come from.
    virtual void AddToPlaylist(QObject* sender) = 0;
    // A drag from the library or the file list starts: the playlist's drag row becomes its row
    // count (a drop past the rows appends).
    virtual void DragStarting() = 0;
    // The drag from `source` ended (dropped or not).
    virtual void DragEnded(QObject* source) = 0;
    // Status bar panel 2 gets the track count text; the window's layout follows.
    virtual void ShowTrackCount(const QString& text) = 0;
    // "Edit info track(s)".
    virtual void EditTrack() = 0;
};

}  // namespace zv
