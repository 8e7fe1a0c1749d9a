/*
 * Builds a modal progress window for a long scan that runs on the UI thread. BeginProgress resets
 * and shows it, ShowProgress and KeepAlive update it and pump events at most once every
 * repaintInterval_, and EndProgress hides it. The Cancel button, Escape and the close box only set
 * cancelRequested_ and leave the window open. BeginProgress clears that flag.
 */
#include "app/scaninfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

TScanInfo::TScanInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ScanInfo"));
    setWindowTitle(QStringLiteral("Scanning"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Busy with scanning:"), this);
    FileName = new QLabel(this);
    FileName->setTextFormat(Qt::PlainText);
    FileName->setFixedWidth(400);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    Counts = new QLabel(this);
    Counts->setTextFormat(Qt::PlainText);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Without auto-default, Enter does not press Cancel.
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
    layout->addWidget(Label1);
    layout->addWidget(FileName);
    layout->addWidget(ProgressBar1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Counts, 1);
    bottom->addWidget(CancelBtn);
    layout->addLayout(bottom);
}

void TScanInfo::BeginProgress(const QString& heading, const QString& fileLine, int maximum) {
    cancelRequested_ = false;
    repaints_ = 0;
    Label1->setText(heading);
    FileName->setText(fileLine);
    // A negative maximum becomes 0, and a 0..0 range makes the bar show a busy indicator.
    ProgressBar1->setRange(0, qMax(0, maximum));
    ProgressBar1->setValue(0);
    Counts->clear();
    if (!isVisible()) show();
    raise();
    repaint();
    ++repaints_;
    QApplication::processEvents();
    // The timer starts last, so the first throttle interval counts from the end of this setup.
    sinceRepaint_.start();
}

void TScanInfo::ShowProgress(int position, const QString& fileLine, int done, int toDo) {
    ProgressBar1->setValue(qBound(ProgressBar1->minimum(), position, ProgressBar1->maximum()));
    FileName->setText(fileLine);
    Counts->setText(QStringLiteral("%1 done, %2 to do").arg(done).arg(toDo));
    // Before any BeginProgress the timer is invalid, and the events are pumped at once.
    if (!sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= repaintInterval_) Pump();
}

// The same throttle as ShowProgress, for stretches that have no new position to show.
void TScanInfo::KeepAlive() {
    if (!sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= repaintInterval_) Pump();
}

void TScanInfo::Pump() {
    // Paints what changed and takes a click on Cancel or Escape; input to every other window is
    // blocked while this one is modal.
    QApplication::processEvents();
    ++repaints_;
    sinceRepaint_.restart();
}

void TScanInfo::ShowAgain() {
    show();
    raise();
    Pump();
}

void TScanInfo::EndProgress() {
    hide();
}

// Escape calls reject, which here only raises the flag and keeps the window open.
void TScanInfo::reject() {
    cancelRequested_ = true;
}

void TScanInfo::closeEvent(QCloseEvent* event) {
    cancelRequested_ = true;
    // Ignoring the event keeps the window open until EndProgress hides it.
    event->ignore();
}
