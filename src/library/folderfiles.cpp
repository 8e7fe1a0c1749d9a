/*
 * Lists the names in one folder that end in ".mp3" in any case and do not start with '.', keeping
 * only regular files. Links and entries of unknown type are kept when stat shows a regular file.
 * The names are sorted in byte order.
 */
#include "library/folderfiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace zv {

namespace {

bool EndsInMp3(const std::string& name) {
    // At least one byte must come before ".mp3": ".mp3" (4 bytes) is rejected, "a.mp3" (5) passes.
    // OR with 0x20 lowers only the letters here.
    if (name.size() < 5) return false;
    const std::string ext = name.substr(name.size() - 4);
    return ext[0] == '.' && (ext[1] | 0x20) == 'm' && (ext[2] | 0x20) == 'p' && ext[3] == '3';
}

}  // namespace

FolderListing ListMp3Files(const std::string& folder, const std::atomic<bool>* cancel) {
    FolderListing listing;
    std::string base = folder;
    if (base.empty() || base.back() != '/') base += '/';
    DIR* dir = ::opendir(base.c_str());
    if (!dir) {
        listing.readable = false;
        return listing;
    }
    while (const struct dirent* entry = ::readdir(dir)) {
        // Checked before each entry; relaxed order is enough, since only the flag itself is read.
        if (cancel && cancel->load(std::memory_order_relaxed)) break;
        const std::string name = entry->d_name;
        if (name[0] == '.' || !EndsInMp3(name)) continue;
        if (entry->d_type != DT_REG) {
            struct stat st {};
            // Other entry types, such as folders, are skipped without a stat call.
            if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) continue;
            if (::stat((base + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        }
        listing.names.push_back(name);
    }
    ::closedir(dir);
    std::sort(listing.names.begin(), listing.names.end());
    return listing;
}

}  // namespace zv
