/*
 * Reads and writes the 128-byte ID3v1 trailer of a file with plain POSIX calls. ReadId3v1Tag
 * requires a regular file of at least 128 bytes whose last 128 bytes start with "TAG", then
 * decodes each field through Field. WriteId3v1Tag builds the trailer with RenderId3v1Tag, which
 * fills a zeroed string field by field through PutField and ClosestWindows1252, then overwrites a
 * trailer already there or appends one. Field offsets: title 3, artist 33, album 63, year 93,
 * comment 97, genre byte 127.
 */
#include "library/id3v1tag.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include <QList>
#include <QString>

#include "core/textfile.h"
#include "library/id3v1genres.h"

// Files are opened without blocking (a named pipe would wait for a writer) and must be regular.
namespace zv {
namespace {

// Trailer length, and also the smallest file size that can hold a tag.
constexpr size_t kTagSize = 128;

// Bytes 0x80 and above never count as white space, so Windows-1252 letters at the ends of a field
// are kept.
bool IsId3v1Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Closes the descriptor on every return path; setting fd to -1 hands the closing back to the
// caller.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// pread may deliver fewer bytes than asked, so the loop carries on from where it stopped. EINTR is
// retried; an error or 0 (end of file) gives false with out partly filled.
bool ReadFully(int fd, off_t at, char* out, size_t length) {
    while (length > 0) {
        const ssize_t n = ::pread(fd, out, length, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        at += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// Same loop for pwrite; a return of 0 counts as failure so the loop cannot spin without progress.
bool WriteFully(int fd, off_t at, const char* data, size_t length) {
    while (length > 0) {
        const ssize_t n = ::pwrite(fd, data, length, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        at += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// A field with no zero byte uses all width bytes; "Abc" followed by zeros gives "Abc". The bytes
// are decoded from Windows-1252 before trimming.
std::string Field(const char* p, size_t width) {
    size_t n = 0;
    while (n < width && p[n] != 0) ++n;
    return TrimId3v1Text(Windows1252ToUtf8(std::string_view(p, n)));
}

// Puts text into a field: Windows-1252, cut to the width, leading white space dropped (the rest of
// the field stays zero, so trailing white space becomes zero bytes).
void PutField(std::string& tag, size_t offset, size_t width, const std::string& text) {
    // Converted before the cut, so the width counts Windows-1252 bytes, one per character:
    // "Dvořák" takes 6 bytes.
    std::string bytes = ClosestWindows1252(text);
    if (bytes.size() > width) bytes.resize(width);
    // Trimmed after the cut, so white space the cut leaves at the end is dropped too; the bytes
    // past the copy stay zero from RenderId3v1Tag.
    bytes = TrimId3v1Text(bytes);
    std::memcpy(tag.data() + offset, bytes.data(), bytes.size());
}

}  // namespace

std::string ClosestWindows1252(std::string_view text) {
    // Bytes that are no UTF-8 are taken as they are, as Utf8ToWindows1252 does.
    if (!IsValidUtf8(text)) return Utf8ToWindows1252(text);
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(text);
    const QString in = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : in.toUcs4()) {
        const QString one = QString::fromUcs4(&cp, 1);
        // A single non-zero byte means the code point has a Windows-1252 byte of its own.
        const std::string direct = Utf8ToWindows1252(one.toStdString(), '\0');
        if (direct.size() == 1 && direct[0] != '\0') {
            out += direct;
            continue;
        }
        // Letters without a decomposition of their own.
        static const std::pair<char32_t, char> kPlain[] = {{U'ł', 'l'}, {U'Ł', 'L'}, {U'đ', 'd'}, {U'Đ', 'D'},
                                                           {U'ı', 'i'}, {U'ħ', 'h'}, {U'Ħ', 'H'}, {U'ŧ', 't'},
                                                           {U'Ŧ', 'T'}, {U'−', '-'}, {U'‐', '-'}};
        char plain = 0;
        for (const auto& [from, to] : kPlain)
            if (from == cp) plain = to;
        if (plain) {
            out += plain;
            continue;
        }
        // The compatibility decomposition without its combining marks ("ř" is "r" and a caron).
        std::string base;
        // NFKD can give several base characters ("ﬁ" becomes "fi"). One non-mark character without
        // a byte drops the whole decomposition, and the code point becomes '?'.
        for (const QChar c : one.normalized(QString::NormalizationForm_KD)) {
            if (c.isMark()) continue;
            const std::string b = Utf8ToWindows1252(QString(c).toStdString(), '\0');
            if (b.size() != 1 || b[0] == '\0') {
                base.clear();
                break;
            }
            base += b;
        }
        out += base.empty() ? std::string("?") : base;
    }
    return out;
}

std::string TrimId3v1Text(std::string text) {
    size_t end = text.size();
    while (end > 0 && IsId3v1Space(text[end - 1])) --end;
    size_t begin = 0;
    while (begin < end && IsId3v1Space(text[begin])) ++begin;
    return text.substr(begin, end - begin);
}

int ReadId3v1Tag(const std::string& path, Id3v1Texts& texts) {
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) return kId3v1CannotOpen;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return kId3v1CannotOpen;
    // Checked before reading, so a short file reports kId3v1TooShort rather than kId3v1NoTag.
    if (st.st_size < static_cast<off_t>(kTagSize)) return kId3v1TooShort;
    char tag[kTagSize];
    if (!ReadFully(f.fd, st.st_size - static_cast<off_t>(kTagSize), tag, kTagSize)) return kId3v1NoTag;
    if (std::memcmp(tag, "TAG", 3) != 0) return kId3v1NoTag;
    texts.title = Field(tag + 3, 30);
    texts.artist = Field(tag + 33, 30);
    texts.album = Field(tag + 63, 30);
    texts.year = Field(tag + 93, 4);
    texts.comment = Field(tag + 97, 30);
    // Bytes 145 to 255, including the 255 written for "Unknown", read back as "Unknown".
    texts.genre = Id3v1GenreName(static_cast<unsigned char>(tag[127]));
    return kId3v1Ok;
}

std::string RenderId3v1Tag(const Id3v1Texts& texts) {
    std::string tag(kTagSize, '\0');
    std::memcpy(tag.data(), "TAG", 3);
    PutField(tag, 3, 30, texts.title);
    PutField(tag, 33, 30, texts.artist);
    PutField(tag, 63, 30, texts.album);
    PutField(tag, 93, 4, texts.year);
    PutField(tag, 97, 30, texts.comment);
    tag[127] = static_cast<char>(Id3v1GenreCode(texts.genre));
    return tag;
}

int WriteId3v1Tag(const std::string& path, const Id3v1Texts& texts) {
    Fd f{::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) return kId3v1CannotOpen;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return kId3v1CannotOpen;
    off_t at = st.st_size;
    // Only the three "TAG" bytes are read. When that read fails or they differ, the new tag is
    // appended at the end.
    if (st.st_size >= static_cast<off_t>(kTagSize)) {
        char head[3];
        if (ReadFully(f.fd, st.st_size - static_cast<off_t>(kTagSize), head, 3) &&
            std::memcmp(head, "TAG", 3) == 0)
            at = st.st_size - static_cast<off_t>(kTagSize);
    }
    const std::string tag = RenderId3v1Tag(texts);
    if (!WriteFully(f.fd, at, tag.data(), tag.size())) {
        // Never leave half a tag behind an appended write.
        if (at == st.st_size && ::ftruncate(f.fd, st.st_size) != 0) return kId3v1WriteFailed;
        return kId3v1WriteFailed;
    }
    // Closed here rather than by Fd, so a failing close counts as a failed write. fd is cleared
    // first so the destructor does not close it again.
    const int fd = f.fd;
    f.fd = -1;
    return ::close(fd) == 0 ? kId3v1Ok : kId3v1WriteFailed;
}

}  // namespace zv
