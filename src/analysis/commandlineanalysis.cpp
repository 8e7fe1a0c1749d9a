/*
 * Runs the library analysis without a window: takes the folder lock, checks and loads the library,
 * then runs an AnalysisJob inside a local event loop until it emits Finished, and reports the
 * summary. Signals only set a flag; a ticker polls that flag every 200 ms and cancels the job from
 * the event loop.
 */
#include "analysis/commandlineanalysis.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <memory>

#include "analysis/analysisjob.h"
#include "analysis/analysisrecord.h"
#include "core/appdir.h"
#include "core/ticksource.h"
#include "grid/sortgridcore.h"
#include "library/commandlinescan.h"
#include "library/librarydatabase.h"
#include "settings/settingsmodel.h"

namespace zv::analysis {

namespace {

// The only thing the signal handler touches; it is read by the ticker, never acted on inside the
// handler.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestAnalysisStop(int) {
    stopRequested = 1;
}

void Complain(const QString& text) {
    std::fprintf(stderr, "zelvaron: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

int RunCommandLineAnalysis(bool force, const TakeAppDirLock& takeLock, int argc, char** argv) {
    // Owned here only when this function created the application, so it is destroyed on return.
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);

    const QString appDir = ResolveAppDir();
    // An empty takeLock skips the lock entirely.
    if (takeLock && !takeLock(appDir)) {
        Complain(QStringLiteral("Zelvaron is already running with the program folder %1; "
                                "close it, then analyse again")
                     .arg(appDir));
        return kAnalysisRunning;
    }
    QString dataFilePath;
    if (!LibraryIsWritable(appDir, dataFilePath)) {
        Complain(QStringLiteral("the library %1 cannot be written").arg(dataFilePath));
        return kAnalysisNotWritable;
    }
    const QFileInfo dataFile(dataFilePath);

    SortGridCore grid;
    LibraryDatabase library(grid);
    library.ConfigureGrid();
    const LibraryLoadResult loaded = library.LoadDatabase(appDir.toStdString());
    for (const QString& message : loaded.messages) Complain(message);
    // Loading also saves the library; if that failed, results could not be kept, so nothing is
    // analysed.
    if (loaded.oldFileLeftInPlace || !loaded.saved) {
        Complain(QStringLiteral("the library %1 cannot be written").arg(dataFile.filePath()));
        return kAnalysisNotWritable;
    }

    SettingsModel settings;
    settings.Load();
    const double target = settings.Values().Analysis.TargetLoudness;
    AnalysisJob job(library, AnalysisRecord::FilePath(appDir.toStdString()));
    job.SetTargetLoudness(target);
    QObject::connect(&job, &AnalysisJob::FileFailed, [](const std::string& file, const std::string& error) {
        std::printf("failed: %s (%s)\n", file.c_str(), error.c_str());
        std::fflush(stdout);
    });
    int lastShown = 0;
    QObject::connect(&job, &AnalysisJob::Progress, [&lastShown](int done, int total) {
        // A line every tenth of the way, for a service's log.
        if (total >= 20 && done * 10 / total != lastShown) {
            lastShown = done * 10 / total;
            std::printf("%d of %d tracks\n", done, total);
            std::fflush(stdout);
        }
    });
    QEventLoop loop;
    QObject::connect(&job, &AnalysisJob::Finished, &loop, &QEventLoop::quit);
    // A look for Ctrl+C five times a second.
    const std::unique_ptr<Ticker> stopLook = DefaultTickSource().NewTicker([&job] {
        if (stopRequested) job.Cancel();
    });
    stopLook->Start(200);

    // Cleared before the handlers go in, so a stop flagged earlier cannot cancel this run.
    stopRequested = 0;
    auto previousInt = std::signal(SIGINT, RequestAnalysisStop);
    auto previousTerm = std::signal(SIGTERM, RequestAnalysisStop);
    job.Start(force);
    // Start may finish at once; a quit emitted before exec has no effect, so entering the loop
    // then would wait forever.
    if (job.Running()) loop.exec();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);

    const AnalysisSummary& s = job.Summary();
    // A cancelled run whose save succeeded still counts as ran.
    if (!s.saved) {
        Complain(QStringLiteral("the library %1 could not be saved: %2")
                     .arg(dataFile.filePath(), QString::fromStdString(s.saveError)));
        return kAnalysisNotWritable;
    }
    if (s.cancelled) std::printf("Stopped; what was found is saved and the next run goes on from there.\n");
    std::printf("%d tracks: %d analysed, %d left as they were, %d failed (target %.1f LUFS).\n", s.total,
                s.analysed, s.skipped, s.failed, target);
    std::fflush(stdout);
    return kAnalysisRan;
}

}  // namespace zv::analysis
