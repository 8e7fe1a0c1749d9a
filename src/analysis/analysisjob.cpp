/*
 * Start, on the UI thread, turns the wanted rows into items and drops those already recorded or
 * with nothing to fill. It then starts workers, which claim items through the shared next_ index,
 * probe the tags, analyse, and queue each Outcome back to Apply on the UI thread. Apply writes the
 * cells and the record and marks the job dirty. The last worker to leave queues Finish, which
 * joins the threads, stops the ticker, saves and emits Finished. The ticker calls SaveAll while
 * the job runs.
 */
#include "analysis/analysisjob.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QMetaObject>
#include <algorithm>

#include "analysis/gaincalculator.h"
#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"
#include "library/qvid3.h"

namespace zv::analysis {

namespace {

// Helper threads run this much nicer than the rest of the program, so the decks' decoders and
// the window always come first.
constexpr int kHelperNice = 10;

bool GainFree(const std::string& cell) {
    return cell.empty() || cell == "0";
}

bool OutroFree(const std::string& cell) {
    return cell.empty() || cell == "0:00";
}

// A file whose tag can't be opened or read counts as having neither frame, so its cells may still
// be filled.
TagMarks ReadTagMarks(const std::string& file) {
    TagMarks marks;
    TQVID3 tag;
    if (!tag.SetFilename(file)) return marks;
    if (tag.ReadID3v2Tag() != 0) return marks;
    marks.gain = !tag.Gain().empty();
    marks.outro = !tag.Outro().empty();
    return marks;
}

}  // namespace

AnalysisJob::AnalysisJob(LibraryDatabase& library, const std::string& recordPath, TickSource& ticks,
                         QObject* parent)
    : QObject(parent), library_(library), analyser_(AnalyseTrack), probe_(ReadTagMarks) {
    saveTicker_ = ticks.NewTicker([this] {
        if (running_) SaveAll();
    });
    qRegisterMetaType<zv::analysis::AnalysisSummary>("zv::analysis::AnalysisSummary");
    // A file in the record's place that is not a record is never written over.
    if (!record_.Load(recordPath)) record_.Load(recordPath + ".new");
}

AnalysisJob::~AnalysisJob() {
    cancel_ = true;
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
}

int AnalysisJob::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // For example, 8 cores give 7 threads. When the count is unknown (0) or 1, there is one
    // thread.
    return std::max(1, int(cores) - 1);
}

bool AnalysisJob::Start(bool force, const std::vector<int>& rows) {
    if (running_) return false;
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
    workers_.clear();
    items_.clear();
    summary_ = AnalysisSummary();
    force_ = force;
    cancel_ = false;
    next_ = 0;
    done_ = 0;

    std::vector<int> wanted = rows;
    // Rows start at 1 here and in RowOf, so row 0 is never taken as a track.
    if (wanted.empty())
        for (int r = 1; r < library_.Grid().RowCount(); ++r) wanted.push_back(r);
    for (int r : wanted) {
        if (r < 1 || r >= library_.Grid().RowCount()) continue;
        Item item;
        item.file = library_.GetDBField("File", r);
        if (item.file.empty()) continue;
        ++summary_.total;
        item.gainFree = force || GainFree(library_.GetDBField("Gain", r));
        item.outroFree = force || OutroFree(library_.GetDBField("Outro", r));
        if (!force && (record_.Contains(item.file) || (!item.gainFree && !item.outroFree))) {
            ++summary_.skipped;
            // Skipped rows count as done, so progress still reaches the total.
            ++done_;
            continue;
        }
        items_.push_back(std::move(item));
    }

    running_ = true;
    saveTicker_->Start(saveIntervalMs_);
    // For example, 7 default threads but 3 items start 3 workers. With no items, Finish is still
    // queued, so Finished arrives after Start returns.
    const int threads = std::min<int>(threads_ > 0 ? threads_ : DefaultThreads(), int(items_.size()));
    workersLeft_ = threads;
    if (threads == 0) {
        QMetaObject::invokeMethod(
            this, [this] { Finish(); }, Qt::QueuedConnection);
        return true;
    }
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
    return true;
}

void AnalysisJob::Cancel() {
    if (running_) cancel_ = true;
}

void AnalysisJob::Work() {
    // On Linux, a thread id given with PRIO_PROCESS lowers only this thread.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), kHelperNice);
    for (;;) {
        if (cancel_) break;
        const size_t i = next_.fetch_add(1);
        if (i >= items_.size()) break;
        const Item& item = items_[i];
        Outcome o;
        o.item = i;
        if (!force_) o.marks = probe_(item.file);
        // A file is skipped when neither cell can be filled, because each is the operator's or its
        // tag holds the frame. Forced jobs never probe, so their marks stay false.
        if (!(item.gainFree && !o.marks.gain) && !(item.outroFree && !o.marks.outro))
            o.skipped = true;
        else
            o.analysis = analyser_(item.file, &cancel_);
        // The outcome is copied into the queued call, so Apply runs on the object's thread and not
        // the worker's.
        QMetaObject::invokeMethod(
            this, [this, o] { Apply(o); }, Qt::QueuedConnection);
    }
    // fetch_sub returns the old count, so only the last worker to leave sees 1 and queues Finish.
    if (workersLeft_.fetch_sub(1) == 1)
        QMetaObject::invokeMethod(
            this, [this] { Finish(); }, Qt::QueuedConnection);
}

int AnalysisJob::RowOf(const std::string& file) {
    // Rows move when the library is sorted or edited meanwhile: check, and look again if needed.
    auto it = rowOf_.find(file);
    if (it != rowOf_.end() && it->second < library_.Grid().RowCount() &&
        library_.GetDBField("File", it->second) == file)
        return it->second;
    rowOf_.clear();
    // A miss rebuilds the whole map. If a file sits in two rows, the last row wins.
    for (int r = 1; r < library_.Grid().RowCount(); ++r) rowOf_[library_.GetDBField("File", r)] = r;
    it = rowOf_.find(file);
    return it == rowOf_.end() ? -1 : it->second;
}

void AnalysisJob::Apply(const Outcome& o) {
    const Item& item = items_[o.item];
    const TrackAnalysis& a = o.analysis;
    // An analysis cut short by Cancel is dropped and not counted as done.
    if (a.cancelled) return;
    ++done_;
    const int row = o.skipped ? -1 : RowOf(item.file);
    if (o.skipped) {
        ++summary_.skipped;
    } else if (!a.ok) {
        ++summary_.failed;
        emit FileFailed(item.file, a.error);
    } else if (row < 0) {
        ++summary_.skipped;  // the row was removed while its file was analysed
    } else {
        // The operator may have typed a value meanwhile: that one stays too.
        if (item.gainFree && !o.marks.gain && (force_ || GainFree(library_.GetDBField("Gain", row))))
            library_.SetDBField("Gain", row, std::to_string(GainForLoudness(a.loudness, a.peak, target_)));
        if (item.outroFree && !o.marks.outro && (force_ || OutroFree(library_.GetDBField("Outro", row))))
            library_.SetDBField("Outro", row, MinutesSeconds(a.OutroSeconds()));
        // The record keeps the measurement even when neither cell was written. Skipped files are
        // not recorded, so they are probed again on the next run.
        record_.Set(item.file, RecordedAnalysis{a.loudness, a.peak, a.OutroSeconds()});
        dirty_ = true;
        ++summary_.analysed;
    }
    emit Progress(done_, summary_.total);
}

void AnalysisJob::Finish() {
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
    workers_.clear();
    running_ = false;
    saveTicker_->Stop();
    summary_.cancelled = cancel_;
    summary_.saved = SaveAll();
    emit Finished(summary_);
}

bool AnalysisJob::SaveAll() {
    if (!dirty_) return true;
    bool ok = library_.SaveDatabase();
    // The library's error takes precedence over the record's in saveError. On any failure dirty_
    // stays set, so the next tick or Finish tries again.
    if (!ok) summary_.saveError = library_.LastError();
    rowOf_.clear();
    std::string error;
    if (!record_.Save(&error)) {
        ok = false;
        if (summary_.saveError.empty()) summary_.saveError = error;
    }
    if (ok) dirty_ = false;
    return ok;
}

}  // namespace zv::analysis
