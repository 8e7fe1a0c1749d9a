/*
 * Searches for files whose names match a wildcard pattern, in one folder or through a whole tree,
 * and collects their full paths in files_. ReadFolder turns opendir/readdir output into
 * byte-sorted entries that are folders or regular files, following links with stat. Execute clears
 * files_ and then searches one folder or the whole tree. SearchRecursive keeps a queue of folders
 * and a set of (device, inode) pairs, and on each folder it calls FindSubDirectory to queue the
 * subfolders, then SearchCurrentDirectory to add the files.
 */
#include "library/findfile.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

namespace {

// Only A to Z are lowered; every other byte, UTF-8 included, is compared as it is.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// An empty folder becomes "/".
std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

struct Entry {
    std::string name;
    bool directory = false;
    bool file = false;  // a regular file (links followed)
};

// The entries of a folder other than "." and "..", sorted by name; empty when it cannot be read.
std::vector<Entry> ReadFolder(const std::string& folder) {
    std::vector<Entry> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return entries;
    while (const dirent* d = ::readdir(dir)) {
        const std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        Entry e;
        e.name = std::string(name);
        unsigned char type = d->d_type;
        // DT_UNKNOWN comes from file systems that leave d_type unset. stat follows links, so a
        // link counts as what it points to; sockets, devices and the like are dropped.
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat st {};
            if (::stat((folder + e.name).c_str(), &st) != 0) continue;  // a dangling link
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        e.directory = type == DT_DIR;
        e.file = type == DT_REG;
        if (e.directory || e.file) entries.push_back(std::move(e));
    }
    ::closedir(dir);
    // Byte-order sort, so the results do not depend on the order readdir returns.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace

// Example: "Song.MP3" against "*.mp3". The '*' records p=0 and n=0; '.' fails against S, o, n and
// g, and each failure retries with the star taking one more byte. At n=4 the '.' matches and "MP3"
// matches "mp3" without regard to case, so p reaches the end and the result is true.
bool TFindFile::MatchesFilter(std::string_view name, std::string_view pattern) {
    // "*.*" is a shortcut that matches every name, even one with no dot, which the loop below
    // would reject.
    if (pattern == "*.*" || pattern == "*") return true;
    // Iterative wildcard match with one back-tracking point for the last '*'.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left at the end of the pattern match nothing, so "abc" matches "abc**".
    return p == pattern.size();
}

void TFindFile::Execute() {
    files_.clear();
    // An empty Directory searches nothing, but AfterExecute is still called with the emptied list.
    if (!directory_.empty()) {
        if (recurse_)
            SearchRecursive(directory_);
        else
            SearchCurrentDirectory(directory_);
    }
    if (afterExecute_) afterExecute_(*this);
}

void TFindFile::SearchCurrentDirectory(const std::string& folder) {
    const std::string base = WithSlash(folder);
    const bool hidden = attributes_ & FileAttrBit(ffHidden);
    const bool directories = attributes_ & FileAttrBit(ffDirectory);
    for (const Entry& e : ReadFolder(base)) {
        // Names from readdir are never empty, so name[0] exists. Dot names are kept only with
        // ffHidden, which the default attributes include.
        if (e.name[0] == '.' && !hidden) continue;
        // Folders are listed only with ffDirectory, which is not among the defaults.
        if (e.directory && !directories) continue;
        if (MatchesFilter(e.name, filter_)) files_.push_back(base + e.name);
    }
}

bool TFindFile::FindSubDirectory(std::vector<std::string>& list, const std::string& folder) {
    const std::string base = WithSlash(folder);
    for (const Entry& e : ReadFolder(base))
        if (e.directory) list.push_back(base + e.name);
    return true;
}

void TFindFile::SearchRecursive(const std::string& folder) {
    // A FIFO queue gives breadth-first order: every folder of one level is searched before any
    // folder of the next.
    std::deque<std::string> work{WithSlash(folder)};
    std::set<std::pair<dev_t, ino_t>> seen;
    std::vector<std::string> subfolders;
    while (!work.empty()) {
        const std::string current = std::move(work.front());
        work.pop_front();
        struct stat st {};
        // stat follows links, so a link back to an ancestor yields a (device, inode) pair already
        // in seen and is skipped; an unreadable folder is skipped too.
        if (::stat(current.c_str(), &st) != 0 || !seen.emplace(st.st_dev, st.st_ino).second) continue;
        subfolders.clear();
        FindSubDirectory(subfolders, current);
        // Subfolders are queued first, but their files are added only when they come off the
        // queue, after this folder's files.
        for (auto& s : subfolders) work.push_back(WithSlash(std::move(s)));
        SearchCurrentDirectory(current);
    }
}
