// The MP3 files of one folder for the library view's file list: names only (bytes as they are on
// disk, so names that are not UTF-8 still name their file), regular files and links to them whose
// name ends in ".mp3" in any case, sorted. Any thread: the file list reads on a thread of its own.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace zv {

struct FolderListing {
    std::vector<std::string> names;
    bool readable = true;  // false when the folder could not be opened (gone, no permission)
};

// Stops early (with what it has) when `cancel` becomes true.
FolderListing ListMp3Files(const std::string& folder, const std::atomic<bool>* cancel = nullptr);

}  // namespace zv
