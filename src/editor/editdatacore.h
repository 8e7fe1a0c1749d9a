// The track editor without its window: loading a library row or a folder file into the boxes'
// values, stepping through the selected rows, and saving the boxes into the file's tags and the
// library row. The window (ui/editdata.h) only shows what this gives and hands back what the
// operator typed. UI thread only.
//
// Saving: the tags go first, then the library row, which is written even when the tags could
// not be (one warning names the file). A gain box the operator did not change keeps the gain
// that was loaded ("3", which is no item of the box, is not emptied). Each save reads the file's
// tags afresh under an exclusive lock on the file, so saves from two editors follow each other
// and never write over audio that moved.
#pragma once

#include <functional>
#include <string>

#include "editor/editdatahost.h"
#include "editor/selectionstepper.h"
#include "editor/trackfields.h"
#include "library/qvid3.h"

namespace zv {

struct SaveOutcome {
    bool ran = false;          // false: nothing to save (no file, or a save under way)
    bool tagsWritten = false;  // both tags reached the file
    bool rowWritten = false;   // library mode: the row reached the library file
    std::string warning;       // for the operator; empty when all went well
};

class EditDataCore {
  public:
    static constexpr const char* kTagWriteFailed = "The tags could not be written to \"%s\".";
    static constexpr const char* kRowWriteFailed = "The library could not be written: %s";

    explicit EditDataCore(EditDataHost& host);
    EditDataCore(const EditDataCore&) = delete;
    EditDataCore& operator=(const EditDataCore&) = delete;

    TQVID3& ID3() { return id3_; }
    bool LibraryMode() const { return libraryMode_; }
    int CurrentRow() const { return stepper_.CurrentRow(); }
    bool Busy() const { return busy_; }
    const StepButton& SelBack() const { return stepper_.Back(); }
    const StepButton& SelForw() const { return stepper_.Forward(); }
    // The gain the record was loaded with (the library's or the tag's text, as stored).
    const std::string& LoadedGain() const { return loadedGain_; }

    // Activation: picks the mode and the first row or file and loads it into `boxes` (true when
    // something was loaded).
    bool FormActivate(TrackFields& boxes);
    // Loads the current row (library mode) or the selected file (folder mode) into `boxes`;
    // false, and `boxes` unchanged, when there is none (row 0 or less, no file).
    bool EditRecord(TrackFields& boxes);
    // The next / previous selected row, loaded into `boxes`; false when nothing was loaded
    // (also while a save runs).
    bool SelForwClick(TrackFields& boxes);
    bool SelBackClick(TrackFields& boxes);
    // Writes the boxes into the file's tags and (library mode) the row.
    SaveOutcome SaveBtnClick(const TrackFields& boxes);
    // Close is refused while a save runs.
    bool CloseAllowed() const { return !busy_; }

    // The tag component's messages (an invalid ID3v1 genre).
    void SetOnMessage(std::function<void(const std::string&)> onMessage);

  private:
    bool TagsMatch(const std::string& fileName) const;
    bool WriteTags(const TrackFields& boxes, const std::string& gain);

    EditDataHost& host_;
    TQVID3 id3_;
    bool libraryMode_ = true;
    bool busy_ = false;
    SelectionStepper stepper_;
    std::string folderFile_;
    std::string loadedGain_;
    std::string shownGain_;  // what the gain box showed right after loading
};

}  // namespace zv
