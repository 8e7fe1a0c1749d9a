// The background job over a library: which cells it fills and which it leaves to the operator,
// failures, cancelling and resuming, saves while it runs (rows moving under it), and the record.
// The analyser and tag reader are stand-ins, so every outcome is chosen by the test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>

#include "analysis/analysisjob.h"
#include "analysis/analysisrecord.h"
#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"
#include "support/handclock.h"
#include "support/testenv.h"

using namespace zv;
using namespace zv::analysis;

namespace {

// A library in a fresh program folder with tracks (file, artist, gain cell, outro cell).
struct Library {
    struct Row {
        std::string file, artist, gain, outro;
    };
    std::string appDir;
    SortGridCore grid;
    LibraryDatabase db{grid};

    // Row 0 holds no track, so track rows are 1..n and the grid needs n+1 rows.
    explicit Library(const std::vector<Row>& rows) {
        appDir = zvtest::MakeTempDir("job").toStdString() + "/";
        db.ConfigureGrid();
        db.LoadDatabase(appDir);
        grid.SetRowCount(int(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = int(i) + 1;
            db.SetDBField("File", r, rows[i].file);
            db.SetDBField("Artist", r, rows[i].artist);
            db.SetDBField("Gain", r, rows[i].gain);
            db.SetDBField("Outro", r, rows[i].outro);
        }
        // Saved at once, so the job starts from a library file on disk that matches the grid.
        EXPECT_TRUE(db.SaveDatabase());
    }
    // Returns -1 when no row holds the file, so a caller passing it on gets no track row.
    int RowOf(const std::string& file) {
        for (int r = 1; r < grid.RowCount(); ++r)
            if (db.GetDBField("File", r) == file) return r;
        return -1;
    }
    // Reads the grid in memory, which can hold values the job has not yet saved to disk.
    std::string Cell(const std::string& file, const char* header) {
        return db.GetDBField(header, RowOf(file));
    }
    std::string RecordPath() const { return AnalysisRecord::FilePath(appDir); }
    // The same cell as the library file on disk has it.
    std::string SavedCell(const std::string& file, const char* header) const {
        SortGridCore g;
        LibraryDatabase d(g);
        d.ConfigureGrid();
        d.LoadDatabase(appDir);
        for (int r = 1; r < g.RowCount(); ++r)
            if (d.GetDBField("File", r) == file) return d.GetDBField(header, r);
        return "<no row>";
    }
};

// -22 LUFS, quiet peak: +6 dB wanted, the slider's top (+24) reached; a 7.4 s outro.
TrackAnalysis Quiet() {
    TrackAnalysis a;
    a.ok = true;
    a.loudness = -22;
    a.peak = 0.3;
    a.duration = 200;
    a.silence.audible = true;
    // The outro is 200 - 192.6 = 7.4 s, which the library shows as "0:07".
    a.silence.fadeStart = 200 - 7.4;
    return a;
}

// Blocks on the event loop until the job says it is no longer running.
void RunToEnd(AnalysisJob& job) {
    while (job.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

TEST(AnalysisJob, FillsFreeCellsAndLeavesTheOperatorsValues) {
    // Each case gives a file's starting cells, its tag marks and whether the pass forces analysis.
    // It also gives the cells expected afterwards, in memory and on disk, and whether the analyser
    // should be called for the file.
    struct Case {
        const char* file;
        std::string gain, outro;
        TagMarks tag;
        bool force;
        std::string wantGain, wantOutro;
        bool analysed;
    };
    // Without force, any cell holding a value other than "0" or "0:00" is kept, and the free cell
    // is still filled. A file whose cells or tag marks cover both values is not decoded. The first
    // tag mark alone keeps the gain at "0". Force overrides both cells and tags. A failed decode
    // changes nothing.
    const Case cases[] = {
        {"/m/free.mp3", "0", "0:00", {}, false, "24", "0:07", true},
        {"/m/empty.mp3", "", "", {}, false, "24", "0:07", true},
        {"/m/gainset.mp3", "-3", "0:00", {}, false, "-3", "0:07", true},
        {"/m/outroset.mp3", "0", "0:12", {}, false, "24", "0:12", true},
        {"/m/bothset.mp3", "5", "0:12", {}, false, "5", "0:12", false},
        {"/m/tgan.mp3", "0", "0:00", {true, false}, false, "0", "0:07", true},
        {"/m/bothtags.mp3", "0", "0:00", {true, true}, false, "0", "0:00", false},
        {"/m/forced.mp3", "-3", "0:12", {}, true, "24", "0:07", true},
        {"/m/forcedtags.mp3", "0", "0:00", {true, true}, true, "24", "0:07", true},
        {"/m/gone.mp3", "0", "0:00", {}, false, "0", "0:00", true},
    };
    // Each pass builds a library with only the cases for that force value, so totals and record
    // sizes count one pass.
    for (const bool force : {false, true}) {
        std::vector<Library::Row> rows;
        std::map<std::string, TagMarks> tags;
        for (const Case& c : cases)
            if (c.force == force) {
                rows.push_back({c.file, c.file, c.gain, c.outro});
                tags[c.file] = c.tag;
            }
        Library lib(rows);
        AnalysisJob job(lib.db, lib.RecordPath());
        std::mutex m;
        std::vector<std::string> analysed;
        job.SetThreads(2);
        job.SetTargetLoudness(-16);
        // at() throws for any file not in this pass, so asking about a file outside the library
        // fails the test.
        job.SetTagProbe([&](const std::string& f) { return tags.at(f); });
        // The analyser runs on two threads, so the list it appends to is guarded by the mutex.
        job.SetAnalyser([&](const std::string& f, const std::atomic<bool>*) {
            std::lock_guard lock(m);
            analysed.push_back(f);
            if (f == "/m/gone.mp3") return TrackAnalysis{};  // vanished: not ok
            return Quiet();
        });
        AnalysisSummary finished;
        QObject::connect(&job, &AnalysisJob::Finished, [&](const AnalysisSummary& s) { finished = s; });
        ASSERT_TRUE(job.Start(force));
        // A job that is already running refuses a second Start.
        EXPECT_FALSE(job.Start(force)) << "a second start while running";
        RunToEnd(job);

        int wantAnalysed = 0, wantFailed = 0;
        for (const Case& c : cases) {
            if (c.force != force) continue;
            SCOPED_TRACE(c.file);
            EXPECT_EQ(lib.Cell(c.file, "Gain"), c.wantGain);
            EXPECT_EQ(lib.Cell(c.file, "Outro"), c.wantOutro);
            EXPECT_EQ(lib.SavedCell(c.file, "Gain"), c.wantGain);
            EXPECT_EQ(lib.SavedCell(c.file, "Outro"), c.wantOutro);
            EXPECT_EQ(std::count(analysed.begin(), analysed.end(), c.file), c.analysed ? 1 : 0);
            const bool failed = std::string(c.file) == "/m/gone.mp3";
            // Only successful analyses enter the record; the failed file was decoded but is not
            // recorded, so a later run tries it again.
            EXPECT_EQ(job.Record().Contains(c.file), c.analysed && !failed);
            wantFailed += failed;
            wantAnalysed += c.analysed && !failed;
        }
        EXPECT_EQ(finished.analysed, wantAnalysed);
        EXPECT_EQ(finished.failed, wantFailed);
        EXPECT_EQ(finished.total, int(rows.size()));
        EXPECT_TRUE(finished.saved);
        EXPECT_FALSE(finished.cancelled);
        AnalysisRecord onDisk;
        ASSERT_TRUE(onDisk.Load(lib.RecordPath()));
        // The record was written to disk, holding just the successful tracks.
        EXPECT_EQ(onDisk.Size(), size_t(wantAnalysed));
    }
}

TEST(AnalysisJob, CancelSavesWhatWasFoundAndTheNextRunResumes) {
    std::vector<Library::Row> rows;
    for (int i = 0; i < 6; ++i)
        rows.push_back({"/m/t" + std::to_string(i) + ".mp3", std::string(1, char('A' + i)), "0", "0:00"});
    Library lib(rows);
    std::atomic<int> calls{0};
    auto analyser = [&](const std::string& f, const std::atomic<bool>* cancel) {
        ++calls;
        if (f == "/m/t2.mp3") {
            // Still decoding when the operator cancels: it notices and gives up.
            while (!cancel->load()) std::this_thread::yield();
            TrackAnalysis c;
            c.cancelled = true;
            return c;
        }
        return Quiet();
    };
    {
        zvtest::HandClock clock;
        AnalysisJob job(lib.db, lib.RecordPath(), clock);
        // One worker takes the tracks one at a time. The hand clock sets when periodic saves
        // happen, once 60000 ms have passed on it.
        job.SetThreads(1);
        job.SetSaveIntervalMs(60000);
        job.SetTagProbe([](const std::string&) { return TagMarks{}; });
        job.SetAnalyser(analyser);
        std::vector<std::pair<int, int>> progress;
        QObject::connect(&job, &AnalysisJob::Progress, [&](int done, int total) {
            progress.push_back({done, total});
            if (done == 1) {
                // The library is saved while the job runs (once a minute here), after an edit that
                // sorts the first row to the end: the rows move under the job.
                lib.db.SetDBField("Artist", lib.RowOf("/m/t0.mp3"), "Z");
                clock.Advance(59999);
                EXPECT_EQ(lib.SavedCell("/m/t0.mp3", "Gain"), "0") << "not yet a minute";
                // Reaching the full 60000 ms triggers a save, which wrote t0's gain of 24 to its
                // new row 6.
                clock.Advance(1);
                EXPECT_EQ(lib.SavedCell("/m/t0.mp3", "Gain"), "24");
                EXPECT_EQ(lib.RowOf("/m/t0.mp3"), 6);
            }
            // Cancelled while t2 is being decoded; t2 then reports cancelled and is not counted.
            if (done == 2) job.Cancel();
        });
        ASSERT_TRUE(job.Start(false));
        RunToEnd(job);
        EXPECT_TRUE(job.Summary().cancelled);
        EXPECT_EQ(job.Summary().analysed, 2);
        // A cancelled track sends no progress, so only the first two steps are reported.
        EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 6}, {2, 6}}));
    }
    // At the end of the scope t1's result is on disk and t2 still has its old gain.
    EXPECT_EQ(lib.SavedCell("/m/t1.mp3", "Gain"), "24");
    EXPECT_EQ(lib.SavedCell("/m/t2.mp3", "Gain"), "0");
    EXPECT_EQ(lib.Cell("/m/t1.mp3", "Outro"), "0:07");

    // A new job (the next start of the program) picks up the four that are left.
    calls = 0;
    AnalysisJob again(lib.db, lib.RecordPath());
    again.SetThreads(2);
    again.SetTagProbe([](const std::string&) { return TagMarks{}; });
    again.SetAnalyser([](const std::string&, const std::atomic<bool>*) { return Quiet(); });
    ASSERT_TRUE(again.Start(false));
    RunToEnd(again);
    EXPECT_EQ(again.Summary().analysed, 4);
    // t0 and t1 are in the record, so without force they are skipped and only the other four are
    // decoded.
    EXPECT_EQ(again.Summary().skipped, 2);
    for (const auto& r : rows) EXPECT_EQ(lib.SavedCell(r.file, "Gain"), "24") << r.file;

    // Nothing left: no file is decoded. Forcing one row decodes just that one.
    again.SetAnalyser([&](const std::string& f, const std::atomic<bool>* c) {
        ++calls;
        return f == "/m/t2.mp3" ? Quiet() : analyser(f, c);
    });
    ASSERT_TRUE(again.Start(false));
    RunToEnd(again);
    // Every track is in the record and nothing is forced, so the counting analyser is never
    // called.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(again.Summary().skipped, 6);
    lib.db.SetDBField("Gain", lib.RowOf("/m/t3.mp3"), "-7");
    // Forcing a single row decodes just that row and overwrites the gain of -7 the test set.
    ASSERT_TRUE(again.Start(true, {lib.RowOf("/m/t3.mp3")}));
    RunToEnd(again);
    EXPECT_EQ(again.Summary().analysed, 1);
    EXPECT_EQ(lib.Cell("/m/t3.mp3", "Gain"), "24");
}

TEST(AnalysisRecord, KeepsPathsAsBytesAndRefusesAStrangeFile) {
    const std::string dir = zvtest::MakeTempDir("record").toStdString();
    AnalysisRecord r;
    // Loading a file that does not exist succeeds with an empty record.
    ASSERT_TRUE(r.Load(dir + "/analysis.dat"));
    EXPECT_EQ(r.Size(), 0u);
    // The path holds a non-UTF-8 byte and a tab. The tab is also the separator on each line, yet
    // the path must come back unchanged.
    const std::string odd = "/m/caf\xe9\ttab.mp3";  // Latin-1 byte and a tab in the name
    r.Set(odd, {-14.5, 0.9, 7});
    // A silent track's loudness of minus infinity must survive the save and read back as
    // non-finite.
    r.Set("/m/silent.mp3", {-INFINITY, 0, 0});
    ASSERT_TRUE(r.Save());
    AnalysisRecord back;
    ASSERT_TRUE(back.Load(dir + "/analysis.dat"));
    ASSERT_NE(back.Find(odd), nullptr);
    EXPECT_DOUBLE_EQ(back.Find(odd)->loudness, -14.5);
    EXPECT_FALSE(std::isfinite(back.Find("/m/silent.mp3")->loudness));

    // Without the record's ID on the first line, Load refuses the file even though its line looks
    // valid.
    zvtest::WriteFile(QString::fromStdString(dir + "/other.dat"), "something else\n/m/a.mp3\t1\t1\t1\n");
    AnalysisRecord strange;
    EXPECT_FALSE(strange.Load(dir + "/other.dat"));
    zvtest::WriteFile(
        QString::fromStdString(dir + "/damaged.dat"),
        std::string(AnalysisRecord::kFileID) + "\n/m/a.mp3\tx\t1\t1\nno tabs\n/m/b.mp3\t-9\t1\t2\n");
    AnalysisRecord damaged;
    ASSERT_TRUE(damaged.Load(dir + "/damaged.dat"));
    EXPECT_EQ(damaged.Size(), 1u);
    EXPECT_TRUE(damaged.Contains("/m/b.mp3"));
}
