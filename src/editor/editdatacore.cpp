#include "editor/editdatacore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"

namespace zv {
namespace {

std::string Fill(const char* pattern, const std::string& value) {
    std::string text = pattern;
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// An exclusive advisory lock on a file while its tags are saved: another editor's save of the
// same file (in this program or another instance) waits for this one to end. Where the file
// system has no locks the save goes ahead unlocked.
class FileLock {
  public:
    explicit FileLock(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        if (fd_ >= 0) (void)::flock(fd_, LOCK_EX);
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    int fd_;
};

}  // namespace

EditDataCore::EditDataCore(EditDataHost& host) : host_(host) {}

void EditDataCore::SetOnMessage(std::function<void(const std::string&)> onMessage) {
    id3_.SetOnMessage(std::move(onMessage));
}

bool EditDataCore::FormActivate(TrackFields& boxes) {
    LibraryDatabase* library = host_.Library();
    libraryMode_ = host_.LibraryShown() && library;
    stepper_.SetGrid(libraryMode_ ? &library->Grid() : nullptr);
    if (libraryMode_) {
        stepper_.Activate(library->Grid().Row());
    } else {
        stepper_.Reset();
        folderFile_ = host_.SelectedFile();
    }
    return EditRecord(boxes);
}

bool EditDataCore::EditRecord(TrackFields& boxes) {
    std::string rawGain;
    TrackFields f = boxes;
    // The ID3v2-only boxes have no library column: each record starts them empty, so a save
    // never carries one track's composer into the next track's tag.
    f.composer.clear();
    f.origArtist.clear();
    f.copyright.clear();
    f.encodedBy.clear();
    if (libraryMode_) {
        LibraryDatabase* library = host_.Library();
        const int row = stepper_.CurrentRow();
        if (!library || row <= 0 || row >= library->Grid().RowCount()) return false;
        FieldsFromLibrary(*library, row, f, rawGain);
    } else {
        if (folderFile_.empty()) return false;
        FieldsForFolderFile(folderFile_, f, rawGain);
    }
    // A file that is gone (or is no regular file) leaves the component without a file: the
    // boxes keep the library's values and Save does nothing.
    if (id3_.SetFilename(f.fileName)) {
        id3_.ReadID3v1Tag();
        id3_.ReadID3v2Tag();
        OverlayTags(id3_, f, rawGain);
    }
    boxes = f;
    loadedGain_ = rawGain;
    shownGain_ = f.gain;
    return true;
}

bool EditDataCore::SelForwClick(TrackFields& boxes) {
    if (busy_ || !libraryMode_) return false;
    return stepper_.StepForward() && EditRecord(boxes);
}

bool EditDataCore::SelBackClick(TrackFields& boxes) {
    if (busy_ || !libraryMode_) return false;
    return stepper_.StepBack() && EditRecord(boxes);
}

bool EditDataCore::TagsMatch(const std::string& fileName) const {
    return id3_.FileOK() && !fileName.empty() && id3_.FileName() == fileName;
}

bool EditDataCore::WriteTags(const TrackFields& boxes, const std::string& gain) {
    const std::string& path = boxes.fileName;
    FileLock lock(path);
    // Read afresh: another editor may have saved since this record was loaded, and the tag
    // must be written over the file as it is now.
    if (!id3_.SetFilename(path)) return false;
    id3_.ReadID3v1Tag();
    id3_.ReadID3v2Tag();
    FieldsToTags(boxes, gain, id3_);
    const int v1 = id3_.SaveID3v1Tag();
    const int v2 = id3_.SaveID3v2Tag();
    return v1 == 0 && v2 == 0;
}

SaveOutcome EditDataCore::SaveBtnClick(const TrackFields& boxes) {
    SaveOutcome out;
    if (busy_ || !TagsMatch(boxes.fileName)) return out;
    busy_ = true;
    out.ran = true;
    // An untouched gain box keeps what was loaded, even a text that is none of its items.
    const std::string gain = boxes.gain == shownGain_ ? loadedGain_ : boxes.gain;
    out.tagsWritten = WriteTags(boxes, gain);
    if (!out.tagsWritten) out.warning = Fill(kTagWriteFailed, boxes.fileName);
    LibraryDatabase* library = host_.Library();
    const int row = stepper_.CurrentRow();
    if (libraryMode_ && library && row > 0 && row < library->Grid().RowCount()) {
        FieldsToLibrary(boxes, gain, *library, row);
        out.rowWritten = library->Grid().SaveRowToFile(row);
        if (!out.rowWritten) {
            if (!out.warning.empty()) out.warning += "\n";
            out.warning += Fill(kRowWriteFailed, library->Grid().LastFileError());
        }
    }
    loadedGain_ = gain;
    shownGain_ = boxes.gain;
    busy_ = false;
    return out;
}

}  // namespace zv
