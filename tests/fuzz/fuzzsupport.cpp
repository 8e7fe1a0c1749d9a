/*
 * Gives the fuzz harnesses one scratch folder per process and file helpers around it. The folder
 * is made on first call to ScratchDir by a function-local static Scratch, using mkdtemp under
 * TMPDIR or /tmp, and its destructor removes the whole tree at exit. WriteInput, ReadFile and
 * EmptyFolder all work on paths built from that folder. EmptyFolder and RemoveTree call each other
 * to clear nested folders. Fail prints and aborts, so a write that cannot be done stops the run
 * instead of leaving a harness with nothing to read.
 */
#include "fuzz/fuzzsupport.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "grid/sortgridcore.h"

namespace zvfuzz {

namespace {

void RemoveTree(const std::string& path) {
    struct stat st;
    // lstat rather than stat, so a symbolic link is unlinked as a link and its target is never
    // entered.
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        // EmptyFolder appends each name to the folder text, so the folder passed to it must end in
        // '/'.
        EmptyFolder(path + '/');
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}

std::string MakeScratch() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zv-fuzz-XXXXXX";
    // mkdtemp rewrites the six X characters in place, so it needs a writable, NUL-terminated copy
    // of the pattern.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) Fail("cannot make a scratch folder in " + pattern);
    return std::string(buf.data()) + '/';
}

struct Scratch {
    std::string dir = MakeScratch();
    // dir ends in '/', which is trimmed off so the folder itself is removed after its contents.
    ~Scratch() { RemoveTree(dir.substr(0, dir.size() - 1)); }
};

}  // namespace

const std::string& ScratchDir() {
    static Scratch scratch;
    return scratch.dir;
}

std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = ScratchDir() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Fail("cannot write " + path);
    // With size 0 fwrite is skipped, so an empty input writes an empty file and data may be null.
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !ok) Fail("cannot write " + path);
    return path;
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

void EmptyFolder(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    // Names are gathered and the folder closed before anything is removed, so readdir never walks
    // a folder that is being changed.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    for (const std::string& n : names) RemoveTree(folder + n);
}

int KeyedRows(const zv::SortGridCore& grid) {
    int n = 0;
    // Row 0 is the header and is never counted.
    for (int r = 1; r < grid.RowCount(); ++r)
        if (!grid.Cells(0, r).empty()) ++n;
    return n;
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz harness: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace zvfuzz
