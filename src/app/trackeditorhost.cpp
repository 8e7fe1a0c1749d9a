/*
 * Answers the track editor's questions from the main window's state.
 */
#include "app/trackeditorhost.h"

#include "app/mainform.h"

bool TrackEditorHost::LibraryShown() const {
    return !form_.FileListVisible();
}

zv::LibraryDatabase* TrackEditorHost::Library() {
    return form_.Library.get();
}

std::string TrackEditorHost::SelectedFile() const {
    const QStringList files = form_.SelectedFiles();
    // Only the first selected file counts; none selected gives an empty string.
    return files.isEmpty() ? std::string() : files.front().toStdString();
}
