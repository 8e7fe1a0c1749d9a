// AnalysisJob: analyses library tracks in the background and fills their "Gain" and "Outro".
//
// Helper threads (one per core but one, at a lower priority than the decks' decoders) decode and
// measure the files; each result comes back to the UI thread, which writes the library cells, so
// the library grid is only ever touched there. A file analysed once is kept in the analysis
// record and not analysed again (a stopped job resumes), unless the job is forced.
//
// Left alone unless forced: a Gain the operator set (a cell other than "0" or empty, or a TGAN
// frame in the file) and an Outro the operator set (other than "0:00" or empty, or a TOUT frame).
// Nothing is written into the files.
//
// The library and the record are saved at the end and, while the job runs, every SaveIntervalMs()
// on a ticker of the tick source (tests step a hand clock).
//
// Threads: every public method on the UI thread, which must run an event loop for results to
// arrive. The analyser and tag probe functions are called on the helper threads.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "analysis/analysisrecord.h"
#include "analysis/trackanalyser.h"
#include "core/ticksource.h"

namespace zv {
class LibraryDatabase;
}

namespace zv::analysis {

// What a file's own tag says about the cells: frames the operator wrote.
struct TagMarks {
    bool gain = false;   // a TGAN frame
    bool outro = false;  // a TOUT frame
};

struct AnalysisSummary {
    int total = 0;     // rows asked for
    int analysed = 0;  // measured and written
    int skipped = 0;   // analysed before, or nothing to fill (the operator's values stay)
    int failed = 0;    // missing, unreadable or not MPEG audio: left as they were
    bool cancelled = false;
    bool saved = true;  // false when saving the library or the record failed
    std::string saveError;
};

class AnalysisJob : public QObject {
    Q_OBJECT
  public:
    using Analyser = std::function<TrackAnalysis(const std::string& file, const std::atomic<bool>* cancel)>;
    using TagProbe = std::function<TagMarks(const std::string& file)>;

    // `recordPath`: the analysis record (AnalysisRecord::FilePath of the program folder).
    AnalysisJob(LibraryDatabase& library, const std::string& recordPath,
                TickSource& ticks = DefaultTickSource(), QObject* parent = nullptr);
    ~AnalysisJob() override;

    // The real analyser and tag reader are used unless replaced (tests replace them).
    void SetAnalyser(Analyser analyser) { analyser_ = std::move(analyser); }
    void SetTagProbe(TagProbe probe) { probe_ = std::move(probe); }
    // Helper threads; 0 (the default) means one per core but one, at least one.
    void SetThreads(int threads) { threads_ = threads; }
    static int DefaultThreads();
    void SetTargetLoudness(double lufs) { target_ = lufs; }
    // How often the library is saved while the job runs (three minutes unless changed).
    void SetSaveIntervalMs(int ms) { saveIntervalMs_ = ms; }
    int SaveIntervalMs() const { return saveIntervalMs_; }

    // Starts on the given library rows (all tracks when empty). `force`: analyse again and
    // overwrite the operator's values. False when a job is already running.
    bool Start(bool force, const std::vector<int>& rows = {});
    // Stops after the files being decoded now; what was found so far is kept and saved.
    void Cancel();
    bool Running() const { return running_; }

    const AnalysisSummary& Summary() const { return summary_; }
    const AnalysisRecord& Record() const { return record_; }

  signals:
    void Progress(int done, int total);
    // A file that could not be analysed (UTF-8 or the path's own bytes, and why).
    void FileFailed(const std::string& file, const std::string& error);
    void Finished(const zv::analysis::AnalysisSummary& summary);

  private:
    struct Item {
        std::string file;
        bool gainFree = false;  // the cell holds no operator value
        bool outroFree = false;
    };
    struct Outcome {
        size_t item = 0;
        bool skipped = false;
        TagMarks marks;
        TrackAnalysis analysis;
    };

    void Work();
    void Apply(const Outcome& outcome);
    void Finish();
    bool SaveAll();
    int RowOf(const std::string& file);

    LibraryDatabase& library_;
    AnalysisRecord record_;
    Analyser analyser_;
    TagProbe probe_;
    int threads_ = 0;
    double target_ = -16.0;
    int saveIntervalMs_ = 3 * 60 * 1000;
    std::unique_ptr<Ticker> saveTicker_;
    bool dirty_ = false;

    bool running_ = false;
    bool force_ = false;
    std::vector<Item> items_;
    std::atomic<size_t> next_{0};
    std::atomic<int> workersLeft_{0};
    std::atomic<bool> cancel_{false};
    std::vector<std::thread> workers_;
    std::unordered_map<std::string, int> rowOf_;
    int done_ = 0;
    AnalysisSummary summary_;
};

}  // namespace zv::analysis
