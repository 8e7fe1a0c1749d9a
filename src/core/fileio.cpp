/*
 * Reads and writes whole files with plain POSIX calls. ReadWholeFile opens without blocking and
 * refuses anything but a regular file. WriteFileAtomically writes a uniquely named temporary file
 * beside the final link target, syncs it and renames it over that target. FinalLinkTarget and
 * IsWritableFileSlot decide where a write lands; the slot is checked before the temporary file is
 * made and again just before the rename. RemoveStaleTempFiles deletes leftovers that
 * IsAtomicWriteTempName recognises by their mark.
 */
#include "core/fileio.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace zv {

namespace {

// Temporary names are a dot, the file name, this mark and six random characters, so '/a/b.txt' is
// written through '/a/.b.txt.zvtmp-' followed by six characters that mkostemp picks.
constexpr std::string_view kTempMark = ".zvtmp-";
constexpr int kTempRandomLength = 6;  // mkstemp's XXXXXX

std::string Reason(int err) {
    return std::strerror(err);
}

void SetError(std::string* error, const std::string& path, const std::string& why) {
    if (error) *error = path + ": " + why;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* KindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Closes a descriptor on every way out.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// A write may take fewer bytes than asked, so the rest is written again. An interrupted call is
// retried, and any other failure leaves errno for the caller to report.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (f.fd < 0) {
        SetError(error, path, Reason(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        SetError(error, path, Reason(errno));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        SetError(error, path, std::string("is ") + KindName(st.st_mode) + ", not a file");
        return std::nullopt;
    }
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    // Read to the end: the size may change while reading, and /proc files say 0.
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, path, Reason(errno));
            return std::nullopt;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

std::string FinalLinkTarget(const std::string& path) {
    std::string current = path;
    // The system's own limit on links followed in one lookup is 40.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        // A link's st_size is the length of its target text, and 255 bytes are tried when it
        // reports 0. readlink writes no terminator, so only the n bytes it returns are used.
        std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0) return current;
        const std::string to(target.data(), static_cast<size_t>(n));
        // A relative target is taken from the link's own folder, so a link /a/l pointing at 'x'
        // leads to /a/x.
        current = !to.empty() && to[0] == '/' ? to : FolderOf(current) + "/" + to;
    }
    // After 40 links the chain counts as a loop; IsWritableFileSlot reports this empty result as
    // ELOOP.
    return {};
}

bool IsWritableFileSlot(const std::string& path, std::string* error) {
    const std::string target = FinalLinkTarget(path);
    if (target.empty()) {
        SetError(error, path, Reason(ELOOP));
        return false;
    }
    struct stat st {};
    // Any failing lstat counts as a free slot where the write may make a new file, a dangling
    // link's target included.
    if (::lstat(target.c_str(), &st) != 0) return true;  // nothing there yet
    if (S_ISREG(st.st_mode)) return true;
    SetError(error, path,
             std::string("is ") + KindName(st.st_mode) +
                 (target == path ? "" : " (through a link to " + target + ")") +
                 ", not a file; it is left as it is");
    return false;
}

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error,
                         FileAccess access) {
    if (!IsWritableFileSlot(path, error)) return false;
    const std::string target = FinalLinkTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;

    // The temporary file sits in the target's own folder, so the rename stays on one file system
    // and replaces the target in one step.
    std::string temp = FolderOf(target) + "/." + NameOf(target) + std::string(kTempMark) + "XXXXXX";
    Fd f{::mkostemp(temp.data(), O_CLOEXEC)};
    if (f.fd < 0) {
        SetError(error, target, "cannot write in its folder: " + Reason(errno));
        return false;
    }
    auto fail = [&](int err) {
        ::unlink(temp.c_str());
        SetError(error, target, Reason(err));
        return false;
    };
    // mkstemp makes the file private; a new file gets the usual 0666 less the umask instead.
    mode_t mode = old.st_mode & 07777;
    if (!exists) {
        // umask can only be read by setting it, so it is set and then put straight back; the mask
        // is process-wide.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (access == FileAccess::OwnerOnly) mode = 0600;
    if (::fchmod(f.fd, mode) != 0) return fail(errno);
    if (!WriteAll(f.fd, contents)) return fail(errno);
    // The bytes reach the disk before the rename, so the name never points at a file whose
    // contents a crash could lose.
    if (::fsync(f.fd) != 0) return fail(errno);
    // The descriptor is closed by hand so its error can be seen. It is cleared first so that Fd's
    // destructor does not close it a second time.
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return fail(errno);
    // Checked again just before the rename: something else may have been put there meanwhile.
    if (!IsWritableFileSlot(path, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
    // The rename itself reaches the disk with the folder.
    Fd folder{::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // A failing folder sync is not reported, because the new contents are already in place.
    if (folder.fd >= 0) ::fsync(folder.fd);
    return true;
}

std::string FolderWriteProblem(const std::string& folder) {
    std::string probe = folder + "/.zelvaron-probe-XXXXXX";
    Fd f{::mkostemp(probe.data(), O_CLOEXEC)};
    if (f.fd < 0) return Reason(errno);
    // A full disk still makes the empty file; the bytes are what fails.
    const std::string block(4096, '\0');
    const bool written = WriteAll(f.fd, block) && ::fsync(f.fd) == 0;
    const int err = errno;
    ::unlink(probe.c_str());
    return written ? std::string() : Reason(err);
}

bool IsAtomicWriteTempName(std::string_view name) {
    // The shortest name is 15 characters: a dot, one name character, the 7-character mark and 6
    // random ones. The mark must end exactly 6 characters before the end.
    if (name.size() < 2 + kTempMark.size() + kTempRandomLength || name[0] != '.') return false;
    const size_t mark = name.size() - kTempRandomLength - kTempMark.size();
    return name.substr(mark, kTempMark.size()) == kTempMark;
}

int RemoveStaleTempFiles(const std::string& folder, int minAgeSeconds) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* d = ::readdir(dir)) {
        if (!IsAtomicWriteTempName(d->d_name)) continue;
        const std::string full = folder + "/" + d->d_name;
        struct stat st {};
        // Using lstat means links, and folders that merely carry the name, are neither followed
        // nor removed.
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Age comes from the modification time. With minAgeSeconds 60, a file written 30 seconds
        // ago is left alone, since a writer may still rename it.
        if (minAgeSeconds > 0 && now - st.st_mtime < minAgeSeconds) continue;
        if (::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace zv
