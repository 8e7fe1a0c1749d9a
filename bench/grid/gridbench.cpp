// bench_grid: the sort grid and the library file on a generated 100,000-track library, each
// figure against a reference doing the same job, measured in the same run in interleaved rounds:
//   loading   a whole process that loads the library file (read, parse, sort by artist and
//             title, as at start) vs a whole sqlite3 process importing the same rows as CSV and
//             indexing them by artist and title; once for the saved (sorted) file and once for
//             rows in generated order                                    (target ratio <= 0.5)
//   sorting   in memory: SortColumn vs sqlite3 CREATE INDEX on the same keys, artist and title
//             (A to Z folded) for the Artist column, the m:ss time then artist and title for Time
//                                                                        (target ratio <= 0.5)
//   search, filter   in memory vs sqlite3 LIKE '%text%' on the same rows (target ratio <= 1)
//   memory    the loaded library vs the file's size                      (target ratio <= 3)
// CPU time is the verdict's measure (wall time is printed beside it: the machine may be shared).
#include <malloc.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/textfile.h"
#include "grid/commalist.h"
#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"
#include "librarygenerator.h"

using Clock = std::chrono::steady_clock;

namespace {

// A timing: wall-clock seconds and CPU seconds (user + system). The machine may be shared, so
// both are printed; CPU time is the steadier measure when other work competes for the cores.
struct Timing {
    double wall = 1e9;
    double cpu = 1e9;
    void Keep(const Timing& t) {
        wall = std::min(wall, t.wall);
        cpu = std::min(cpu, t.cpu);
    }
};

double CpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

Timing Measure(const std::function<void()>& f, int who = RUSAGE_SELF) {
    const double c0 = CpuSeconds(who);
    const auto t0 = Clock::now();
    f();
    Timing t;
    t.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    t.cpu = CpuSeconds(who) - c0;
    return t;
}

// The best of `runs` timings; `setup` (not timed) runs before each.
Timing Best(int runs, const std::function<void()>& setup, const std::function<void()>& f) {
    Timing best;
    for (int i = 0; i < runs; ++i) {
        if (setup) setup();
        best.Keep(Measure(f));
    }
    return best;
}

// An external command, best of `runs`; its CPU time is that of the finished child processes.
Timing Shell(int runs, const std::string& command) {
    Timing best;
    for (int i = 0; i < runs; ++i) {
        best.Keep(Measure(
            [&] {
                if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
            },
            RUSAGE_CHILDREN));
    }
    return best;
}

// Runs sqlite3 on a script; the best "Run Time" of its timed statements.
Timing SqliteTimed(const std::string& script) {
    const std::string cmd = "sqlite3 :memory: < " + script + " | grep 'Run Time'";
    Timing best;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return best;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        double real, user, sys;
        if (std::sscanf(line, "Run Time: real %lf user %lf sys %lf", &real, &user, &sys) == 3)
            best.Keep(Timing{real, user + sys});
    }
    pclose(p);
    return best;
}

size_t HeapInUse() {
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

void Configure(zv::SortGridCore& g) {
    g.SetFileID(zv::LibraryDatabase::kFileID);
    g.SetSecondaryIndex("1,2");
    // As the library view does: the m:ss columns sort as times, the rest as text.
    g.OnBeginSort = [&g](int col) {
        const std::string_view h = g.CellView(col, 0);
        g.SortOptions().SortStyle = (h == "Time" || h == "Intro" || h == "Outro")
                                        ? zv::TSortStyle::ssTime
                                        : zv::TSortStyle::ssExtended;
    };
}

const char* const kUsage =
    "usage: bench_grid [--rows N] [--rounds R] [--help]\n"
    "  The sort grid and the library file on a generated library of N tracks (default 100000):\n"
    "  loading (whole processes), sorting, search and filter (in memory) against sqlite3 doing\n"
    "  the same job on the same rows, R interleaved rounds (default 5, the best counts), and the\n"
    "  loaded library's memory against the file's size. Prints PASS or FAIL.\n"
    "  Needs sqlite3 (scripts/install-deps.sh --with-bench).\n"
    "  Exit status 0 PASS, 1 FAIL, 2 the bench could not run.\n"
    "  (bench_grid --load FILE loads one library file and exits: the timed process of ours.)\n";

struct Verdict {
    std::string what;
    double ratio;
    double target;
};
std::vector<Verdict> verdicts;

void Row(const std::string& what, const Timing& ours, const char* refName = nullptr, const Timing& ref = {},
         double target = 0) {
    if (!refName) {
        std::printf("%-38s %8.1f %8.1f\n", what.c_str(), ours.wall * 1e3, ours.cpu * 1e3);
        return;
    }
    const double rw = ours.wall / ref.wall, rc = ours.cpu / ref.cpu;
    std::printf("%-38s %8.1f %8.1f   %-34s %8.1f %8.1f   %5.2f %5.2f  <= %.1f %s\n", what.c_str(),
                ours.wall * 1e3, ours.cpu * 1e3, refName, ref.wall * 1e3, ref.cpu * 1e3, rw, rc, target,
                rc <= target ? "ok" : "MISSED");
    verdicts.push_back({what + " vs " + refName, rc, target});
}

// The timed process of ours for the load figures: start, load one library file, end.
int LoadOnly(const std::string& file) {
    zv::SortGridCore g;
    Configure(g);
    const bool ok = g.LoadFromFile(file);
    std::printf("%d\n", g.RowCount() - 1);
    return ok ? 0 : 1;
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// sqlite3's A-to-Z folding is NOCASE; the m:ss time as a number of seconds at any length.
const char* const kArtistTitle = "c1 COLLATE NOCASE, c2 COLLATE NOCASE";
const char* const kTimeKey =
    "(CAST(substr(c8, 1, instr(c8, ':') - 1) AS INTEGER) * 60 + CAST(substr(c8, instr(c8, ':') + 1) AS "
    "INTEGER))";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--load") return LoadOnly(argv[2]);
    int count = 100000, rounds = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if ((a == "--rows" || a == "--rounds") && i + 1 < argc) {
            (a == "--rows" ? count : rounds) = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "bench_grid: unknown option %s\n\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (std::system("command -v sqlite3 > /dev/null") != 0) {
        std::fprintf(stderr, "bench_grid: sqlite3 is missing (scripts/install-deps.sh --with-bench)\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    QTemporaryDir tmp;
    // ZV_BENCH_DIR keeps the generated files in that folder (for profiling).
    const std::string dir = qEnvironmentVariableIsSet("ZV_BENCH_DIR")
                                ? qEnvironmentVariable("ZV_BENCH_DIR").toStdString()
                                : tmp.path().toStdString();
    const std::string dataFile = dir + "/data.dat";
    const std::string unsortedFile = dir + "/unsorted.dat";
    const std::string csvFile = dir + "/rows.csv";               // generated order
    const std::string sortedCsvFile = dir + "/rows-sorted.csv";  // the saved library's order

    // The library file as saved (sorted) and in generated order, and the same rows as CSV.
    {
        const auto tracks = zvbench::GenerateLibrary(count);
        zv::SortGridCore g;
        Configure(g);
        zv::LibraryDatabase db(g);
        db.ConfigureGrid();
        g.SetDataFile(dataFile);
        db.CreateDatabase();
        g.SortOptions().SortActive = false;
        g.BeginUpdate();
        g.SetRowCount(count + 1);
        for (int r = 0; r < count; ++r) g.SetRows(r + 1, tracks[r]);
        g.EndUpdate();
        g.SaveToFile();  // in generated order
        QFile::rename(QString::fromStdString(dataFile), QString::fromStdString(unsortedFile));
        g.SortOptions().SortActive = true;
        db.SaveDatabase();  // sorted by artist and title, as the program always saves it
        const std::string header = "c0,c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12,c13,c14\n";
        std::string csv = header, sorted = header;
        for (const auto& t : tracks) csv += zv::CommaText(t) + "\n";
        for (int r = 1; r < g.RowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 15; ++c) row.push_back(g.Cells(c, r));
            sorted += zv::CommaText(row) + "\n";
        }
        zv::WriteFileAtomically(csvFile, csv);
        zv::WriteFileAtomically(sortedCsvFile, sorted);
    }
    const auto fileSize = QFileInfo(QString::fromStdString(dataFile)).size();
    std::printf("library: %d tracks, 15 columns, data.dat %.1f MB; best of %d interleaved rounds\n\n", count,
                fileSize / 1e6, rounds);
    std::printf("%-38s %8s %8s   %-34s %8s %8s   %5s %5s\n", "operation (ms)", "wall", "cpu", "reference",
                "wall", "cpu", "r.wall", "r.cpu");
    const std::string script = dir + "/q.sql";
    auto sqliteScript = [&](const std::string& sql) { zv::WriteFileAtomically(script, sql); };

    // Loading: whole processes on both sides, the same way in both lines.
    {
        FILE* p = popen((Quote(self) + " --load " + Quote(dataFile)).c_str(), "r");
        int loaded = -1;
        if (p && std::fscanf(p, "%d", &loaded) != 1) loaded = -1;
        if (p) pclose(p);
        if (loaded != count) {
            std::fprintf(stderr, "bench_grid: the library loaded %d of %d rows\n", loaded, count);
            return 2;
        }
    }
    for (const bool sorted : {true, false}) {
        const std::string file = sorted ? dataFile : unsortedFile;
        const std::string importSql = ".import --csv " + (sorted ? sortedCsvFile : csvFile) +
                                      " lib\nCREATE INDEX a ON lib(" + kArtistTitle + ");\n";
        const std::string importScript = dir + (sorted ? "/import-sorted.sql" : "/import.sql");
        zv::WriteFileAtomically(importScript, importSql);
        Timing ours, ref;
        for (int r = 0; r < rounds; ++r) {
            ours.Keep(Shell(1, Quote(self) + " --load " + Quote(file) + " > /dev/null"));
            ref.Keep(Shell(1, "sqlite3 :memory: < " + Quote(importScript) + " > /dev/null"));
        }
        Row(sorted ? "load process, saved library" : "load process, rows in generated order", ours,
            "sqlite3 process: .import + index", ref, 0.5);
    }

    // The memory of a loaded library.
    size_t memory = 0, gridBytes = 0;
    {
        malloc_trim(0);
        const size_t before = HeapInUse();
        auto* g = new zv::SortGridCore;
        Configure(*g);
        g->LoadFromFile(dataFile);
        memory = HeapInUse() - before;
        gridBytes = g->MemoryBytes();
        delete g;
    }

    zv::SortGridCore g;
    Configure(g);
    g.LoadFromFile(dataFile);

    // Sorting in memory on the same keys: by artist (ties by title) from the order by time, and
    // by time (ties by artist and title) from the order by artist.
    const std::string importCsv = ".import --csv " + csvFile + " lib\n.timer on\n";
    {
        Timing ours, ref;
        sqliteScript(importCsv + "CREATE INDEX s ON lib(" + kArtistTitle + ");\n");
        for (int r = 0; r < rounds; ++r) {
            g.SortColumn(8);
            ours.Keep(Measure([&] { g.SortColumn(1); }));
            ref.Keep(SqliteTimed(script));
        }
        Row("SortColumn(Artist): artist, title", ours, "CREATE INDEX (artist, title)", ref, 0.5);
    }
    {
        Timing ours, ref;
        sqliteScript(importCsv + "CREATE INDEX s ON lib(" + kTimeKey + ", " + kArtistTitle + ");\n");
        for (int r = 0; r < rounds; ++r) {
            g.SortColumn(1);
            ours.Keep(Measure([&] { g.SortColumn(8); }));
            ref.Keep(SqliteTimed(script));
        }
        Row("SortColumn(Time): m:ss, artist, title", ours, "CREATE INDEX (m:ss, artist, title)", ref, 0.5);
    }
    g.SortColumn(1);

    // Search: the last row's path, every column (as the library view searches), then one column.
    const std::string lastPath = g.Cells(0, g.RowCount() - 1);
    auto escape = [](std::string s) {
        std::string out;
        for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
        return out;
    };
    std::string allCols = "c0 LIKE '%" + escape(lastPath) + "%'";
    for (int c = 1; c < 15; ++c)
        allCols += " OR c" + std::to_string(c) + " LIKE '%" + escape(lastPath) + "%'";
    for (const int searchCol : {-1, 0}) {
        sqliteScript(importCsv + "SELECT count(*) FROM lib WHERE " +
                     (searchCol < 0 ? allCols : "c0 LIKE '%" + escape(lastPath) + "%'") + ";\n");
        g.SearchOptions().SearchCol = searchCol;
        g.SearchOptions().SearchText = lastPath;
        Timing ours, ref;
        bool found = false;
        for (int r = 0; r < rounds; ++r) {
            g.MoveTo(0, 1);
            ours.Keep(Measure([&] { found = g.FindFirst(); }));
            ref.Keep(SqliteTimed(script));
        }
        if (!found || g.Row() != g.RowCount() - 1) {
            std::fprintf(stderr, "bench_grid: FindFirst did not find the last row\n");
            return 2;
        }
        if (searchCol < 0)
            Row("FindFirst(last path), all columns", ours, "LIKE '%path%' on 15 columns", ref, 1.0);
        else
            Row("FindFirst(last path), File column", ours, "LIKE '%path%' on File", ref, 1.0);
    }
    g.SearchOptions().SearchCol = -1;

    // Filter by a genre: on (the matching rows shown, sorted) and off (every row back, sorted).
    g.SearchOptions().FilterCol = 6;
    g.SearchOptions().FilterText = "rock";
    {
        sqliteScript(importCsv + "SELECT * FROM lib WHERE c6 LIKE '%rock%' ORDER BY " + kArtistTitle + ";\n");
        Timing ours, ref, off;
        for (int r = 0; r < rounds; ++r) {
            g.SetFiltered(false);
            ours.Keep(Measure([&] { g.SetFiltered(true); }));
            off.Keep(Measure([&] { g.SetFiltered(false); }));
            ref.Keep(SqliteTimed(script));
        }
        g.SetFiltered(true);
        const int shown = g.RowCount() - 1;
        g.SetFiltered(false);
        Row("Filter Genre 1 'rock' on (" + std::to_string(shown) + " rows)", ours,
            "LIKE '%rock%' ORDER BY artist, title", ref, 1.0);
        Row("Filter off (all rows back, sorted)", off);
    }

    // Writing (figures only).
    const Timing save = Best(3, nullptr, [&] { g.SaveToFile(); });
    Row("SaveToFile (whole library)", save);
    const int mid = g.RowCount() / 2;
    const Timing saveRow = Best(3, nullptr, [&] { g.SaveRowToFile(mid); });
    Row("SaveRowToFile (one row)", saveRow);
    const std::string key = g.Cells(0, g.RowCount() - 1);
    const Timing inc = Best(3, nullptr, [&] { g.IncPlayedTimes(key, 14); });
    Row("IncPlayedTimes (last row)", inc);
    const Timing widths = Best(3, nullptr, [&] { g.SaveColWidthsToFile(); });
    Row("SaveColWidthsToFile", widths);

    const double memoryRatio = double(memory) / double(fileSize);
    std::printf("\nmemory of the loaded library: %.1f MB heap (grid's own count %.1f MB), file %.1f MB\n",
                memory / 1e6, gridBytes / 1e6, fileSize / 1e6);
    verdicts.push_back({"loaded library's memory / file size", memoryRatio, 3.0});

    std::printf("\nverdicts (CPU time ratios, same run)\n");
    bool pass = true;
    for (const Verdict& v : verdicts) {
        const bool ok = v.ratio <= v.target;
        pass = pass && ok;
        std::printf("  %-80s %6.2f  <= %.1f  %s\n", v.what.c_str(), v.ratio, v.target, ok ? "ok" : "MISSED");
    }
    std::printf("\n%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
