// Shared by the editor's tests: a library on disk with rows of our choosing, a host that shows
// it (or a folder file), and the frames of a file as another tag reader (mutagen) sees them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/editdatahost.h"
#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"

namespace edtest {

// A library file in `dir` holding one row per entry of `rows`; each row maps header texts to
// values (the "File" column among them).
struct TestLibrary {
    zv::SortGridCore grid;
    std::unique_ptr<zv::LibraryDatabase> library;
    std::string file;
    TestLibrary(const std::string& dir, const std::vector<std::map<std::string, std::string>>& rows);
    // The row's cell under `header` as stored in the library file (read back from disk).
    std::string StoredCell(int row, const std::string& header) const;
};

struct FakeHost : zv::EditDataHost {
    bool libraryShown = true;
    zv::LibraryDatabase* library = nullptr;
    std::string selectedFile;
    bool LibraryShown() const override { return libraryShown; }
    zv::LibraryDatabase* Library() override { return library; }
    std::string SelectedFile() const override { return selectedFile; }
};

// Frame identifier to text ("TIT2" -> "Song"), read by mutagen without upgrading the tag;
// "version" gives the tag's version ("2.3"). Texts of several values are joined with "/".
// Fails the test when the reader cannot run.
std::map<std::string, std::string> OtherReaderFrames(const std::string& path);

// The last 128 bytes of the file.
std::string LastBytes(const std::string& path, size_t n = 128);

}  // namespace edtest
