// bench_library_view: the library view on a generated 100,000-track library, offscreen, each
// figure measured in the same run in interleaved rounds:
//   paint     one full page (40 rows x 15 columns) of the library grid vs a QTableView over a
//             QAbstractTableModel holding the same cells                  (target ratio <= 1)
//   search    typing the last track's path into the search box and pressing Enter, until the
//             found row is painted, vs sqlite3 LIKE '%path%' on the same rows (target ratio <= 1)
//   memory    the heap's peak above the empty window while loading, working (sorts, filter,
//             searches) and closing, against the library file's size     (target <= 3 each)
//   file list the longest stall of the event loop while 50,000 MP3 names are listed
//                                                                        (target <= 50 ms)
// CPU time is the ratio's measure (wall time is printed beside it: the machine may be shared).
#include <sys/resource.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/textfile.h"
#include "grid/commalist.h"
#include "library/librarydatabase.h"
#include "library/ui/libraryview.h"
#include "librarygenerator.h"

namespace {

// Best-of accumulator. Both fields start huge, so the first Keep always takes the measured values.
// Each field keeps its own minimum, so wall and CPU may come from different rounds.
struct Timing {
    double wall = 1e9;
    double cpu = 1e9;
    void Keep(const Timing& t) {
        wall = std::min(wall, t.wall);
        cpu = std::min(cpu, t.cpu);
    }
};

// User plus system CPU time of the whole process, so work on any of its threads counts.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// Runs f once and returns its wall time and CPU time in seconds, in the struct's field order.
Timing Measure(const std::function<void()>& f) {
    const double c0 = CpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), CpuSeconds() - c0};
}

// sqlite3's own timer on its statements: the best "Run Time" of the script.
Timing SqliteTimed(const std::string& script) {
    Timing best;
    // Runs the script in the sqlite3 shell on an in-memory database, keeping only the timer lines.
    // The script turns the timer on after the import, so only the query is timed. If the pipe
    // cannot be opened, the result keeps its 1e9 defaults.
    FILE* p = popen(("sqlite3 :memory: < " + script + " | grep 'Run Time'").c_str(), "r");
    if (!p) return best;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        double real, user, sys;
        // Lines that do not yield all three numbers are ignored; CPU is sqlite3's user plus system
        // time.
        if (std::sscanf(line, "Run Time: real %lf user %lf sys %lf", &real, &user, &sys) == 3)
            best.Keep(Timing{real, user + sys});
    }
    pclose(p);
    return best;
}

// Resident memory now and at its peak since the last reset (kB), from /proc.
long StatusKb(const char* key) {
    // Reads the file word by word. The first word of each line is compared with key, colon
    // included, and the rest of a non-matching line is skipped. Returns 0 when the key never
    // appears.
    std::ifstream in("/proc/self/status");
    std::string k;
    long v = 0;
    while (in >> k) {
        if (k == key) {
            in >> v;
            return v;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}
void ResetPeak() {
    // Writing 5 to clear_refs resets the process's peak resident size, so a later VmHWM reading
    // covers only what happened after this call.
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Verdict {
    std::string what;
    double value, target;
};
// Filled as each figure finishes and judged together at the end of main; a verdict passes when its
// value is at most its target.
std::vector<Verdict> verdicts;

void Ratio(const std::string& what, const Timing& ours, const std::string& refName, const Timing& ref,
           double target) {
    // The verdict uses the CPU ratio; the wall ratio is only printed next to it.
    const double rc = ours.cpu / ref.cpu;
    std::printf("%-40s %8.2f %8.2f ms   %-36s %8.2f %8.2f ms   ratio %5.2f (wall %5.2f)\n", what.c_str(),
                ours.wall * 1e3, ours.cpu * 1e3, refName.c_str(), ref.wall * 1e3, ref.cpu * 1e3, rc,
                ours.wall / ref.wall);
    verdicts.push_back({what + " / " + refName, rc, target});
}

// The same cells as the grid, for the reference view.
class CellsModel : public QAbstractTableModel {
  public:
    // Keeps a reference to rows rather than its own copy, so rows must outlive the model; in main,
    // rows is declared earlier and therefore destroyed later.
    explicit CellsModel(const std::vector<zvbench::TrackRow>& rows) : rows_(rows) {}
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 15; }
    // Serves only display text, converted from UTF-8 on every call; that conversion is part of
    // what the reference view pays for each painted cell.
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole) return {};
        const std::string& s = rows_[static_cast<size_t>(i.row())][static_cast<size_t>(i.column())];
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
        return QStringLiteral("Column %1").arg(section);
    }

  private:
    const std::vector<zvbench::TrackRow>& rows_;
};

// Host callbacks the view may make. All of them do nothing, so no work outside the view runs
// during the measurements.
struct NoHost : zv::LibraryViewHost {
    void AddToPlaylist(QObject*) override {}
    void DragStarting() override {}
    void DragEnded(QObject*) override {}
    void ShowTrackCount(const QString&) override {}
    void EditTrack() override {}
};

const char* const kUsage =
    "usage: bench_library_view [--rows N] [--rounds R] [--files F] [--help]\n"
    "  The library view on a generated library of N tracks (default 100000), offscreen: painting\n"
    "  one page against a QTableView with the same cells, search and Enter until painted against\n"
    "  sqlite3 LIKE, the memory peaks of loading, working and closing against the file's size, and\n"
    "  the longest event-loop stall while a folder of F MP3 names (default 50000) is listed.\n"
    "  R interleaved rounds (default 5, the best counts). Prints PASS or FAIL.\n"
    "  Needs sqlite3 (scripts/install-deps.sh --with-bench).\n"
    "  Exit status 0 PASS, 1 FAIL, 2 the bench could not run.\n";

}  // namespace

int main(int argc, char** argv) {
    int count = 100000, rounds = 5, files = 50000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if ((a == "--rows" || a == "--rounds" || a == "--files") && i + 1 < argc) {
            (a == "--rows" ? count : a == "--rounds" ? rounds : files) = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "bench_library_view: unknown option %s\n\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    // Checked before any work, so a missing tool gives status 2 (could not run) rather than a
    // FAIL.
    if (std::system("command -v sqlite3 > /dev/null") != 0) {
        std::fprintf(stderr,
                     "bench_library_view: sqlite3 is missing (scripts/install-deps.sh --with-bench)\n");
        return 2;
    }
    // Must be set before QApplication is constructed, because the platform plugin is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const std::string dir = tmp.path().toStdString() + "/";

    // The library file as the program writes it, and the same rows as CSV for sqlite3.
    std::vector<zvbench::TrackRow> rows = zvbench::GenerateLibrary(count);
    {
        // Builds the library file with a bare grid core and no widget: the database is configured,
        // pointed at dir, filled with one data row per track and saved.
        zv::SortGridCore g;
        zv::LibraryDatabase db(g);
        db.ConfigureGrid();
        QDir().mkpath(QString::fromStdString(dir + "data"));
        db.LoadDatabase(dir);
        // Row 0 is left for the header, so count data rows need count + 1 rows.
        g.SetRowCount(count + 1);
        for (int r = 0; r < count; ++r) g.SetRows(r + 1, rows[static_cast<size_t>(r)]);
        if (!db.SaveDatabase()) {
            std::fprintf(stderr, "bench_library_view: cannot write the library\n");
            return 2;
        }
        // Rows are read back after saving, so the CSV and the reference model hold the same cells
        // in the grid's order, and rows.back() is the grid's last data row.
        for (int r = 0; r < count; ++r) rows[static_cast<size_t>(r)] = g.Rows(r + 1);  // sorted as shown
    }
    const std::string dataFile = zv::LibraryDatabase::DataFilePath(dir);
    // Whole kB, truncated; the three memory verdicts divide by this.
    const long fileKb = static_cast<long>(QFile(QString::fromStdString(dataFile)).size() / 1024);
    {
        std::string csv;
        for (const auto& row : rows) {
            std::vector<std::string> quoted;
            for (const std::string& c : row) {
                std::string q = "\"";
                // Every field is quoted and inner double quotes are doubled, e.g. a"b becomes
                // "a""b", so commas and quotes in the text stay inside their field.
                for (char ch : c) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
                quoted.push_back(q + "\"");
            }
            for (size_t i = 0; i < quoted.size(); ++i) csv += (i ? "," : "") + quoted[i];
            csv += "\n";
        }
        std::ofstream(dir + "lib.csv") << csv;
    }

    // --- Memory: loading ----------------------------------------------------------------------
    NoHost host;
    auto view = std::make_unique<zv::LibraryView>(host);
    zv::LibraryDatabase* db = nullptr;
    // The database is built on the view's own widget grid and then handed back to the view, so the
    // view must exist first.
    auto library = std::make_unique<zv::LibraryDatabase>(*view->DBGrid);
    db = library.get();
    db->ConfigureGrid();
    view->SetLibrary(*db);
    view->resize(1200, 900);
    view->show();
    QApplication::processEvents();
    // The baseline is the resident size with the empty window shown; the load figure is the peak
    // above it.
    const long baseKb = StatusKb("VmRSS:");
    ResetPeak();
    view->LoadLibrary(QString::fromStdString(dir));
    QApplication::processEvents();
    const long loadKb = StatusKb("VmHWM:") - baseKb;

    // --- Paint one page ------------------------------------------------------------------------
    zv::TSortGrid& grid = *view->DBGrid;
    // Both views get columns of the same width, so each paints about the same area; the splitter
    // gives the grid room for all 15 columns plus a margin.
    for (int c = 0; c < 15; ++c) grid.SetColWidths(c, 60);
    view->Splitter->setSizes({15 * 61 + 40, 100});
    CellsModel model(rows);
    QTableView table;
    table.setModel(&model);
    table.verticalHeader()->hide();
    table.verticalHeader()->setDefaultSectionSize(grid.DefaultRowHeight() + 1);
    table.horizontalHeader()->setDefaultSectionSize(61);
    table.setShowGrid(true);
    // The header plus 40 data rows, each one pixel taller than the grid's row height, the same
    // section size the table uses.
    const int pageHeight = 41 * (grid.DefaultRowHeight() + 1);
    table.resize(15 * 61 + 20, pageHeight + 20);
    table.show();
    // Adds the grid's frame and header overhead, so its viewport shows exactly pageHeight pixels.
    grid.setFixedHeight(pageHeight + (grid.height() - grid.viewport()->height()));
    QApplication::processEvents();
    // Printed so a reader can check that both views show the same page.
    std::printf("visible: grid %d rows x %d columns, table %d rows\n", grid.VisibleRowCount(),
                grid.VisibleColCount(), table.rowAt(table.viewport()->height() - 1) + 1);
    {
        Timing ours, ref;
        const int paints = 40;
        // The two views alternate within each round, so a slow spell on the machine hits both;
        // each keeps its best round.
        for (int r = 0; r < rounds; ++r) {
            ours.Keep(Measure([&] {
                // repaint paints synchronously, so the measured span covers the whole paint of the
                // page.
                for (int i = 0; i < paints; ++i) grid.viewport()->repaint();
            }));
            ref.Keep(Measure([&] {
                for (int i = 0; i < paints; ++i) table.viewport()->repaint();
            }));
        }
        Ratio("paint one page (x40)", ours, "QTableView, same cells (x40)", ref, 1.0);
    }
    table.hide();

    // --- Search: typing and Enter until painted, and the working set's memory -----------------
    ResetPeak();
    // This path holds the generator's row index and is therefore unique; it belongs to the grid's
    // last data row, the farthest target for a search that starts at the top.
    const std::string lastPath = rows.back()[0];
    {
        std::string escaped;
        // Doubles single quotes so the path can sit inside an SQL string literal.
        for (char c : lastPath) escaped += c == '\'' ? std::string("''") : std::string(1, c);
        std::string where;
        for (int c = 0; c < 15; ++c)
            where += (c ? " OR c" : "c") + std::to_string(c) + " LIKE '%" + escaped + "%'";
        std::ofstream(dir + "search.sql") << ".import --csv " << dir << "lib.csv lib\n.timer on\n"
                                          << "SELECT count(*) FROM lib WHERE " << where << ";\n";
    }
    // sqlite3 needs column names: the first CSV line becomes the header, so give it one.
    {
        std::string header;
        // Builds c0,c1,...,c14, the names search.sql uses; the CSV is then rewritten with this
        // line first.
        for (int c = 0; c < 15; ++c) header += (c ? ",c" : "c") + std::to_string(c);
        std::ifstream in(dir + "lib.csv");
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(dir + "lib.csv") << header << "\n" << body;
    }
    {
        Timing ours, ref;
        bool found = true;
        for (int r = 0; r < rounds; ++r) {
            // Each round starts on the first data row with an empty box, so every round searches
            // the same distance.
            grid.MoveTo(1, 1);
            view->SearchBox->clear();
            QApplication::processEvents();
            ours.Keep(Measure([&] {
                // Types one character at a time, so any work the box does per keystroke is
                // measured, along with the Enter and the final paint.
                QTest::keyClicks(view->SearchBox, QString::fromStdString(lastPath));
                QTest::keyClick(view->SearchBox, Qt::Key_Return);
                grid.viewport()->repaint();
            }));
            // Every round must leave the cursor on the last data row (RowCount() - 1, since row 0
            // is the header); a single miss stops the bench with status 2.
            found = found && grid.Row() == grid.RowCount() - 1;
            // sqlite3 runs between our rounds. Its own timer leaves out process start and the CSV
            // import.
            ref.Keep(SqliteTimed(dir + "search.sql"));
        }
        if (!found) {
            std::fprintf(stderr, "bench_library_view: the search did not find the last row\n");
            return 2;
        }
        Ratio("type the last path, Enter, painted", ours, "sqlite3 LIKE on 15 columns", ref, 1.0);
    }
    // The working set: a filter on column 3 for "rock", the filter column set back to index 0,
    // then ascending sorts on columns 8 and 1, all done twice, so the peak includes repeated
    // filter and sort work.
    for (int r = 0; r < 2; ++r) {
        view->FilterCol->setCurrentIndex(3);
        view->FilterTxt->setEditText(QStringLiteral("rock"));
        view->FilterItClick();
        view->FilterCol->setCurrentIndex(0);
        grid.SortOptions().SortDirection = zv::TSortDirection::sdAscending;
        grid.SortColumn(8);
        grid.SortColumn(1);
    }
    QApplication::processEvents();
    // The peak since the reset before the search, so it covers the searches, the filters and the
    // sorts.
    const long workKb = StatusKb("VmHWM:") - baseKb;

    // --- Closing: the widths unchanged, nothing read or written; then the window goes ----------
    view->Core().RememberStoredWidths();  // the page set-up above is the bench's own, not the operator's
    ResetPeak();
    view->SaveColWidthsIfChanged();
    view.reset();
    library.reset();
    // The peak while saving widths and destroying the view and the library, above the same
    // baseline.
    const long closeKb = StatusKb("VmHWM:") - baseKb;
    std::printf("\nmemory above the empty window (file %.1f MB): load %.1f MB, work %.1f MB, close %.1f MB\n",
                fileKb / 1024.0, loadKb / 1024.0, workKb / 1024.0, closeKb / 1024.0);
    // Each peak is compared with the file's size; e.g. a 20 MB file and a 45 MB load peak give
    // 2.25, within the target of 3.
    verdicts.push_back({"peak memory while loading / file size", double(loadKb) / fileKb, 3.0});
    verdicts.push_back({"peak memory while working / file size", double(workKb) / fileKb, 3.0});
    verdicts.push_back({"peak memory while closing / file size", double(closeKb) / fileKb, 3.0});

    // --- The file list of a large folder ---------------------------------------------------------
    const std::string big = dir + "big/";
    QDir().mkpath(QString::fromStdString(big));
    // Empty files are enough, since only their names are listed.
    for (int i = 0; i < files; ++i) std::ofstream(big + "Track " + std::to_string(i) + ".mp3");
    zv::TFileList list;
    list.resize(400, 600);
    list.show();
    QApplication::processEvents();
    double longest = 0;
    {
        QElapsedTimer since;
        // A 1 ms precise timer restarts the clock at each tick, so the longest gap between ticks
        // is the longest time the event loop was busy elsewhere; e.g. ticks at 0, 1 and 31 ms
        // record a 30 ms stall.
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, since.nsecsElapsed() / 1e6);
            since.restart();
        });
        since.start();
        tick.start();
        list.SetFolder(big);
        while (list.Listing()) QApplication::processEvents(QEventLoop::AllEvents);
        QApplication::processEvents();
    }
    std::printf("file list: %d names listed, longest event-loop stall %.1f ms\n", list.Count(), longest);
    // An incomplete list would make the stall figure meaningless, so the bench stops with status 2
    // instead of judging it.
    if (list.Count() != files) {
        std::fprintf(stderr, "bench_library_view: the file list holds %d names, not %d\n", list.Count(),
                     files);
        return 2;
    }
    verdicts.push_back({"longest stall listing the folder (ms)", longest, 50.0});

    std::printf("\nverdicts (CPU time ratios, same run)\n");
    bool pass = true;
    // PASS needs every verdict within its target; the exit status is 0 for PASS and 1 for FAIL.
    for (const Verdict& v : verdicts) {
        const bool ok = v.value <= v.target;
        pass = pass && ok;
        std::printf("  %-70s %7.2f  <= %.1f  %s\n", v.what.c_str(), v.value, v.target, ok ? "ok" : "MISSED");
    }
    std::printf("\n%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
