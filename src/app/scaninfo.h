// The scan-progress window: shows the file being scanned and how far the scan is. It only
// displays; the scan drives it. UI thread only.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>

class TScanInfo : public QDialog {
    Q_OBJECT
public:
    explicit TScanInfo(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* FileName;  // shown as is: an "&" in a path is not a mnemonic
    QProgressBar* ProgressBar1;
};
