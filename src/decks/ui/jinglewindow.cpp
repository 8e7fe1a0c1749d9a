/*
 * A dialog that mirrors one JingleCore and passes its buttons, gain slider, slider double-click
 * and Escape on to that core. It hooks the core's OnViewChanged and OnClose callbacks, redrawing
 * on the first and detaching on the second. Once detached, core_ is null and every handler does
 * nothing. A list window then hides and deletes itself later, while any other window ends its
 * modal loop with Accepted. A file-wide counter tracks how many windows exist.
 */
#include "decks/ui/jinglewindow.h"

#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "decks/jinglecore.h"

namespace {
// Incremented by each constructor and decremented by each destructor, so it counts the windows
// built and not yet destroyed.
int liveWindows = 0;
}

int TJingleWindow::LiveCount() {
    return liveWindows;
}

TJingleWindow::TJingleWindow(zv::JingleCore& core, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      core_(&core) {
    ++liveWindows;
    setObjectName(QString::fromStdString(core.Name()));
    setWindowTitle(QStringLiteral("Jingle window"));
    JingleName = new QLabel(this);
    JingleName->setObjectName(QStringLiteral("JingleName"));
    Time = new QLineEdit(this);
    Time->setObjectName(QStringLiteral("Time"));
    Time->setReadOnly(true);
    Time->setFocusPolicy(Qt::NoFocus);
    Volume = new QSlider(Qt::Vertical, this);
    Volume->setObjectName(QStringLiteral("Volume"));
    Volume->setRange(0, 100);
    Volume->setToolTip(QStringLiteral("Gain"));
    Volume->installEventFilter(this);
    Fade = new QPushButton(QStringLiteral("Fade"), this);
    Fade->setObjectName(QStringLiteral("Fade"));
    Stop = new QPushButton(QStringLiteral("Stop"), this);
    Stop->setObjectName(QStringLiteral("Stop"));

    auto* scale = new QVBoxLayout;
    scale->addWidget(new QLabel(QStringLiteral("100"), this));
    scale->addStretch();
    scale->addWidget(new QLabel(QStringLiteral("50"), this));
    scale->addStretch();
    scale->addWidget(new QLabel(QStringLiteral("0"), this));
    auto* grid = new QGridLayout(this);
    grid->addWidget(JingleName, 0, 0, 1, 2);
    grid->addWidget(Time, 1, 0, 1, 2);
    grid->addWidget(Fade, 2, 0);
    grid->addWidget(Stop, 3, 0);
    grid->addWidget(Volume, 0, 2, 4, 1);
    grid->addLayout(scale, 0, 3, 4, 1);

    connect(Fade, &QPushButton::clicked, this, [this] {
        if (core_) core_->FadeClick();
    });
    connect(Stop, &QPushButton::clicked, this, [this] {
        if (core_) core_->StopClick();
    });
    connect(Volume, &QSlider::valueChanged, this, [this](int v) {
        // Show sets the slider from the core with showing_ raised, so the resulting valueChanged
        // is not sent back to the core as a gain change.
        if (core_ && !showing_) core_->GainChange(v);
    });
    core.OnViewChanged = [this] { Show(); };
    core.OnClose = [this] { CoreClosed(); };
    Show();
    // A core that has already finished is detached at once instead of waiting for OnClose.
    if (core.Finished()) CoreClosed();
}

TJingleWindow::~TJingleWindow() {
    --liveWindows;
    if (core_) {
        // Clearing both callbacks stops a live core from calling into a window that no longer
        // exists.
        core_->OnViewChanged = nullptr;
        core_->OnClose = nullptr;
    }
}

void TJingleWindow::Show() {
    if (!core_) return;
    const QString title = QString::fromStdString(core_->Title());
    JingleName->setText(title);
    Time->setText(QString::fromStdString(core_->TimeText()));
    showing_ = true;
    Volume->setValue(core_->Volume());
    showing_ = false;
}

void TJingleWindow::CoreClosed() {
    if (!core_) return;
    core_->OnViewChanged = nullptr;
    core_->OnClose = nullptr;
    // ListWindow is read while core_ is still set, because it decides how the window goes away.
    const bool list = core_->ListWindow();
    core_ = nullptr;
    if (list) {
        hide();
        // deleteLater rather than delete, because CoreClosed runs inside the core's OnClose
        // callback.
        deleteLater();
    } else {
        done(QDialog::Accepted);
    }
}

void TJingleWindow::reject() {
    if (core_)
        core_->StopClick();
    else
        QDialog::reject();
}

bool TJingleWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Volume && event->type() == QEvent::MouseButtonDblClick) {
        if (core_) core_->VolumeDblClick();
        // The double-click is consumed so the slider does not act on it too.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
