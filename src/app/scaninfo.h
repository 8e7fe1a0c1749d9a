// The scan-progress window: shows the file being scanned, the bar and how many files are done and
// still to do. The scan drives it (ScanProgressDisplay); the operator can only stop the scan, with
// the Cancel button or Escape. While it shows, it is application-modal, and it repaints and takes
// the Cancel click whenever the scan reports progress, at most every 50 ms. UI thread only.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "library/ui/scanprogressdisplay.h"

class TScanInfo : public QDialog, public ScanProgressDisplay {
    Q_OBJECT
  public:
    explicit TScanInfo(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* FileName;  // shown as is: an "&" in a path is not a mnemonic
    QProgressBar* ProgressBar1;
    QLabel* Counts;  // "12 done, 1988 to do"
    QPushButton* CancelBtn;

    void BeginProgress(const QString& heading, const QString& fileLine, int maximum) override;
    void ShowProgress(int position, const QString& fileLine, int done, int toDo) override;
    void KeepAlive() override;
    bool CancelRequested() const override { return cancelRequested_; }
    void ShowAgain() override;
    void EndProgress() override;

    // How often the window was brought up to date on screen since BeginProgress.
    int Repaints() const { return repaints_; }
    // The pause between two repaints in milliseconds (50 by default).
    void SetRepaintInterval(int ms) { repaintInterval_ = ms; }

  protected:
    // Escape and the close button stop the scan; they do not close the window.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Pump();

    QElapsedTimer sinceRepaint_;
    int repaintInterval_ = 50;
    int repaints_ = 0;
    bool cancelRequested_ = false;
};
