// bench_library_scan: the library scan as an operator runs it, whole process against whole process.
// Every timed run is a complete `zelvaron --scan` (start, load the library, scan, save) and each
// reference a complete process over the same folder, interleaved round by round so that a busy
// moment of a shared machine hits all alike:
//   scan into an empty library          vs exiftool -fast -r -j          (target >= 5x)
//                                       vs music-metadata, duration on  (target >= 8x)
//   scan into a 100,000-row library     vs the scan into an empty one   (target >= 80 % of its rate)
// The corpus is varied: distinct encodes of different lengths, sample rates (MPEG-1, 2 and 2.5),
// channel modes, CBR, ABR and VBR with and without a Xing frame, and on top of each copy its own
// tags (none, ID3v1, ID3v2.3, ID3v2.4, both, with a cover picture), upper-case names and a few
// files that are not MP3 at all.
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include "core/timetext.h"
#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"

namespace {

// The music-metadata release the reference runs with (installed into this run's temporary folder).
constexpr const char* kMusicMetadata = "music-metadata@11.16.1";

const char* const kUsage =
    "usage: bench_library_scan [--files N] [--rounds R] [--library-rows N] [--help]\n"
    "  Times whole `zelvaron --scan` processes (the zelvaron beside this program) against\n"
    "  exiftool and music-metadata processes over the same generated corpus of N varied MP3\n"
    "  files (default 2000), R interleaved rounds (default 5), and the scan into a library of\n"
    "  --library-rows tracks (default 100000) against the scan into an empty one.\n"
    "  Prints the best and median seconds of each, the ratios and PASS or FAIL.\n"
    "  Needs lame, exiftool and node with npm (scripts/install-deps.sh --with-bench).\n"
    "  Exit status: 0 PASS, 1 FAIL, 2 the bench could not run.\n";

using Clock = std::chrono::steady_clock;

// Wraps s in single quotes for the shell; each ' inside becomes '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

bool Run(const std::string& command) {
    const int rc = std::system(command.c_str());
    // rc is std::system's raw status, so it is printed as returned.
    if (rc != 0) std::fprintf(stderr, "failed (%d): %s\n", rc, command.c_str());
    return rc == 0;
}

// Wall seconds of a whole shell command; negative when it failed.
double TimeCommand(const std::string& command) {
    const auto t0 = Clock::now();
    const bool ok = Run(command);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    return ok ? s : -1;
}

// 16-bit PCM: a tone that glides with a little noise, so that the encoder has work to do and
// VBR frames differ in size.
bool WriteWav(const std::string& path, int rate, int channels, int seconds, double hz, unsigned seed) {
    std::ofstream out(path, std::ios::binary);
    // At 48000 Hz stereo, 60 s is 2,880,000 frames and 11,520,000 data bytes.
    const uint32_t frames = uint32_t(rate) * uint32_t(seconds);
    const uint32_t bytes = frames * uint32_t(channels) * 2;
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    // Byte rate and, two lines on, block align: 2 bytes per sample per channel.
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Seeded per encode, so each encode's noise differs yet is the same every run.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> noise(-1500, 1500);
    std::vector<int16_t> block;
    block.reserve(size_t(rate) * size_t(channels));
    double phase = 0;
    for (uint32_t i = 0; i < frames; ++i) {
        // The frequency swings ±20 % around hz over a 3-second cycle, for 180 Hz between 144 and
        // 216 Hz; the phase is accumulated so the glide has no jumps.
        phase += 2 * M_PI * hz * (1.0 + 0.2 * std::sin(i * 2 * M_PI / (rate * 3.0))) / rate;
        // The peak is 9000 plus 1500 of noise, well inside int16; the second channel is half of
        // that plus its own noise.
        const int v = int(9000 * std::sin(phase)) + noise(rng);
        for (int c = 0; c < channels; ++c) block.push_back(int16_t(c ? v / 2 + noise(rng) : v));
        // Samples are written a second at a time; the write after the loop covers any partial
        // block left over.
        if (block.size() >= size_t(rate) * size_t(channels)) {
            out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 2));
            block.clear();
        }
    }
    out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 2));
    // False if any write on the stream failed.
    return bool(out);
}

// Ten genres, matching the rng() % 10 used to pick them.
const char* const kGenres[] = {"Pop",  "Rock",  "House",  "Techno",  "Jazz",
                               "Soul", "Disco", "Trance", "Hip-Hop", "Reggae"};
// Twenty words, matching rng() % 20 in Words.
const char* const kWords[] = {"Night", "Love",   "Fire",  "Dance", "Blue",  "City", "Heart",
                              "Dream", "Summer", "Light", "Rain",  "Gold",  "Star", "Road",
                              "Wild",  "Time",   "Moon",  "Sound", "River", "Sky"};

// n words joined by single spaces; n = 0 gives an empty string.
std::string Words(std::mt19937& rng, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ' ';
        s += kWords[rng() % 20];
    }
    return s;
}

// The distinct encodes: sample rate, channels, lame options, length.
struct Encode {
    int rate;
    int channels;
    const char* options;
};
const Encode kEncodes[] = {
    {44100, 2, "-b 128"}, {44100, 2, "-b 192 -m j"}, {44100, 2, "-V 4"},      {44100, 1, "-b 96 -m m"},
    {48000, 2, "-V 2"},   {48000, 2, "--abr 160"},   {32000, 2, "-b 112"},    {44100, 2, "-V 5 -t"},
    {22050, 2, "-b 64"},  {24000, 1, "-V 6"},        {16000, 1, "-b 32"},     {11025, 1, "-b 24"},
    {44100, 2, "-b 320"}, {48000, 2, "-b 256 -t"},   {44100, 2, "--abr 128"}, {32000, 1, "-V 7"},
};

// Writes count files below root/<genre>/<artist>/ from `distinct` encodes; returns how many of
// them are MPEG audio (the rest are other files named .mp3 that a scan must refuse).
int MakeCorpus(const std::string& root, int count, int distinct) {
    const std::string work = root + "/encodes";
    QDir().mkpath(QString::fromStdString(work));
    std::vector<std::string> bases;
    for (int i = 0; i < distinct; ++i) {
        // i wraps over the 16 encodes; with 64 distinct files each encode is used four times, with
        // a different length, tone and seed.
        const Encode& e = kEncodes[i % (sizeof kEncodes / sizeof kEncodes[0])];
        // (i * 37) % 55 lies in 0..54; for example i = 1 gives 6 + 37 = 43 s, and i = 2 gives 6 +
        // 19 = 25 s.
        const int seconds = 6 + (i * 37) % 55;  // 6 s to 1 min
        const std::string wav = work + "/e" + std::to_string(i) + ".wav";
        const std::string mp3 = work + "/e" + std::to_string(i) + ".mp3";
        // The tone is 180 + 23i Hz, so it differs per encode, up to 1629 Hz at i = 63; any failure
        // returns -1 and main exits with 2.
        if (!WriteWav(wav, e.rate, e.channels, seconds, 180.0 + 23 * i, unsigned(i))) return -1;
        if (!Run("lame --quiet " + std::string(e.options) + " " + Quote(wav) + " " + Quote(mp3))) return -1;
        // The WAV is needed only for encoding.
        QFile::remove(QString::fromStdString(wav));
        bases.push_back(mp3);
    }
    // A fixed seed, so names, tags and directories repeat from run to run.
    std::mt19937 rng(20261213);
    // 48 KiB of one byte value, used both as cover-art data and as the body of the picture-like
    // junk files.
    const TagLib::ByteVector picture(48 * 1024, 'p');
    int audio = 0;
    for (int i = 0; i < count; ++i) {
        const std::string genre = kGenres[rng() % 10];
        // Every seventh artist carries a non-ASCII name part; the i % 300 suffix also becomes part
        // of the directory name.
        const std::string artist = Words(rng, 2) + (i % 7 == 0 ? " Zoë" : "") + " " + std::to_string(i % 300);
        // The title ends in i, so every path is distinct and no copy meets an existing file.
        const std::string title = Words(rng, 1 + int(rng() % 3)) + " " + std::to_string(i);
        const std::string dir = root + "/music/" + genre + "/" + artist;
        QDir().mkpath(QString::fromStdString(dir));
        // kind 0 untagged, 1 ID3v1, 2 ID3v2.3, 3 ID3v2.4, 4 both with v2.3, 5 ID3v2.4, 6 both with
        // v2.3, 7 ID3v2.3 with a cover; kinds 3 and 5 are written as v2.4 further down.
        const int kind = i % 8;
        // Every eleventh file ends in .MP3, so a case-sensitive extension test would miss it.
        const std::string ext = i % 11 == 0 ? ".MP3" : ".mp3";
        const std::string path =
            dir + "/" + (kind == 0 ? artist + " - " + title : std::to_string(i) + " " + title) + ext;
        // i = 50, 147, 244, …; with the default 2000 files that is 21 junk files and 1979 audio
        // files; even i gets the picture bytes, odd i the text.
        if (i % 97 == 50) {
            // Not MPEG audio: a text file and a picture named .mp3.
            std::ofstream junk(path, std::ios::binary);
            if (i % 2)
                junk << std::string(30000, 'x');
            else
                junk.write(reinterpret_cast<const char*>(picture.data()), picture.size());
            // Junk files are not counted in audio and get no tags.
            continue;
        }
        ++audio;
        // Copies the distinct encodes in turn, by i modulo their number.
        QFile::copy(QString::fromStdString(bases[size_t(i) % bases.size()]), QString::fromStdString(path));
        if (kind == 0) continue;  // untagged: artist and title come from the name
        // Opened without reading audio properties, as only the tags are written.
        TagLib::MPEG::File f(path.c_str(), false);
        const bool v1 = kind == 1 || kind == 4 || kind == 6;
        const bool v2 = kind != 1;
        const TagLib::String a(artist, TagLib::String::UTF8), t(title, TagLib::String::UTF8);
        if (v1) {
            // true creates the tag when the file has none.
            TagLib::ID3v1::Tag* tag = f.ID3v1Tag(true);
            tag->setArtist(a);
            tag->setTitle(t);
            tag->setGenre(genre);
            // Years from 1970 to 2019.
            tag->setYear(1970 + i % 50);
        }
        if (v2) {
            TagLib::ID3v2::Tag* tag = f.ID3v2Tag(true);
            tag->setArtist(a);
            tag->setTitle(t);
            tag->setAlbum(Words(rng, 2));
            tag->setGenre(genre);
            tag->setYear(1970 + i % 50);
            tag->setComment("bench");
            if (kind == 7) {
                // After addFrame the tag owns the frame and deletes it, so it is not freed here.
                auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
                frame->setMimeType("image/jpeg");
                frame->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
                frame->setPicture(picture);
                tag->addFrame(frame);
            }
        }
        // Only the tag types set here are written; StripNone keeps others, and DoNotDuplicate
        // keeps one tag's fields from being copied into the other.
        const int tags = (v1 ? TagLib::MPEG::File::ID3v1 : 0) | (v2 ? TagLib::MPEG::File::ID3v2 : 0);
        f.save(tags, TagLib::File::StripNone, kind == 3 || kind == 5 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3,
               TagLib::File::DoNotDuplicate);
    }
    // main compares this with the count the scan reports as added.
    return audio;
}

// A library file of `rows` tracks that are not in the corpus, in appDir/data/.
bool MakeLibraryFile(const std::string& appDir, int rows) {
    // Fills a grid through the program's own LibraryDatabase and saves it, so the file is in the
    // format the scan loads; LoadDatabase comes before filling and SaveDatabase writes
    // appDir/data/data.dat, which ours() copies.
    QDir().mkpath(QString::fromStdString(appDir));
    zv::SortGridCore grid;
    zv::LibraryDatabase library(grid);
    library.ConfigureGrid();
    library.LoadDatabase(appDir);
    std::mt19937 rng(7);
    // rows + 1 grid rows are allocated and rows 1..rows are filled.
    grid.SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        const std::string genre = kGenres[rng() % 10];
        const std::string artist = Words(rng, 2);
        const std::string title = Words(rng, 3);
        // Lengths of 6000 to 45,999 hundredths, 60 s to about 460 s, stored both formatted and
        // raw.
        const int hundredths = 6000 + int(rng() % 40000);
        // Paths under /srv/music never match the corpus, so the scan must add every file next to
        // these rows.
        grid.SetRows(
            r, {"/srv/music/" + genre + "/" + artist + "/" + title + " " + std::to_string(r) + ".mp3", artist,
                title, Words(rng, 2), std::to_string(1960 + r % 60), "", genre, genre,
                zv::FormatMinSec(hundredths), "0:00", "0:00", "Archive", std::to_string(hundredths), "0",
                std::to_string(r % 7)});
    }
    // False makes main exit with 2.
    return library.SaveDatabase();
}

// Seconds of each run of one command; Best and Median are read only after Ok has passed, since
// both need at least one value.
struct Figures {
    std::vector<double> seconds;
    void Add(double s) { seconds.push_back(s); }
    bool Ok() const {
        // One failed run (-1) rejects the whole set.
        return !seconds.empty() &&
               std::all_of(seconds.begin(), seconds.end(), [](double s) { return s > 0; });
    }
    double Best() const { return *std::min_element(seconds.begin(), seconds.end()); }
    double Median() const {
        std::vector<double> s = seconds;
        std::sort(s.begin(), s.end());
        // For an even count the upper middle is taken: of 4 values, index 2.
        return s[s.size() / 2];
    }
};

// The summary line of `zelvaron --scan`: "<folder>: N added, ...".
int AddedIn(const std::string& outputFile) {
    // Keeps the last line containing " added, " and reads the number after its last ": ";
    // "/tmp/x/music: 1979 added, …" gives 1979, and no such line gives -1.
    std::ifstream in(outputFile);
    std::string line, last;
    while (std::getline(in, line))
        if (line.find(" added, ") != std::string::npos) last = line;
    const size_t colon = last.rfind(": ");
    return colon == std::string::npos ? -1 : std::atoi(last.c_str() + colon + 2);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A value that atoi cannot read becomes 0, which the range check below refuses for --files and
    // --rounds; --library-rows 0 drops the large-library runs and their target.
    int count = 2000, rounds = 5, libraryRows = 100000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--files" && hasValue) {
            count = std::atoi(argv[++i]);
        } else if (a == "--rounds" && hasValue) {
            rounds = std::atoi(argv[++i]);
        } else if (a == "--library-rows" && hasValue) {
            libraryRows = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "bench_library_scan: unknown option %s\n\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (count < 10 || rounds < 1 || libraryRows < 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The scanned program must sit in the same folder as this binary.
    const std::string zelvaron = QCoreApplication::applicationDirPath().toStdString() + "/zelvaron";
    if (!QFileInfo(QString::fromStdString(zelvaron)).isExecutable()) {
        std::fprintf(stderr, "bench_library_scan: %s not found (build the zelvaron target)\n",
                     zelvaron.c_str());
        return 2;
    }
    // command -v looks each tool up on PATH through the shell.
    for (const char* tool : {"lame", "exiftool", "node", "npm"}) {
        if (!Run(std::string("command -v ") + tool + " > /dev/null")) {
            std::fprintf(stderr, "bench_library_scan: %s is missing (scripts/install-deps.sh --with-bench)\n",
                         tool);
            return 2;
        }
    }

    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    const std::string music = root + "/music";
    // At most 64 distinct encodes, and never more than the file count.
    const int distinct = std::min(count, 64);
    std::printf("corpus: %d files from %d distinct encodes ...\n", count, distinct);
    // stdout is flushed before children write to the same terminal, so the lines come out in
    // order.
    std::fflush(stdout);
    const int audio = MakeCorpus(root, count, distinct);
    if (audio < 0) return 2;
    // The size goes to a file so that cat can finish the printed corpus line after the counts.
    Run("du -sh " + Quote(music) + " | cut -f1 > " + Quote(root + "/size.txt"));
    std::printf("corpus: %d MPEG files and %d other files named .mp3, ", audio, count - audio);
    std::fflush(stdout);
    Run("cat " + Quote(root + "/size.txt"));
    // Reads every corpus file once so that no timed run is the first to touch the disk.
    Run("find " + Quote(music) + " -type f -print0 | xargs -0 cat > /dev/null");  // warm the page cache

    // music-metadata walks the folder itself, as exiftool -r and our scan do.
    const std::string nodeDir = root + "/node";
    QDir().mkpath(QString::fromStdString(nodeDir));
    // music-metadata is installed into this run's temporary folder; npm's output goes to npm.log,
    // which is shown only on failure.
    if (!Run("cd " + Quote(nodeDir) + " && npm install --silent --no-audit --no-fund " + kMusicMetadata +
             " > npm.log 2>&1")) {
        std::fprintf(stderr, "bench_library_scan: npm install %s failed (see the log above)\n",
                     kMusicMetadata);
        Run("cat " + Quote(nodeDir + "/npm.log") + " >&2");
        return 2;
    }
    {
        // The script counts files whose parse gives a positive duration; parse errors are
        // swallowed, and the lower-cased extension test means the .MP3 files and the junk files
        // are tried too.
        std::ofstream js(nodeDir + "/scan.mjs");
        js << "import { parseFile } from 'music-metadata';\n"
              "import { readdirSync } from 'node:fs';\n"
              "import { join } from 'node:path';\n"
              "function* walk(dir) {\n"
              "  for (const e of readdirSync(dir, { withFileTypes: true })) {\n"
              "    const p = join(dir, e.name);\n"
              "    if (e.isDirectory()) yield* walk(p);\n"
              "    else if (e.name.toLowerCase().endsWith('.mp3')) yield p;\n"
              "  }\n"
              "}\n"
              "let n = 0;\n"
              "for (const f of walk(process.argv[2])) {\n"
              "  try { const m = await parseFile(f, { duration: true }); if (m.format.duration > 0) ++n; }\n"
              "  catch { }\n"
              "}\n"
              "console.log(n);\n";
    }

    const std::string largeSource = root + "/large-source/";
    // The large library is built once and copied into each large run's fresh folder.
    if (libraryRows > 0 && !MakeLibraryFile(largeSource, libraryRows)) {
        std::fprintf(stderr, "bench_library_scan: cannot write the %d-row library\n", libraryRows);
        return 2;
    }

    // One run of our scan: a fresh program folder (with the large library copied in when asked),
    // then the whole process, timed.
    int addedEmpty = -1, addedLarge = -1;
    // Every run starts from a new program folder, so an empty run never sees what an earlier run
    // saved and every large run starts from the same rows.
    auto ours = [&](bool large) {
        const std::string home = root + (large ? "/home-large" : "/home-empty");
        QDir(QString::fromStdString(home)).removeRecursively();
        QDir().mkpath(QString::fromStdString(home + "/data"));
        if (large)
            QFile::copy(QString::fromStdString(largeSource + "data/data.dat"),
                        QString::fromStdString(home + "/data/data.dat"));
        ::sync();  // nothing written before may be flushed while the scan is timed
        const std::string out = root + "/scan.txt";
        // The scan's output replaces scan.txt, so AddedIn reads only this run's summary.
        const double s = TimeCommand("ZELVARON_HOME=" + Quote(home) + " " + Quote(zelvaron) + " --scan " +
                                     Quote(music) + " --id Bench > " + Quote(out));
        (large ? addedLarge : addedEmpty) = AddedIn(out);
        return s;
    };
    Figures empty, large, exif, mm;
    const std::string exifCommand = "exiftool -fast -r -j " + Quote(music) + " > " +
                                    Quote(root + "/exif.json") + " 2> " + Quote(root + "/exif.txt");
    const std::string mmCommand =
        "cd " + Quote(nodeDir) + " && node scan.mjs " + Quote(music) + " > " + Quote(root + "/mm.txt");
    std::printf("rounds: %d, each running all four in turn (the order rotates)\n", rounds);
    std::fflush(stdout);
    // The order rotates: round 0 runs empty, large, exiftool, music-metadata; round 1 starts with
    // large and ends with empty. Without a large library, case 1 does nothing.
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < 4; ++k) {
            switch ((r + k) % 4) {
                case 0:
                    empty.Add(ours(false));
                    break;
                case 1:
                    if (libraryRows > 0) large.Add(ours(true));
                    break;
                case 2:
                    exif.Add(TimeCommand(exifCommand));
                    break;
                case 3:
                    mm.Add(TimeCommand(mmCommand));
                    break;
            }
        }
    }
    // A failed run makes the bench unable to run (exit 2), not a FAIL.
    if (!empty.Ok() || !exif.Ok() || !mm.Ok() || (libraryRows > 0 && !large.Ok())) {
        std::fprintf(stderr, "bench_library_scan: a run failed\n");
        return 2;
    }
    // Both scans must add exactly the MPEG files, neither refusing audio nor accepting junk; only
    // each kind's last run is checked.
    if (addedEmpty != audio || (libraryRows > 0 && addedLarge != audio)) {
        std::fprintf(stderr, "bench_library_scan: the scan added %d / %d of %d MPEG files\n", addedEmpty,
                     addedLarge, audio);
        return 2;
    }
    int mmParsed = 0;
    {
        // Stays 0 if mm.txt holds no number.
        std::ifstream in(root + "/mm.txt");
        in >> mmParsed;
    }

    auto row = [&](const std::string& what, const Figures& f) {
        // The rate counts every corpus file, junk included, over the best time.
        std::printf("%-46s %9.3f %9.3f %9.0f\n", what.c_str(), f.Best(), f.Median(), count / f.Best());
    };
    std::printf("\n%-46s %9s %9s %9s\n", "whole process over the corpus", "best s", "median s", "files/s");
    row("zelvaron --scan, empty library", empty);
    if (libraryRows > 0) row("zelvaron --scan, " + std::to_string(libraryRows) + "-row library", large);
    row("exiftool -fast -r -j", exif);
    row("music-metadata parseFile, duration (" + std::to_string(mmParsed) + " files)", mm);

    struct Verdict {
        std::string what;
        double value;
        double target;
        const char* unit;
    };
    // Reference time over our time, so higher is better: exiftool at 10 s against our 1.6 s gives
    // 6.25x, above the 5x target.
    std::vector<Verdict> verdicts = {
        {"exiftool / our scan (best runs)", exif.Best() / empty.Best(), 5, "x"},
        {"music-metadata / our scan (best runs)", mm.Best() / empty.Best(), 8, "x"},
    };
    if (libraryRows > 0)
        verdicts.push_back(
            {"large-library rate / empty-library rate", 100 * empty.Best() / large.Best(), 80, "%"});
    std::printf("\nratios (same run, interleaved)\n");
    bool pass = true;
    for (const Verdict& v : verdicts) {
        // Every target is a lower bound, and a single miss turns the result into FAIL.
        const bool ok = v.value >= v.target;
        pass = pass && ok;
        std::printf("  %-42s %7.2f%s  target >= %g%s  %s\n", v.what.c_str(), v.value, v.unit, v.target,
                    v.unit, ok ? "ok" : "MISSED");
    }
    std::printf("\n%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
