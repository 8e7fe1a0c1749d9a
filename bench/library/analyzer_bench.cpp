// How fast the analyser and the tag reader get through a corpus of MP3 files, against merely
// reading every byte of the same files (warm page cache), measured in the same run.
// Usage: see kUsage (bench_library_analyzer --help).
// Needs the lame program; the corpus is made once in $TMPDIR/zelvaron-analyzer-bench.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audio/qvxanalyzer.h"
#include "library/qvid3.h"

namespace fs = std::filesystem;

namespace {

// std::system yields 0 only when the shell ran and the command exited with status 0, so any other
// outcome, including a shell that could not start, counts as failure.
bool Run(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

// Writes the lowest `bytes` bytes of v, lowest first, as WAV fields are little-endian; for example
// v = 44100 (0xAC44) with bytes = 4 gives 44 AC 00 00.
void Put(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// 16-bit stereo 44.1 kHz sine tone.
void WriteTone(const std::string& path, int seconds) {
    // At 44.1 kHz a 180 s tone is 7,938,000 frames and 31,752,000 data bytes; the uint32 byte
    // counts hold lengths up to about 24,000 s.
    const uint32_t frames = static_cast<uint32_t>(seconds) * 44100u;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "RIFF";
    // The RIFF size excludes the 8 bytes of "RIFF" and the size itself: the 36 remaining header
    // bytes plus the data.
    Put(out, 36 + frames * 4, 4);
    out << "WAVEfmt ";
    // fmt chunk of 16 bytes: PCM (1), 2 channels, 44100 Hz, 176,400 bytes per second, 4-byte
    // frames.
    Put(out, 16, 4), Put(out, 1, 2), Put(out, 2, 2), Put(out, 44100, 4), Put(out, 44100 * 4, 4),
        Put(out, 4, 2);
    // Bits per sample.
    Put(out, 16, 2);
    out << "data";
    Put(out, frames * 4, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        // The signed sample is cast to uint16 so that Put's shifts see its two's-complement bits;
        // -1 is written as FF FF.
        const auto v = static_cast<uint16_t>(
            static_cast<int16_t>(12000 * std::sin(2 * 3.14159265358979 * 440 * i / 44100)));
        // The same sample goes to both channels.
        Put(out, v, 2), Put(out, v, 2);
    }
}

// A tone per kind of file: CBR with Info header and tags, CBR without header, VBR with header.
std::vector<std::string> MakeCorpus(int count, int seconds) {
    const char* tmp = std::getenv("TMPDIR");
    // The folder outlives the run so that later runs reuse the encodes instead of calling lame
    // again.
    const fs::path dir = fs::path(tmp ? tmp : "/tmp") / "zelvaron-analyzer-bench";
    fs::create_directories(dir);
    const std::string wav = (dir / "tone.wav").string();
    // Three lame option sets, one per kind of file: CBR 128 with ID3v1 and forced ID3v2 tags, CBR
    // 192 with -t so no Info header is written, and VBR -V 2 with an ID3v2 tag only.
    const std::string kinds[] = {"-b 128 --tt Title --ta Artist --tl Album --ty 2001 --tg Rock --add-id3v2",
                                 "-b 192 -t", "-V 2 --tt Title --ta Artist --id3v2-only"};
    std::vector<std::string> sources;
    for (int k = 0; k < 3; ++k) {
        // The length is part of the name, so a different --seconds encodes new sources instead of
        // reusing ones of another length.
        const std::string mp3 =
            (dir / ("source" + std::to_string(k) + "_" + std::to_string(seconds) + ".mp3")).string();
        if (!fs::exists(mp3)) {
            // The tone is rewritten only when missing or of the wrong size: 44 header bytes plus
            // seconds × 44100 × 4, which is 31,752,044 bytes for 180 s.
            if (!fs::exists(wav) || fs::file_size(wav) != 44ull + seconds * 44100ull * 4)
                WriteTone(wav, seconds);
            // Any lame failure returns an empty list, which main reports as a bench that could not
            // run.
            if (!Run("lame --quiet " + kinds[k] + " " + wav + " " + mp3)) return {};
        }
        sources.push_back(mp3);
    }
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        // File i copies source i % 3, so the kinds rotate: file0 CBR with tags, file1 CBR without
        // header, file2 VBR, file3 CBR with tags again.
        const fs::path p = dir / ("file" + std::to_string(i) + ".mp3");
        // Size is the only freshness test; an existing copy of the right size is kept as it is.
        if (!fs::exists(p) || fs::file_size(p) != fs::file_size(sources[i % 3]))
            fs::copy_file(sources[i % 3], p, fs::copy_options::overwrite_existing);
        files.push_back(p.string());
    }
    return files;
}

// Wall time of one pass over every file, turned into files per second.
double FilesPerSecond(const std::vector<std::string>& files,
                      const std::function<void(const std::string&)>& work) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& f : files) work(f);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return files.size() / s;
}

}  // namespace

const char* const kUsage =
    "usage: bench_library_analyzer [--files N] [--seconds S] [--rounds R] [--help]\n"
    "  The analyser (quick look and full scan) and the tag reader over N MP3 files of S seconds\n"
    "  (defaults 400 and 180; CBR with tags, CBR without a header, VBR with ID3v2), against reading\n"
    "  every byte of the same files, R interleaved rounds (default 3), warm page cache.\n"
    "  Target: the scan's work per file (quick look and both tags) goes faster than reading the\n"
    "  file. Needs lame. Exit status 0 PASS, 1 FAIL, 2 the bench could not run.\n";

// Runs an untimed warm-up read, then `rounds` rounds of five timed passes, and passes when the
// quick look plus both tags keeps up with plain reading.
int main(int argc, char** argv) {
    int count = 400, seconds = 180, rounds = 3;
    // Each value option is clamped to at least 1, so a non-numeric value (atoi gives 0) becomes 1.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if ((a == "--files" || a == "--seconds" || a == "--rounds") && i + 1 < argc) {
            (a == "--files"     ? count
             : a == "--seconds" ? seconds
                                : rounds) = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "bench_library_analyzer: unknown option %s\n\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    const auto files = MakeCorpus(count, seconds);
    if (files.empty()) {
        std::fprintf(stderr, "cannot make the corpus (lame, and sox or ffmpeg for the tone)\n");
        return 2;
    }
    // One 1 MiB buffer is reused for every read.
    std::vector<char> buffer(1 << 20);
    uint64_t sink = 0;
    auto readAll = [&](const std::string& f) {
        std::ifstream in(f, std::ios::binary);
        // read() returns false on the short final chunk, but gcount() is then still above zero, so
        // the tail is counted; the loop ends on the first read that yields nothing.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            sink += static_cast<unsigned char>(buffer[0]);
    };
    // Untimed pass so that the first timed reference reads from the page cache and not from disk.
    FilesPerSecond(files, readAll);  // warm the page cache

    // One analyser and one tag reader serve every file of every pass.
    TQVXAnalyzer analyzer;
    int64_t durations = 0;
    TQVID3 id3;
    auto quickLook = [&](const std::string& f) {
        analyzer.SetMaxFrames(1);
        // Durations are summed only when SetFileName returns 0, and are printed so the work has a
        // visible result.
        if (analyzer.SetFileName(f) == 0) durations += analyzer.Duration();
    };
    auto fullScan = [&](const std::string& f) {
        analyzer.SetMaxFrames(0);
        if (analyzer.SetFileName(f) == 0) durations += analyzer.Duration();
    };
    auto bothTags = [&](const std::string& f) {
        if (id3.SetFilename(f)) {
            id3.ReadID3v1Tag();
            id3.ReadID3v2Tag();
            sink += id3.Title().size();
        }
    };
    auto quickAndTags = [&](const std::string& f) {
        analyzer.SetMaxFrames(1);
        // The tags are read only for files the analyser accepted; this combined pass is the one
        // judged against the target.
        if (analyzer.SetFileName(f) == 0) bothTags(f);
    };
    // Each round runs every pass once; the fastest round of each counts.
    double reference = 0, quick = 0, full = 0, tags = 0, both = 0;
    // Each round runs the five passes in the same order, and the highest rate per pass across
    // rounds is kept.
    for (int r = 0; r < rounds; ++r) {
        reference = std::max(reference, FilesPerSecond(files, readAll));
        quick = std::max(quick, FilesPerSecond(files, quickLook));
        full = std::max(full, FilesPerSecond(files, fullScan));
        tags = std::max(tags, FilesPerSecond(files, bothTags));
        both = std::max(both, FilesPerSecond(files, quickAndTags));
    }
    std::printf("corpus: %d files of %d s (CBR+tags, CBR without header, VBR+ID3v2), best of %d rounds\n",
                count, seconds, rounds);
    std::printf("read every byte (reference): %9.0f files/s\n", reference);
    std::printf("analyser quick look:         %9.0f files/s  ratio %.2f\n", quick, quick / reference);
    std::printf("analyser full scan:          %9.0f files/s  ratio %.2f\n", full, full / reference);
    std::printf("ID3v1 + ID3v2 read:          %9.0f files/s  ratio %.2f\n", tags, tags / reference);
    std::printf("quick look + both tags:      %9.0f files/s  ratio %.2f\n", both, both / reference);
    std::printf("(checksum %llu %lld)\n", static_cast<unsigned long long>(sink),
                static_cast<long long>(durations));
    // Passes when the combined rate is at least the reading rate, that is a ratio of 1.00 or more.
    const bool pass = both / reference >= 1.0;
    std::printf("\nquick look + both tags / reading every byte: %.2f  target >= 1.00  %s\n\n%s\n",
                both / reference, pass ? "ok" : "MISSED", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
