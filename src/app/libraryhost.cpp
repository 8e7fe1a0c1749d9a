#include "app/libraryhost.h"

#include "app/mainform.h"

void LibraryHost::AddToPlaylist(QObject* sender) {
    form_.PlaylistView->AddToPlaylistClick(sender);
}

void LibraryHost::DragStarting() {
    // The playlist inserts at the drop row; until the pointer is over a row it counts as the end.
    form_.PlaylistView->Core().DragRow = form_.PlaylistView->Playlist->RowCount();
}

void LibraryHost::DragEnded(QObject* source) {
    form_.PlaylistView->ListEndDrag(source);
}

void LibraryHost::ShowTrackCount(const QString& text) {
    if (!form_.StatusPanel[2]) return;  // the status bar is built after the library view
    form_.StatusPanel[2]->setText(text);
    form_.FormResize();
}

void LibraryHost::EditTrack() {
    form_.EditTrackClick();
}
