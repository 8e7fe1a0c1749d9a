// What the track editor needs from the main window: which view is shown (the library grid or
// the folder file list), the library, and the file list's selected file.
// The main window implements this; tests give their own. UI thread only.
#pragma once

#include <string>

namespace zv {

class LibraryDatabase;

class EditDataHost {
  public:
    virtual ~EditDataHost() = default;
    // True while the library grid is shown; false while the folder file list is.
    virtual bool LibraryShown() const = 0;
    // The library over the library grid; nullptr when there is none.
    virtual LibraryDatabase* Library() = 0;
    // Folder mode: the full path of the file selected in the file list; empty when none is.
    virtual std::string SelectedFile() const = 0;
};

}  // namespace zv
