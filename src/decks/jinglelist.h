// JingleList: the jingle list over its grid (the options dialog's `JingleData`, or a plain grid in
// tests). Two columns, "File" (full path) and "Description", rows from 1 on kept sorted by
// description; the empty list is one data row with both cells empty. It is stored in
// data/jingles.dat as a grid file identified as "Jingle Database", always written atomically.
// A file that cannot be used is never lost: a damaged or foreign file is renamed aside to
// jingles.dat.bak-<date>-<time> before an empty list is made. UI thread only (the grid is).
#pragma once

#include <string>
#include <vector>

namespace zv {

class SortGridCore;

struct JingleLoadResult {
    enum class Outcome {
        Loaded,   // the file was read
        Missing,  // there was no file: the empty list (nothing written)
        Rebuilt,  // the file was damaged or foreign: the empty list, the old file kept aside
    };
    Outcome outcome = Outcome::Loaded;
    std::string backupPath;  // where the unusable file went (empty when it could not be moved)
    std::string message;     // for the operator when the file was rebuilt
};

class JingleList {
  public:
    // The grid outlives the list.
    explicit JingleList(SortGridCore& grid);

    static constexpr int kMaxDescription = 25;               // characters the Description edit takes
    static std::string FilePath(const std::string& appDir);  // appDir + "data/jingles.dat"

    SortGridCore& Grid() { return grid_; }

    // Reads the list from `path` (the grid keeps it as its data file).
    JingleLoadResult Load(const std::string& path);
    // Writes the grid to its data file; false (with LastError) when it could not.
    bool Save();
    const std::string& LastError() const { return lastError_; }

    // The jingles in grid order: row r + 1 for index r. The empty list has one empty entry, as
    // the main window's drop-down shows it.
    int RowCount() const;
    std::string File(int index) const;
    std::string Description(int index) const;
    std::vector<std::string> Descriptions() const;  // CreateJingleList
    bool Empty() const;                             // no row names a file

    // The description as the edit takes it: one line (line breaks become spaces), at most
    // kMaxDescription characters.
    static std::string CleanDescription(const std::string& text);
    // Adds a jingle (row 1 when the list is empty, else a new row), sorts and saves. Nothing
    // happens for an empty file name or description.
    bool Add(const std::string& file, const std::string& description);
    // Removes grid row `row` (>= 1), or empties its cells when it is the only data row; saves.
    // Nothing happens for a row without a file.
    bool Remove(int row);

  private:
    void MakeEmpty();
    void Sort();

    SortGridCore& grid_;
    std::string lastError_;
};

}  // namespace zv
