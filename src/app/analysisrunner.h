// AnalysisRunner: the window side of the library's analysis. It runs one AnalysisJob over the
// main window's library, shows its progress in the status bar, and offers the two ways the
// operator starts it: the maintenance window's button (the whole library; values the operator
// set are kept; a second press stops it) and the library pop-up's entry (the selected rows,
// analysed again and overwritten: the operator asked for exactly these).
// UI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QAction;
class QLabel;
class QStatusBar;

namespace zv {
class LibraryDatabase;
class SettingsModel;
namespace analysis {
class AnalysisJob;
struct AnalysisSummary;
}  // namespace analysis

class AnalysisRunner : public QObject {
    Q_OBJECT
  public:
    AnalysisRunner(LibraryDatabase& library, const QString& appDir, SettingsModel& settings, QStatusBar* bar,
                   QObject* parent = nullptr);
    ~AnalysisRunner() override;

    // The maintenance window's button: starts on the whole library, or stops a running analysis.
    void StartAll();
    // The library pop-up's entry: the selected rows (or the current one), forced.
    void StartSelected();
    bool Running() const;
    // The pop-up entry, for the library grid's actions.
    QAction* PopupAction() const { return popup_; }
    analysis::AnalysisJob& Job() { return *job_; }

  private:
    void Start(bool force, const std::vector<int>& rows);
    void Finished(const analysis::AnalysisSummary& s);

    LibraryDatabase& library_;
    SettingsModel& settings_;
    std::unique_ptr<analysis::AnalysisJob> job_;
    QLabel* label_ = nullptr;
    QAction* popup_ = nullptr;
};

}  // namespace zv
