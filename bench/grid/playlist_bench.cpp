// Playlist figures.
//  1. Loading a 5,000-entry M3U of existing MP3 files, against the analyser's own time for those
//     files (its quick look, as the playlist uses it) measured in the same run; also against the
//     analyser plus the tag reader, the whole file work each entry needs.
//     Target: load <= analyser time + 10 %.
//  2. Adding library rows to the playlist through the panel (as "Add to playlist" does): time per
//     row for 5,000 rows against time per row for 500. Target: ratio <= 1.5 (linear).
// Prints the figures, each target's verdict and PASS or FAIL (exit status 0 or 1; 2 when the
// bench could not run). Usage: see kUsage.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "audio/qvxanalyzer.h"
#include "core/textfile.h"
#include "grid/ui/sortgrid.h"
#include "library/qvid3.h"
#include "playlist/playlistcore.h"
#include "playlist/ui/playlistpanel.h"

using namespace zv;
using namespace zv::playlist;

namespace {

const char* const kUsage =
    "usage: bench_playlist [--entries N] [--folder DIR] [--help]\n"
    "  Loads an M3U of N existing MP3 files (default 5000; untagged, then tagged) against the\n"
    "  analyser's quick look at the same files in interleaved rounds (target: load <= 1.10 x the\n"
    "  analyser), and adds N and N/10 library rows through the playlist panel (target: time per\n"
    "  row grows <= 1.5 x). DIR keeps the MP3 copies (default: a temporary folder).\n"
    "  Needs lame. Prints PASS or FAIL; exit status 0 PASS, 1 FAIL, 2 the bench could not run.\n";

// A measured ratio against its target (at most `target`).
struct Verdict {
    std::string what;
    double ratio;
    double target;
};

bool WriteTone(const std::string& path, int ms) {
    // Writes a 16-bit mono PCM WAV at 44.1 kHz holding a 440 Hz sine at about a quarter of full
    // scale, for lame to encode. 3000 ms gives 132,300 samples and 264,600 data bytes. Returns
    // false if any write failed.
    const int rate = 44100, n = rate * ms / 1000;
    std::vector<int16_t> pcm(n);
    for (int i = 0; i < n; ++i) pcm[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size is the 36 header bytes that follow this field plus the data bytes.
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    // The fmt chunk: size 16, PCM format, one channel, the sample rate, bytes per second (rate
    // times 2), block align 2 and 16 bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f.write("data", 4);
    u32(n * 2);
    f.write(reinterpret_cast<const char*>(pcm.data()), n * 2);
    return static_cast<bool>(f);
}

// Elapsed time of t in seconds, at the timer's nanosecond resolution.
double Seconds(QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e9;
}

struct Host : PlaylistHost {
    // Only LibraryGrid matters here: it gives the panel the library grid that rows are added from.
    // The other callbacks report an idle deck and automix off.
    TSortGrid* library = nullptr;
    void ShowTotal(const QString&) override {}
    int DeckState(int) const override { return 0; }
    bool AutomixOn() const override { return false; }
    void OpenInDeck(int, int) override {}
    SortGridCore* LibraryGrid() override { return library; }
};

double Median(std::vector<double> v) {
    // Takes a copy, so the caller's order is kept. With the five values each caller passes, index
    // 2 is the third smallest, the median.
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, so the offscreen platform is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int entries = 5000;
    QTemporaryDir tmp;
    QString folder = tmp.path();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--entries" && i + 1 < argc) {
            // At least 10 entries, so the small add run of rows / 10 has at least one row.
            entries = std::max(10, std::atoi(argv[++i]));
        } else if (a == "--folder" && i + 1 < argc) {
            folder = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "bench_playlist: unknown option %s\n\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    std::vector<Verdict> verdicts;
    // mkpath also creates a --folder that does not exist yet.
    QDir().mkpath(folder + "/mp3");

    // A 3-second MP3 (with an ID3v2 and ID3v1 tag, or none), copied under 5,000 names.
    const std::string wav = (folder + "/tone.wav").toStdString();
    if (!WriteTone(wav, 3000)) return 2;
    std::vector<std::string> files;
    const std::string list = (folder + "/bench.m3u").toStdString();
    // Encodes the tone once into a master MP3, copies it under `entries` names and writes the M3U.
    // It is called once untagged and once tagged, replacing the copies each time.
    auto makeFiles = [&](bool tagged) {
        const QString master = folder + (tagged ? "/tagged.mp3" : "/bare.mp3");
        QStringList args{"--quiet", "-b", "128"};
        // Only the tagged master gets ID3v2 artist and title fields.
        if (tagged)
            args << "--add-id3v2"
                 << "--ta"
                 << "Bench Artist"
                 << "--tt"
                 << "Bench Title";
        args << QString::fromStdString(wav) << master;
        // A failed encode ends the whole bench with status 2, since every later figure needs the
        // files.
        if (QProcess::execute("lame", args) != 0) {
            std::fprintf(stderr, "bench_playlist: lame failed\n");
            std::exit(2);
        }
        files.clear();
        std::vector<std::string> m3u{"#EXTM3U"};
        for (int i = 0; i < entries; ++i) {
            // Names are zero-padded to five digits, e.g. entry 42 becomes "track 00042.mp3"; the
            // space in the name is kept on purpose, as part of the test.
            const QString f = folder + QString("/mp3/track %1.mp3").arg(i, 5, 10, QChar('0'));
            // QFile::copy does not overwrite an existing file, so the previous pass's copy is
            // removed first.
            QFile::remove(f);
            QFile::copy(master, f);
            files.push_back(f.toStdString());
            m3u.push_back("#EXTINF:3,Bench Artist - Bench Title");
            m3u.push_back("mp3/" + QFileInfo(f).fileName().toStdString());  // relative to the list
        }
        WriteFileAtomically(list, JoinLinesCrLf(m3u));
    };

    // --- 1. Loading the M3U -------------------------------------------------------------------
    auto analyserPass = [&] {
        TQVXAnalyzer analyzer;
        // The analyser is limited to one frame per file, its quick look; a file counts as accepted
        // when SetFileName returns 0.
        analyzer.SetMaxFrames(1);
        QElapsedTimer t;
        t.start();
        int ok = 0;
        for (const std::string& f : files) ok += analyzer.SetFileName(f) == 0;
        const double s = Seconds(t);
        if (ok != entries) std::fprintf(stderr, "analyser refused %d files\n", entries - ok);
        return s;
    };
    // Reads the ID3v2 tag of every file, the rest of the file work each tagged entry needs.
    auto tagPass = [&] {
        TQVID3 tags;
        QElapsedTimer t;
        t.start();
        for (const std::string& f : files) {
            tags.SetFilename(f);
            tags.ReadID3v2Tag();
        }
        return Seconds(t);
    };
    auto loadPass = [&](int& loaded) {
        // A fresh grid, probe and core for each pass, so nothing from an earlier load is reused.
        // Only LoadPlaylist is timed, and the entry count comes back through loaded.
        SortGridCore grid;
        auto probe = MakeFileTrackProbe();
        PlaylistCore core(grid, *probe);
        core.SetupColumns("Artist", "Title");
        QElapsedTimer t;
        t.start();
        core.LoadPlaylist(list);
        const double s = Seconds(t);
        loaded = core.EntryCount();
        return s;
    };
    for (bool tagged : {false, true}) {
        makeFiles(tagged);
        int loaded = 0;
        // One untimed pass of each reads every file once, so the timed rounds all start with a
        // warm cache.
        analyserPass();  // warm the file cache
        tagPass();
        std::vector<double> an, tg, ld;
        // Interleaved rounds; the fastest of each is the least disturbed by other work on the
        // machine.
        for (int round = 0; round < 9; ++round) {
            an.push_back(analyserPass());
            tg.push_back(tagPass());
            ld.push_back(loadPass(loaded));
        }
        // The fastest of the nine rounds of each kind. The verdict is load over analyser; e.g.
        // 0.50 s against 0.47 s gives 1.06, within 1.10.
        const double a = *std::min_element(an.begin(), an.end()), g = *std::min_element(tg.begin(), tg.end()),
                     l = *std::min_element(ld.begin(), ld.end());
        std::printf("M3U load, %d existing MP3 files %s (fastest of 9 interleaved rounds, warm cache):\n",
                    entries, tagged ? "WITH ID3v2+ID3v1 tags" : "without tags");
        std::printf("  analyser quick look alone      %8.3f s\n", a);
        std::printf("  tag reader (ID3v2 read)        %8.3f s\n", g);
        std::printf("  LoadPlaylist                   %8.3f s  (%d entries loaded)\n", l, loaded);
        std::printf("  ratio load / analyser          %8.3f  (target <= 1.10)\n", l / a);
        // The same work for a tagged file: the analyser and the tag reader together.
        if (tagged) std::printf("  ratio load / (analyser + tags) %8.3f\n", l / (a + g));
        // An incomplete load would make its time incomparable, so it stops the bench with status
        // 2.
        if (loaded != entries) {
            std::fprintf(stderr, "bench_playlist: %d of %d entries loaded\n", loaded, entries);
            return 2;
        }
        verdicts.push_back(
            {std::string("M3U load / analyser, ") + (tagged ? "tagged files" : "untagged files"), l / a,
             1.10});
    }

    // --- 2. Adding library rows -----------------------------------------------------------------
    TSortGrid library;
    library.setObjectName("DBGrid");
    // Row 0 holds the 15 column titles; rows 1 to rows hold one row per MP3 copy, with its path in
    // column 0.
    library.SetColCount(15);
    library.SetRows(0, {"File", "Artist", "Title", "Album", "Year", "Comment", "Genre 1", "Genre 2", "Time",
                        "Intro", "Outro", "ID", "Duration", "Gain", "Played times"});
    // At most 5,000 rows, and never more than entries, so files always has a path for every row.
    const int rows = std::min(entries, 5000);
    library.SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r)
        library.SetRows(r, {files[r - 1], "Artist " + std::to_string(r), "Title", "", "", "", "", "", "0:03",
                            "0:00", "0:00", "", "300", "0", "0"});
    Host host;
    host.library = &library;
    // Five rounds, each with a new panel and a fresh selection of rows 1 to count. The timed span
    // covers the add and the repaint it triggers, divided by count to give seconds per row.
    auto addPerRow = [&](int count) {
        std::vector<double> perRow;
        for (int round = 0; round < 5; ++round) {
            PlaylistPanel panel(host, folder);
            panel.resize(400, 600);
            panel.show();
            library.DeSelectAll();
            for (int r = 1; r <= count; ++r) library.SetSelectRow(r, true);
            QElapsedTimer t;
            t.start();
            panel.AddToPlaylistClick();
            app.processEvents();  // the repaint that follows
            perRow.push_back(Seconds(t) / count);
            // A wrong count is reported but does not stop the bench.
            if (panel.Core().EntryCount() != count)
                std::fprintf(stderr, "added %d of %d\n", panel.Core().EntryCount(), count);
        }
        return Median(perRow);
    };
    // Per-row times compared: 1.0 means the total cost grows linearly; e.g. 2 us per row for 500
    // rows and 2.6 us for 5,000 give 1.3, within 1.5.
    const double small = addPerRow(rows / 10), large = addPerRow(rows);
    std::printf("Adding library rows through the panel (median of 5):\n");
    std::printf("  %5d rows: %8.2f us per row\n", rows / 10, small * 1e6);
    std::printf("  %5d rows: %8.2f us per row\n", rows, large * 1e6);
    std::printf("  ratio per row %d / %d       %8.3f  (target <= 1.5)\n", rows, rows / 10, large / small);
    verdicts.push_back(
        {"time per added row, " + std::to_string(rows) + " / " + std::to_string(rows / 10) + " rows",
         large / small, 1.5});

    // For the record: dropping them on row 1 of a full playlist moves every later row per entry.
    {
        // Printed only, not judged: the playlist is first filled with every row by appending, then
        // the same rows are inserted again with DragRow at 1, and only that insert is timed.
        SortGridCore grid;
        auto probe = MakeFileTrackProbe();
        PlaylistCore core(grid, *probe);
        core.SetupColumns("Artist", "Title");
        // Selects every library row and turns the selection into tracks once; the same tracks are
        // used for both adds.
        const auto tracks = [&] {
            library.DeSelectAll();
            for (int r = 1; r <= rows; ++r) library.SetSelectRow(r, true);
            return LibraryTracksOf(library, "Artist", "Title");
        }();
        core.AddLibraryTracks(tracks, Placement::Append);
        core.DragRow = 1;
        QElapsedTimer t;
        t.start();
        core.AddLibraryTracks(tracks, Placement::InsertLibrary);
        std::printf("  (dropping %d rows on row 1 of a %d-entry playlist: %.3f s)\n", rows, rows, Seconds(t));
    }

    std::printf("\nverdicts (same run)\n");
    bool pass = true;
    // PASS needs every ratio at or below its target; the exit status is 0 for PASS and 1 for FAIL.
    for (const Verdict& v : verdicts) {
        const bool ok = v.ratio <= v.target;
        pass = pass && ok;
        std::printf("  %-46s %7.3f  target <= %.2f  %s\n", v.what.c_str(), v.ratio, v.target,
                    ok ? "ok" : "MISSED");
    }
    std::printf("\n%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
