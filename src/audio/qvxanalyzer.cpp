#include "audio/qvxanalyzer.h"

#include <fcntl.h>
#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "core/textfile.h"

namespace {

// How far after the ID3v2 tag the first frame may start, and how many frames must follow each
// other, header to header, before the file counts as MPEG audio.
constexpr int64_t kSyncWindow = 64 * 1024;
constexpr int kFramesInChain = 4;
constexpr int kFramesForRate = 32;
constexpr int64_t kMaxFrameBytes = 2 * 1728;  // layer II, 384 kbit/s, 32 kHz, with room to spare

// One MPEG audio frame header.
struct FrameHeader {
    int version = 0;  // 1 = MPEG-1, 2 = MPEG-2, 3 = MPEG-2.5
    int layer = 0;    // 1..3
    int bitrate = 0;  // kbit/s
    int rate = 0;     // Hz
    int rateIndex = 0;
    int mode = 0;     // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
    int bytes = 0;    // whole frame, header included
    int samples = 0;  // per channel
    bool crc = false;
};

constexpr int kBitrates[2][3][16] = {
    // MPEG-1: layers I, II, III
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    // MPEG-2 and 2.5: layers I, II, III
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
constexpr int kRates[3] = {44100, 48000, 32000};

// Reads a frame header at p (4 bytes). Free-format frames (bit rate index 0) are not taken: their
// length cannot be known from the header.
std::optional<FrameHeader> ParseHeader(const uint8_t* p) {
    if (p[0] != 0xff || (p[1] & 0xe0) != 0xe0) return std::nullopt;
    const int versionBits = (p[1] >> 3) & 3;  // 0 = 2.5, 1 reserved, 2 = 2, 3 = 1
    const int layerBits = (p[1] >> 1) & 3;    // 0 reserved, 1 = III, 2 = II, 3 = I
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3 ||
        (p[3] & 3) == 2)
        return std::nullopt;
    FrameHeader h;
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 3;
    h.layer = 4 - layerBits;
    h.bitrate = kBitrates[h.version == 1 ? 0 : 1][h.layer - 1][bitrateIndex];
    h.rate = kRates[rateIndex] >> (h.version - 1);
    h.rateIndex = rateIndex;
    h.mode = p[3] >> 6;
    h.crc = (p[1] & 1) == 0;
    const int padding = (p[2] >> 1) & 1;
    if (h.layer == 1) {
        h.samples = 384;
        h.bytes = (12 * h.bitrate * 1000 / h.rate + padding) * 4;
    } else {
        h.samples = (h.layer == 3 && h.version != 1) ? 576 : 1152;
        h.bytes = h.samples / 8 * h.bitrate * 1000 / h.rate + padding;
    }
    // Layer II allows only some bit rate and mode pairs in MPEG-1; leave that to the decoder.
    if (h.bytes < 4) return std::nullopt;
    return h;
}

bool SameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.version == b.version && a.layer == b.layer && a.rateIndex == b.rateIndex;
}

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool ReadAt(int fd, int64_t offset, void* buffer, size_t length) {
    auto* out = static_cast<char*>(buffer);
    while (length > 0) {
        const ssize_t n = ::pread(fd, out, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        offset += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// Text of a fixed-width ID3v1 field: up to the first NUL, white space trimmed at both ends (as the
// tag component reads it), as UTF-8.
std::string Id3v1Text(const uint8_t* p, size_t width) {
    auto space = [](uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t n = 0;
    while (n < width && p[n] != 0) ++n;
    while (n > 0 && space(p[n - 1])) --n;
    size_t begin = 0;
    while (begin < n && space(p[begin])) ++begin;
    return zv::Windows1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p + begin), n - begin));
}

// What the Xing/Info/LAME or VBRI header of the first frame says.
struct InfoFrame {
    bool present = false;
    bool vbr = false;
    int64_t frames = -1;  // audio frames after the header frame
    int64_t bytes = -1;
    int delay = 0;  // encoder delay and padding in samples, from a LAME tag
    int padding = 0;
};

InfoFrame ReadInfoFrame(const uint8_t* frame, int64_t available, const FrameHeader& h) {
    InfoFrame info;
    const int64_t length = std::min<int64_t>(available, h.bytes);
    // Side information follows the header (and its CRC); the Xing tag sits right after it.
    int sideInfo = 0;
    if (h.layer == 3) {
        if (h.version == 1)
            sideInfo = h.mode == 3 ? 17 : 32;
        else
            sideInfo = h.mode == 3 ? 9 : 17;
    }
    const int64_t xing = 4 + sideInfo;
    if (h.layer == 3 && xing + 8 <= length &&
        (std::memcmp(frame + xing, "Xing", 4) == 0 || std::memcmp(frame + xing, "Info", 4) == 0)) {
        info.present = true;
        info.vbr = frame[xing] == 'X';
        const uint32_t flags = BigEndian32(frame + xing + 4);
        int64_t at = xing + 8;
        if ((flags & 1) && at + 4 <= length) info.frames = BigEndian32(frame + at);
        if (flags & 1) at += 4;
        if ((flags & 2) && at + 4 <= length) info.bytes = BigEndian32(frame + at);
        if (flags & 2) at += 4;
        if (flags & 4) at += 100;
        if (flags & 8) at += 4;
        // A LAME tag: 9 bytes of encoder version, then 12 bits delay and 12 bits padding at +21.
        if (at + 24 <= length &&
            (std::memcmp(frame + at, "LAME", 4) == 0 || std::memcmp(frame + at, "Lavc", 4) == 0 ||
             std::memcmp(frame + at, "Lavf", 4) == 0 || std::memcmp(frame + at, "L3.9", 4) == 0)) {
            const uint8_t* d = frame + at + 21;
            info.delay = (d[0] << 4) | (d[1] >> 4);
            info.padding = ((d[1] & 0x0f) << 8) | d[2];
        }
        return info;
    }
    constexpr int64_t vbri = 36;
    if (vbri + 18 <= length && std::memcmp(frame + vbri, "VBRI", 4) == 0) {
        info.present = true;
        info.vbr = true;
        info.bytes = BigEndian32(frame + vbri + 10);
        info.frames = BigEndian32(frame + vbri + 14);
    }
    return info;
}

// Sample count to milliseconds, rounded down.
int32_t ToMs(int64_t samples, int rate) {
    if (samples <= 0 || rate <= 0) return 0;
    const int64_t ms = samples * 1000 / rate;
    return static_cast<int32_t>(std::min<int64_t>(ms, INT32_MAX));
}

int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX));
}

void InitMpg123Once() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

struct TQVXAnalyzer::Impl {
    mpg123_handle* decoder = nullptr;

    // Counts every frame with libmpg123; false when it cannot. samples: length after the
    // encoder's delay and padding are taken off when the file says how long they are.
    bool FullScan(int fd, int64_t& frames, int64_t& samples) {
        if (!decoder) return false;
        if (::lseek(fd, 0, SEEK_SET) != 0) return false;
        if (mpg123_open_fd(decoder, fd) != MPG123_OK) return false;
        bool ok = mpg123_scan(decoder) == MPG123_OK;
        if (ok) {
            frames = mpg123_framelength(decoder);
            samples = mpg123_length(decoder);
            ok = frames > 0 && samples > 0;
        }
        mpg123_close(decoder);
        return ok;
    }
};

TQVXAnalyzer::TQVXAnalyzer() : impl_(new Impl) {
    InitMpg123Once();
    int err = MPG123_OK;
    impl_->decoder = mpg123_new(nullptr, &err);
    if (impl_->decoder) {
        mpg123_param(impl_->decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        // Look through damage of any length for the next frame: a scan still ends at the file's end.
        mpg123_param(impl_->decoder, MPG123_RESYNC_LIMIT, -1, 0);
    }
}

TQVXAnalyzer::~TQVXAnalyzer() {
    if (impl_->decoder) mpg123_delete(impl_->decoder);
    delete impl_;
}

int TQVXAnalyzer::SetFileName(const std::string& fileName) {
    if (!impl_->decoder) return kAnalyzerDecoderFailed;
    // Non-blocking: opening a named pipe must not wait for a writer.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return kAnalyzerNoFile;
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Only regular files: a pipe or a device could block or never end.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return kAnalyzerNoFile;
    const int64_t fileSize = st.st_size;

    AnalyzerResult r;
    int64_t audioStart = 0;
    int64_t audioEnd = fileSize;

    // ID3v1 at the end.
    if (fileSize >= 128) {
        uint8_t tag[128];
        if (!ReadAt(fd, fileSize - 128, tag, sizeof tag)) return kAnalyzerNoFile;
        if (std::memcmp(tag, "TAG", 3) == 0) {
            r.flags |= kAnalyzerHasId3v1;
            audioEnd -= 128;
            r.title = Id3v1Text(tag + 3, 30);
            r.artist = Id3v1Text(tag + 33, 30);
            r.album = Id3v1Text(tag + 63, 30);
            r.year = Id3v1Text(tag + 93, 4);
            // ID3v1.1 keeps a track number in the last byte of the comment after a NUL.
            r.comment = Id3v1Text(tag + 97, (tag[125] == 0 && tag[126] != 0) ? 28 : 30);
            r.genre = tag[127];
        }
    }

    // An APE tag before the ID3v1 tag (or at the end) is not audio either: its 32-byte footer
    // gives its size (footer included) and whether a 32-byte header opens it.
    if (audioEnd >= 32) {
        uint8_t footer[32];
        if (ReadAt(fd, audioEnd - 32, footer, sizeof footer) && std::memcmp(footer, "APETAGEX", 8) == 0) {
            auto le32 = [&](int at) {
                return int64_t{footer[at]} | (int64_t{footer[at + 1]} << 8) |
                       (int64_t{footer[at + 2]} << 16) | (int64_t{footer[at + 3]} << 24);
            };
            const int64_t size = le32(12) + ((footer[23] & 0x80) ? 32 : 0);
            if (size >= 32 && size <= audioEnd) audioEnd -= size;
        }
    }

    // ID3v2 tags at the start (10-byte header, synch-safe size, optional 10-byte footer).
    for (;;) {
        uint8_t h[10];
        if (audioStart + 10 > audioEnd || !ReadAt(fd, audioStart, h, sizeof h)) break;
        if (std::memcmp(h, "ID3", 3) != 0 || h[3] == 0xff || h[4] == 0xff ||
            ((h[6] | h[7] | h[8] | h[9]) & 0x80))
            break;
        const int64_t size = (int64_t{h[6]} << 21) | (int64_t{h[7]} << 14) | (int64_t{h[8]} << 7) | h[9];
        audioStart += 10 + size + ((h[5] & 0x10) ? 10 : 0);
        r.flags |= kAnalyzerHasId3v2;
    }
    if (audioStart >= audioEnd) return kAnalyzerNotMpeg;

    // The first frame: a header followed by kFramesInChain - 1 more of the same stream, each where the
    // one before ends (or, for a very short file, a chain that ends exactly where the audio ends).
    const int64_t windowBytes =
        std::min<int64_t>(audioEnd - audioStart, kSyncWindow + kFramesInChain * kMaxFrameBytes);
    std::vector<uint8_t> window(static_cast<size_t>(windowBytes));
    if (!ReadAt(fd, audioStart, window.data(), window.size())) return kAnalyzerNoFile;
    const int64_t searchEnd = std::min<int64_t>(windowBytes - 4, kSyncWindow);
    int64_t first = -1;
    FrameHeader firstHeader;
    bool bitrateChanges = false;
    for (int64_t pos = 0; pos <= searchEnd && first < 0; ++pos) {
        const auto h = ParseHeader(window.data() + pos);
        if (!h) continue;
        int64_t at = pos;
        FrameHeader current = *h;
        int complete = 0;
        bool changes = false;
        bool found = false;
        for (;;) {
            const int64_t end = at + current.bytes;
            // A file cut inside a frame still counts after two whole frames.
            if (audioStart + end > audioEnd) {
                found = complete >= 2;
                break;
            }
            ++complete;
            if (complete == kFramesInChain || audioStart + end == audioEnd) {
                found = true;
                break;
            }
            if (end + 4 > windowBytes) {  // a few stray bytes close the file
                found = complete >= 2;
                break;
            }
            const auto next = ParseHeader(window.data() + end);
            if (!next || !SameStream(*h, *next)) break;
            changes |= next->bitrate != h->bitrate;
            at = end;
            current = *next;
        }
        if (!found) continue;
        first = pos;
        firstHeader = *h;
        bitrateChanges = changes;
    }
    if (first < 0) return kAnalyzerNotMpeg;

    const FrameHeader& h = firstHeader;
    // A few more frames tell whether the rate varies.
    {
        int64_t at = first + h.bytes;
        for (int n = 0; n < kFramesForRate && !bitrateChanges && at + 4 <= windowBytes; ++n) {
            const auto next = ParseHeader(window.data() + at);
            if (!next || !SameStream(h, *next)) break;
            bitrateChanges = next->bitrate != h.bitrate;
            at += next->bytes;
        }
    }
    r.level = h.version;
    r.layer = h.layer;
    r.frequency = h.rate;
    r.mode = h.mode;
    r.channels = h.mode == 3 ? 1 : 2;
    InfoFrame info = ReadInfoFrame(window.data() + first, windowBytes - first, h);
    int64_t audioBytes = audioEnd - audioStart - first;  // from the first frame to the end
    // A header that does not match the file (a cut download, a damaged header) is not believed:
    // its byte count must match within 2 %, and its frames must fit into the bytes at hand.
    if (info.present) {
        const int64_t smallestFrame = std::max(
            1, h.bytes * kBitrates[h.version == 1 ? 0 : 1][h.layer - 1][1] / std::max(1, h.bitrate) - 1);
        if ((info.bytes > 0 && (audioBytes * 50 < info.bytes * 49 || audioBytes * 50 > info.bytes * 51)) ||
            info.frames * smallestFrame > audioBytes) {
            info.frames = -1;
            info.vbr = false;
        }
    }
    if (info.vbr || bitrateChanges) r.flags |= kAnalyzerVbr;
    if (info.present) audioBytes -= h.bytes;  // the header frame holds no audio

    int64_t frames = 0;
    int64_t samples = 0;
    // Without a header, a variable rate makes the first frame's bit rate a poor guess (a factor of
    // four is common): such a file is always scanned in full.
    const bool vbrWithoutHeader = info.frames < 0 && bitrateChanges;
    if (maxFrames_ == 0 || vbrWithoutHeader) {
        if (!impl_->FullScan(fd, frames, samples)) return kAnalyzerNotMpeg;
        r.flags |= kAnalyzerFullScan;
    } else if (info.present && info.frames > 0) {
        frames = info.frames;
        samples = std::max<int64_t>(0, frames * h.samples - info.delay - info.padding);
        r.flags |= kAnalyzerXingHeader;
    } else {
        // Constant bit rate taken from the first frame over the rest of the file.
        frames = audioBytes * 8 * h.rate / (int64_t{h.samples} * h.bitrate * 1000);
        samples = audioBytes * 8 * h.rate / (int64_t{h.bitrate} * 1000);
    }
    r.frames = Clamp32(frames);
    if ((r.flags & kAnalyzerFullScan) && !info.present && frames > 0) {
        // Without a header the scan tells a variable rate by the mean against the first frame.
        const int64_t mean = audioBytes * 8 * h.rate / (frames * h.samples * 1000);
        if (mean < h.bitrate - 2 || mean > h.bitrate + 2) r.flags |= kAnalyzerVbr;
    }
    r.duration = ToMs(samples, h.rate);
    if (r.flags & kAnalyzerVbr) {
        const int64_t frameSamples = frames * h.samples;
        r.bitrate = frameSamples > 0
                        ? Clamp32((audioBytes * 8 * h.rate + frameSamples * 500) / (frameSamples * 1000))
                        : h.bitrate;
    } else {
        r.bitrate = h.bitrate;
    }

    values_ = std::move(r);
    return values_.duration < 100 ? -1 : 0;
}
