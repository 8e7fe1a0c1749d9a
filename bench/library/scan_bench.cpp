// Library scan figures on a generated corpus of MP3 files (a tree of genre/artist folders, tags on
// most files), warm page cache, with references measured in the same run on the same files:
//   scan into an empty library           vs exiftool -fast -r -j            (target >= 5x)
//                                        vs music-metadata parseFile with duration (npm; >= 8x)
//   scan into a 100,000-row library      vs the scan into an empty library  (target >= 80 %)
// Also printed: reading every byte of the corpus (for scale) and the scan without its final save.
// Usage: bench_library_scan [files] [library rows] [ours] (defaults 2000 and 100000; "ours" skips
// the references, for profiling).
// Needs lame and exiftool (scripts/install-deps.sh --with-bench) and node with npm; music-metadata
// is installed into a temporary folder of this run, never into the source tree.
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"
#include "library/libraryscanner.h"
#include "library/qvid3.h"

using Clock = std::chrono::steady_clock;

namespace {

double Seconds(const std::function<void()>& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

bool Run(const std::string& command) {
    const int rc = std::system(command.c_str());
    if (rc != 0) std::fprintf(stderr, "failed (%d): %s\n", rc, command.c_str());
    return rc == 0;
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

const char* const kGenres[] = {"Pop",  "Rock",  "House",  "Techno",  "Jazz",
                               "Soul", "Disco", "Trance", "Hip-Hop", "Reggae"};
const char* const kWords[] = {"Night", "Love",   "Fire",  "Dance", "Blue",  "City", "Heart",
                              "Dream", "Summer", "Light", "Rain",  "Gold",  "Star", "Road",
                              "Wild",  "Time",   "Moon",  "Sound", "River", "Sky"};

std::string Words(std::mt19937& rng, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ' ';
        s += kWords[rng() % 20];
    }
    return s;
}

// A handful of encoded tones (CBR and VBR, mono and stereo, 6 to 12 s), copied and tagged into
// `count` files below root/<genre>/<artist>/. Nine files in ten carry ID3v1 and ID3v2 tags; the
// rest are named "Artist - Title.mp3" for the structure rules.
std::vector<std::string> MakeCorpus(const std::string& root, int count) {
    const std::string work = root + "/src";
    QDir().mkpath(QString::fromStdString(work));
    std::vector<std::string> bases;
    const char* variants[] = {"-b 128", "-b 192 -m j", "-V 4", "-b 96 -m m", "-V 2", "-b 160"};
    int v = 0;
    for (const char* opts : variants) {
        const int seconds = 6 + 2 * (v % 4);
        const std::string wav = work + "/t" + std::to_string(v) + ".wav";
        const std::string mp3 = work + "/t" + std::to_string(v) + ".mp3";
        // A tone with a little noise so the encoder has something to do.
        if (!Run("sox -n -r 44100 -c 2 " + Quote(wav) + " synth " + std::to_string(seconds) + " sine " +
                 std::to_string(220 + 110 * v) + " synth pinknoise mix vol 0.3 2>/dev/null || " +
                 "sox -n -r 44100 -c 2 " + Quote(wav) + " synth " + std::to_string(seconds) + " sine 440"))
            return {};
        if (!Run("lame --quiet " + std::string(opts) + " " + Quote(wav) + " " + Quote(mp3))) return {};
        bases.push_back(mp3);
        ++v;
    }
    std::mt19937 rng(20261212);
    std::vector<std::string> files;
    TQVID3 tag;
    for (int i = 0; i < count; ++i) {
        const std::string genre = kGenres[rng() % 10];
        const std::string artist = Words(rng, 2) + " " + std::to_string(i % 300);
        const std::string title = Words(rng, 1 + rng() % 3) + " " + std::to_string(i);
        const bool tagged = i % 10 != 0;
        const std::string dir = root + "/music/" + genre + "/" + artist;
        QDir().mkpath(QString::fromStdString(dir));
        const std::string path =
            dir + "/" + (tagged ? std::to_string(i) + " " + title : artist + " - " + title) + ".mp3";
        QFile::copy(QString::fromStdString(bases[i % bases.size()]), QString::fromStdString(path));
        if (tagged) {
            tag.SetFilename(path);
            tag.SetArtist(artist);
            tag.SetTitle(title);
            tag.SetAlbum(Words(rng, 2));
            tag.SetYear(std::to_string(1970 + i % 50));
            tag.SetComment("bench");
            tag.SetID3v1Genre(genre);
            tag.SaveID3v1Tag();
            tag.ReadID3v2Tag();
            tag.SetID3v2Genre(genre);
            tag.SaveID3v2Tag();
        }
        files.push_back(path);
    }
    return files;
}

// A library of `rows` tracks that are not in the corpus.
void FillLibrary(zv::SortGridCore& grid, int rows) {
    std::mt19937 rng(7);
    grid.SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        const std::string genre = kGenres[rng() % 10];
        const std::string artist = Words(rng, 2);
        const std::string title = Words(rng, 3);
        const int ms = 60000 + static_cast<int>(rng() % 400000);
        grid.SetRows(
            r, {"/srv/music/" + genre + "/" + artist + "/" + title + " " + std::to_string(r) + ".mp3", artist,
                title, Words(rng, 2), std::to_string(1960 + r % 60), "", genre, genre,
                TLibraryScanner::FormatTime(ms), "0:00", "0:00", "Archive", std::to_string(ms / 10), "0",
                std::to_string(r % 7)});
    }
}

struct ScanFigures {
    double withSave = 0;     // seconds for the whole scan
    double withoutSave = 0;  // the same less the final save
    int added = 0;
    int rows = 0;  // library rows after the scan
};

// Writes a library file of `rows` tracks into appDir/data/ once; each timed run starts from it
// as the program does at start (loading it), so the heap looks as it does in real use.
void MakeLibraryFile(const std::string& appDir, int rows) {
    QDir().mkpath(QString::fromStdString(appDir));
    zv::SortGridCore grid;
    zv::LibraryDatabase library(grid);
    library.ConfigureGrid();
    library.LoadDatabase(appDir);
    FillLibrary(grid, rows);
    library.SaveDatabase();
}

ScanFigures TimeScan(const std::string& appDir, const std::string& folder, const std::string& libraryFile) {
    QDir(QString::fromStdString(appDir)).removeRecursively();
    QDir().mkpath(QString::fromStdString(appDir + "data"));
    if (!libraryFile.empty())
        QFile::copy(QString::fromStdString(libraryFile), QString::fromStdString(appDir + "data/data.dat"));
    zv::SortGridCore grid;
    zv::LibraryDatabase library(grid);
    library.ConfigureGrid();
    library.LoadDatabase(appDir);
    double saveSeconds = 0;
    TLibraryScanner scanner(
        grid,
        [&] {
            bool ok = false;
            saveSeconds = Seconds([&] { ok = library.SaveDatabase(); });
            return ok;
        },
        [&] { library.CreateDatabase(); });
    scanner.SetDirID("Bench");
    ::sync();  // nothing written before may be flushed while the scan is timed
    ScanFigures f;
    f.withSave = Seconds([&] { f.added = scanner.Scan(folder).added; });
    f.withoutSave = f.withSave - saveSeconds;
    f.rows = grid.RowCount() - 1;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int libraryRows = argc > 2 ? std::atoi(argv[2]) : 100000;
    const bool oursOnly = argc > 3 && std::string(argv[3]) == "ours";
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    const std::string music = root + "/music";

    std::printf("corpus: %d files in genre/artist folders ...\n", count);
    std::fflush(stdout);
    const std::vector<std::string> files = MakeCorpus(root, count);
    if (static_cast<int>(files.size()) != count) return 1;
    {
        std::ofstream list(root + "/files.txt");
        for (const auto& f : files) list << f << '\n';
    }
    long long bytes = 0;
    for (const auto& f : files) bytes += QFileInfo(QString::fromStdString(f)).size();
    std::printf("corpus: %.1f MB, %.0f KB a file\n", bytes / 1e6, bytes / 1e3 / count);

    // Warm the page cache, and time reading every byte for scale.
    Run("cat " + Quote(root) + "/music/*/*/*.mp3 > /dev/null");
    const double readAll =
        Seconds([&] { Run("find " + Quote(music) + " -name '*.mp3' -print0 | xargs -0 cat > /dev/null"); });

    // The references.
    double exif = -1, mm = -1;
    if (!oursOnly) {
        exif = Seconds(
            [&] { Run("exiftool -fast -r -j " + Quote(music) + " > " + Quote(root + "/exif.json")); });
        const std::string nodeDir = root + "/node";
        QDir().mkpath(QString::fromStdString(nodeDir));
        if (Run("cd " + Quote(nodeDir) +
                " && npm install --silent --no-audit --no-fund music-metadata > /dev/null 2>&1")) {
            std::ofstream js(nodeDir + "/parse.mjs");
            js << "import { parseFile } from 'music-metadata';\n"
                  "import { readFileSync } from 'node:fs';\n"
                  "const files = readFileSync(process.argv[2], 'utf8').split('\\n').filter(Boolean);\n"
                  "let n = 0;\n"
                  "for (const f of files) { const m = await parseFile(f, { duration: true });"
                  " if (m.format.duration > 0) ++n; }\n"
                  "if (n !== files.length) { console.error('parsed', n, 'of', files.length); "
                  "process.exit(1); }\n";
            js.close();
            Run("cd " + Quote(nodeDir) + " && node parse.mjs " + Quote(root + "/files.txt"));  // warm-up run
            mm = Seconds(
                [&] { Run("cd " + Quote(nodeDir) + " && node parse.mjs " + Quote(root + "/files.txt")); });
        } else {
            std::fprintf(stderr, "npm install music-metadata failed: no music-metadata figure\n");
        }
    }

    // Ours: the best of seven of each figure, the two cases taking turns so that a busy moment of
    // the machine hits both alike.
    ScanFigures empty, large;
    auto keepBest = [](ScanFigures& best, const ScanFigures& f, int run) {
        if (run == 0 || f.withSave < best.withSave) best.withSave = f.withSave;
        if (run == 0 || f.withoutSave < best.withoutSave) best.withoutSave = f.withoutSave;
        best.added = f.added;
        best.rows = f.rows;
    };
    MakeLibraryFile(root + "/app-source/", libraryRows);
    const std::string libraryFile = root + "/app-source/data/data.dat";
    for (int run = 0; run < 7; ++run) {
        keepBest(empty, TimeScan(root + "/app-empty/", music, {}), run);
        keepBest(large, TimeScan(root + "/app-large/", music, libraryFile), run);
    }
    if (empty.added != count || large.added != count || large.rows != libraryRows + count) {
        std::fprintf(stderr, "scan added %d / %d of %d files (%d rows)\n", empty.added, large.added, count,
                     large.rows);
        return 1;
    }

    auto rate = [&](double s) { return count / s; };
    std::printf("\n%-52s %10s %12s\n", "", "seconds", "files/s");
    std::printf("%-52s %10.3f %12.0f\n", "read every byte (cat)", readAll, rate(readAll));
    if (exif > 0) std::printf("%-52s %10.3f %12.0f\n", "exiftool -fast -r -j", exif, rate(exif));
    if (mm > 0)
        std::printf("%-52s %10.3f %12.0f\n", "music-metadata parseFile {duration: true}", mm, rate(mm));
    std::printf("%-52s %10.3f %12.0f\n", "scan into an empty library", empty.withSave, rate(empty.withSave));
    std::printf("%-52s %10.3f %12.0f\n", "  the same without the final save", empty.withoutSave,
                rate(empty.withoutSave));
    const std::string largeName = "scan into a " + std::to_string(libraryRows) + "-row library";
    std::printf("%-52s %10.3f %12.0f\n", largeName.c_str(), large.withSave, rate(large.withSave));
    std::printf("%-52s %10.3f %12.0f\n", "  the same without the final save", large.withoutSave,
                rate(large.withoutSave));

    std::printf("\nratios (same run)\n");
    if (exif > 0)
        std::printf("  empty-library scan vs exiftool:        %6.2fx  (target >= 5)\n",
                    exif / empty.withSave);
    if (mm > 0)
        std::printf("  empty-library scan vs music-metadata:  %6.2fx  (target >= 8)\n", mm / empty.withSave);
    std::printf("  large-library rate / empty-library rate: %5.0f %% (target >= 80 %%)\n",
                100.0 * empty.withSave / large.withSave);
    std::printf("  the same without the final save:         %5.0f %%\n",
                100.0 * empty.withoutSave / large.withoutSave);
    return 0;
}
