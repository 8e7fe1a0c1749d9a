// The main window as the library view's host: tracks and files go to the playlist, a drag sets
// the playlist's drag row, the track count goes to status panel 2. UI thread only.
#pragma once

#include "library/ui/libraryviewhost.h"

class TForm1;

class LibraryHost : public zv::LibraryViewHost {
  public:
    explicit LibraryHost(TForm1& form) : form_(form) {}
    void AddToPlaylist(QObject* sender) override;
    void DragStarting() override;
    void DragEnded(QObject* source) override;
    void ShowTrackCount(const QString& text) override;
    void EditTrack() override;

  private:
    TForm1& form_;
};
