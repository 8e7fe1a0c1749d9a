/*
 * Owns one AnalysisJob, built over the library with the analysis record file in the program
 * folder. Its Progress and Finished signals are shown in a status-bar label, which exists only
 * when a bar was given. Before every start the current target loudness is passed to the job.
 * StartAll runs unforced or cancels a running job; StartSelected runs forced on the chosen rows
 * and does nothing while a job runs.
 */
#include "app/analysisrunner.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

#include "analysis/analysisjob.h"
#include "analysis/analysisrecord.h"
#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"
#include "settings/settingsmodel.h"

namespace zv {

AnalysisRunner::AnalysisRunner(LibraryDatabase& library, const QString& appDir, SettingsModel& settings,
                               QStatusBar* bar, QObject* parent)
    : QObject(parent),
      library_(library),
      settings_(settings),
      job_(std::make_unique<analysis::AnalysisJob>(
          library, analysis::AnalysisRecord::FilePath(appDir.toStdString()))) {
    // Without a bar, label_ stays null and every text update below is skipped.
    if (bar) {
        label_ = new QLabel(bar);
        label_->setObjectName(QStringLiteral("AnalysisStatus"));
        label_->hide();
        bar->addPermanentWidget(label_);
    }
    popup_ = new QAction(QStringLiteral("Analyse loudness and outro"), this);
    popup_->setObjectName(QStringLiteral("AnalyseTrack"));
    connect(popup_, &QAction::triggered, this, &AnalysisRunner::StartSelected);
    // The runner is the connection's context object, so the lambda is disconnected when the runner
    // is destroyed.
    connect(job_.get(), &analysis::AnalysisJob::Progress, this, [this](int done, int total) {
        if (label_) label_->setText(QStringLiteral("Analysing: %1 of %2 tracks").arg(done).arg(total));
    });
    connect(job_.get(), &analysis::AnalysisJob::Finished, this, &AnalysisRunner::Finished);
}

AnalysisRunner::~AnalysisRunner() = default;

bool AnalysisRunner::Running() const {
    return job_->Running();
}

void AnalysisRunner::StartAll() {
    // The same button stops a running job instead of starting a second one.
    if (job_->Running()) {
        job_->Cancel();
        return;
    }
    // An empty row list with force off is the whole-library start.
    Start(false, {});
}

void AnalysisRunner::StartSelected() {
    if (job_->Running()) return;
    const SortGridCore& grid = library_.Grid();
    std::vector<int> rows;
    // Row 0 is skipped. The current row counts even when not selected, so the entry works on a
    // single clicked row, and each row is added once.
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.GetSelectRow(r) || r == grid.Row()) rows.push_back(r);
    if (!rows.empty()) Start(true, rows);
}

void AnalysisRunner::Start(bool force, const std::vector<int>& rows) {
    // Read at every start, so a changed setting applies to the next run.
    job_->SetTargetLoudness(settings_.Values().Analysis.TargetLoudness);
    // When the job refuses to start, the label keeps its previous text and visibility.
    if (!job_->Start(force, rows)) return;
    if (label_) {
        label_->setText(QStringLiteral("Analysing..."));
        label_->show();
    }
}

void AnalysisRunner::Finished(const analysis::AnalysisSummary& s) {
    if (!label_) return;
    // "Kept" reports the job's skipped count.
    QString text = QStringLiteral("Analysis %1: %2 analysed, %3 kept, %4 failed")
                       .arg(s.cancelled ? QStringLiteral("stopped") : QStringLiteral("done"))
                       .arg(s.analysed)
                       .arg(s.skipped)
                       .arg(s.failed);
    if (!s.saved)
        text += QStringLiteral("; the library could not be saved: ") + QString::fromStdString(s.saveError);
    label_->setText(text);
}

}  // namespace zv
