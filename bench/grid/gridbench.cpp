// Figures for the sort grid and the library file on a generated 100,000-track library, with
// references measured in the same run:
//   loading         vs sqlite3 :memory: importing the same rows as CSV        (target ratio <= 0.5)
//   sorting         vs LC_ALL=C sort -t, -k2,2 -k3,3 on the same rows          (target ratio <= 0.5)
//   search, filter  vs sqlite3 LIKE '%text%' on the same rows                 (target ratio <= 1)
//   memory          vs the file's size                                        (target ratio <= 3)
// Usage: bench_grid [rows] (default 100000). Needs sort and sqlite3 on the PATH.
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
#include <functional>
#include <string>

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

void Row(const char* what, const Timing& ours, const char* refName = nullptr, const Timing& ref = {},
         double target = 0) {
    if (!refName) {
        std::printf("%-36s %8.1f %8.1f\n", what, ours.wall * 1e3, ours.cpu * 1e3);
        return;
    }
    const double rw = ours.wall / ref.wall, rc = ours.cpu / ref.cpu;
    std::printf("%-36s %8.1f %8.1f   %-30s %8.1f %8.1f   %5.2f %5.2f  <= %.1f %s\n", what, ours.wall * 1e3,
                ours.cpu * 1e3, refName, ref.wall * 1e3, ref.cpu * 1e3, rw, rc, target,
                rc <= target ? (rw <= target ? "ok" : "ok (cpu)") : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir tmp;
    // ZV_BENCH_DIR keeps the generated files in that folder (for profiling).
    const std::string dir = qEnvironmentVariableIsSet("ZV_BENCH_DIR")
                                ? qEnvironmentVariable("ZV_BENCH_DIR").toStdString()
                                : tmp.path().toStdString();
    const std::string dataFile = dir + "/data.dat";
    const std::string unsortedFile = dir + "/unsorted.dat";
    const std::string rowsFile = dir + "/rows.txt";
    const std::string csvFile = dir + "/rows.csv";

    // The library file, the same rows for sort(1), and as CSV for sqlite3.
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
        std::string rows, csv = "c0,c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12,c13,c14\n";
        for (const auto& t : tracks) rows += zv::CommaText(t) + "\n";
        csv += rows;
        zv::WriteFileAtomically(rowsFile, rows);
        zv::WriteFileAtomically(csvFile, csv);
    }
    const auto fileSize = QFileInfo(QString::fromStdString(dataFile)).size();
    std::printf("library: %d tracks, 15 columns, data.dat %.1f MB\n\n", count, fileSize / 1e6);

    // Loading (read, parse, sort by artist and title, as at start).
    std::printf("%-36s %8s %8s   %-30s %8s %8s   %5s %5s\n", "operation (ms)", "wall", "cpu", "reference",
                "wall", "cpu", "r.wall", "r.cpu");
    Timing load;
    size_t memory = 0, gridBytes = 0;
    for (int i = 0; i < 3; ++i) {
        malloc_trim(0);
        const size_t before = HeapInUse();
        auto* g = new zv::SortGridCore;
        Configure(*g);
        load.Keep(Measure([&] { g->LoadFromFile(dataFile); }));
        memory = HeapInUse() - before;
        gridBytes = g->MemoryBytes();
        if (g->RowCount() != count + 1) std::printf("LOAD FAILED: %d rows\n", g->RowCount());
        delete g;
    }
    const Timing sqliteStart = Shell(3, "sqlite3 :memory: 'select 1;' > /dev/null");
    Timing sqliteImport = Shell(3, "sqlite3 :memory: '.import --csv " + csvFile + " lib' > /dev/null");
    sqliteImport.wall -= sqliteStart.wall;  // the import alone, without starting the program
    sqliteImport.cpu -= sqliteStart.cpu;
    Row("LoadFromFile (saved library)", load, "sqlite3 .import --csv", sqliteImport, 0.5);
    Timing loadUnsorted;
    for (int i = 0; i < 3; ++i) {
        zv::SortGridCore u;
        Configure(u);
        loadUnsorted.Keep(Measure([&] { u.LoadFromFile(unsortedFile); }));
    }
    Row("LoadFromFile (rows unsorted: + sort)", loadUnsorted, "sqlite3 .import --csv", sqliteImport, 0.5);

    zv::SortGridCore g;
    Configure(g);
    g.LoadFromFile(dataFile);

    // Sorting: by artist (keys 1, 2) from the order by time, and by time from the order by artist.
    const Timing gnuSort = Shell(3, "LC_ALL=C sort -t, -k2,2 -k3,3 " + rowsFile + " -o /dev/null");
    const Timing sortArtist = Best(
        5, [&] { g.SortColumn(8); }, [&] { g.SortColumn(1); });
    Row("SortColumn(Artist) keys 1,2", sortArtist, "LC_ALL=C sort -k2,2 -k3,3", gnuSort, 0.5);
    const Timing sortTime = Best(
        5, [&] { g.SortColumn(1); }, [&] { g.SortColumn(8); });
    Row("SortColumn(Time) m:ss, keys 8,1,2", sortTime, "LC_ALL=C sort -k2,2 -k3,3", gnuSort, 0.5);

    // Search: the last row's path, every column (as the library view searches).
    const std::string lastPath = g.Cells(0, g.RowCount() - 1);
    auto escape = [](std::string s) {
        std::string out;
        for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
        return out;
    };
    std::string allCols = "c0 LIKE '%" + escape(lastPath) + "%'";
    for (int c = 1; c < 15; ++c)
        allCols += " OR c" + std::to_string(c) + " LIKE '%" + escape(lastPath) + "%'";
    const std::string script = dir + "/q.sql";
    {
        std::string sql = ".import --csv " + csvFile + " lib\n.timer on\n";
        for (int i = 0; i < 3; ++i) sql += "SELECT count(*) FROM lib WHERE " + allCols + ";\n";
        zv::WriteFileAtomically(script, sql);
    }
    const Timing likeAll = SqliteTimed(script);
    g.SearchOptions().SearchCol = -1;
    g.SearchOptions().SearchText = lastPath;
    bool found = false;
    const Timing find = Best(
        5, [&] { g.MoveTo(0, 1); }, [&] { found = g.FindFirst(); });
    if (!found || g.Row() != g.RowCount() - 1) std::printf("FindFirst did not find the last row\n");
    Row("FindFirst(last path), all columns", find, "LIKE '%path%' on 15 columns", likeAll, 1.0);
    {
        std::string sql = ".import --csv " + csvFile + " lib\n.timer on\n";
        for (int i = 0; i < 3; ++i)
            sql += "SELECT count(*) FROM lib WHERE c0 LIKE '%" + escape(lastPath) + "%';\n";
        zv::WriteFileAtomically(script, sql);
    }
    const Timing likeOne = SqliteTimed(script);
    g.SearchOptions().SearchCol = 0;
    const Timing findCol = Best(
        5, [&] { g.MoveTo(0, 1); }, [&] { found = g.FindFirst(); });
    Row("FindFirst(last path), File column", findCol, "LIKE '%path%' on File", likeOne, 1.0);
    g.SearchOptions().SearchCol = -1;

    // Filter by a genre: on (matching rows shown, sorted) and off (every row back, sorted).
    {
        std::string sql = ".import --csv " + csvFile + " lib\n.timer on\n";
        for (int i = 0; i < 3; ++i) sql += "SELECT * FROM lib WHERE c6 LIKE '%rock%' ORDER BY c1, c2;\n";
        zv::WriteFileAtomically(script, sql);
    }
    const Timing likeFilter = SqliteTimed(script);
    {
        std::string sql = ".import --csv " + csvFile + " lib\n.timer on\n";
        for (int i = 0; i < 3; ++i) sql += "SELECT count(*) FROM lib WHERE c6 LIKE '%rock%';\n";
        zv::WriteFileAtomically(script, sql);
    }
    const Timing likeCount = SqliteTimed(script);
    g.SearchOptions().FilterCol = 6;
    g.SearchOptions().FilterText = "rock";
    const Timing filterOn = Best(
        3, [&] { g.SetFiltered(false); }, [&] { g.SetFiltered(true); });
    const int shown = g.RowCount() - 1;
    const Timing filterOff = Best(
        3, [&] { g.SetFiltered(true); }, [&] { g.SetFiltered(false); });
    char what[64];
    std::snprintf(what, sizeof what, "Filter Genre 1 'rock' on (%d rows)", shown);
    Row(what, filterOn, "LIKE '%rock%' ORDER BY c1,c2", likeFilter, 1.0);
    Row(what, filterOn, "count(*) WHERE LIKE '%rock%'", likeCount, 1.0);
    Row("Filter off (all rows back, sorted)", filterOff);

    // Writing.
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

    std::printf(
        "\nmemory of the loaded library: %.1f MB heap (grid's own count %.1f MB), file %.1f MB: ratio %.2f "
        "(target <= 3) %s\n",
        memory / 1e6, gridBytes / 1e6, fileSize / 1e6, double(memory) / fileSize,
        double(memory) / fileSize <= 3 ? "ok" : "MISSED");
    return 0;
}
