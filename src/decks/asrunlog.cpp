/*
 * Appends one CSV row per played item to a file for each local day. Append makes the folder,
 * FileFor picks the day's file from the item's start time, and Line formats the row. AppendWhole
 * writes the header into an empty file and first cuts away an unfinished last line. After a failed
 * write or sync it truncates back, so no partial row stays. Failures are counted in lost_ with
 * lastError_ set, and successes in written_.
 */
#include "decks/asrunlog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zv {

namespace {

std::string Field(const std::string& text) {
    // A field is quoted when it holds a comma, quote or line break, or when it starts or ends with
    // a space. Quotes inside are doubled, so 'say "hi"' becomes '"say ""hi"""'.
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// Where the last whole line of the file ends (0 when there is none).
off_t LastLineEnd(int fd, off_t size) {
    std::vector<char> chunk(4096);
    for (off_t end = size; end > 0;) {
        // Scans backwards in chunks of up to 4096 bytes; the newline nearest the end wins.
        const off_t from = end > off_t(chunk.size()) ? end - off_t(chunk.size()) : 0;
        const ssize_t n = ::pread(fd, chunk.data(), size_t(end - from), from);
        if (n <= 0) return size;  // cannot tell: leave the file as it is
        for (ssize_t i = n - 1; i >= 0; --i)
            if (chunk[size_t(i)] == '\n') return from + i + 1;
        end = from;
    }
    return 0;
}

// Appends `text` whole or not at all.
bool AppendWhole(const std::string& path, const std::string& header, const std::string& text,
                 std::string& error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Anything but a regular file counts as empty, so no tail is read or cut and the header is
    // written.
    off_t size = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') {
        // A line torn by a crash: cut back to the last whole line before adding ours.
        const off_t cut = LastLineEnd(fd, size);
        if (::ftruncate(fd, cut) == 0) size = cut;
    }
    const std::string all = size == 0 ? header + text : text;
    size_t done = 0;
    while (done < all.size()) {
        const ssize_t n = ::write(fd, all.data() + done, all.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(n < 0 ? errno : ENOSPC);
            if (done > 0 && S_ISREG(st.st_mode)) (void)::ftruncate(fd, size);  // no half line stays
            ::close(fd);
            return false;
        }
        done += size_t(n);
    }
    // EINVAL and EROFS from the sync are let through as success. Any other sync error truncates
    // the row away again.
    if (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        error = std::strerror(errno);
        (void)::ftruncate(fd, size);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

AsRunLog::AsRunLog(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

// The date is the local day of the item's start. An item starting at 23:59 goes into that day's
// file even when it ends after midnight.
std::string AsRunLog::FileFor(int64_t ms) const {
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    return folder_ + "/asrun-" + at.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + ".csv";
}

std::string AsRunLog::Line(const AsRunItem& item) {
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(item.startMs, Qt::LocalTime);
    char seconds[32];
    const int heard = item.heardHundredths < 0 ? 0 : item.heardHundredths;
    // Heard time prints as seconds with two decimals: 18734 hundredths gives '187.34', and a
    // negative value gives '0.00'.
    std::snprintf(seconds, sizeof seconds, "%d.%02d", heard / 100, heard % 100);
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString() + ',' + Field(item.source) +
           ',' + Field(item.artist) + ',' + Field(item.title) + ',' + Field(item.file) + ',' + seconds + ',' +
           Field(item.how) + "\r\n";
}

bool AsRunLog::Append(const AsRunItem& item) {
    // A folder that already exists is fine; only other mkdir errors fail the append.
    if (::mkdir(folder_.c_str(), 0755) != 0 && errno != EEXIST) {
        lastError_ = folder_ + ": " + std::strerror(errno);
        ++lost_;
        return false;
    }
    const std::string path = FileFor(item.startMs);
    std::string error;
    if (!AppendWhole(path, kHeader, Line(item), error)) {
        lastError_ = path + ": " + error;
        ++lost_;
        return false;
    }
    ++written_;
    return true;
}

}  // namespace zv
