/*
 * A tool window that stays on top and shows a crossfader. It has a 0..100 slider, a "Crossfade
 * automatic" lamp and two deck labels. It mirrors the fader core given to SetCore: a listener
 * registered on the core calls Refresh whenever the core changes, and Refresh copies the value and
 * lamp state into the controls. The operator's slider moves, double clicks and lamp clicks are
 * forwarded to the core. Show and close events reach the core only when its shown state differs.
 */
#include "app/xfader.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>

#include "controls/qvled.h"
#include "controls/qvslider.h"
#include "decks/xfadercore.h"

TXFader::TXFader(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("XFader"));
    setWindowTitle(QStringLiteral("X-Fader"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    LeftPlayer = new QLabel(QStringLiteral("Left"), this);
    LeftPlayer->setObjectName(QStringLiteral("LeftPlayer"));
    RightPlayer = new QLabel(QStringLiteral("Right"), this);
    RightPlayer->setObjectName(QStringLiteral("RightPlayer"));
    RightPlayer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FadeSlide = new zv::TQVSlider(this);
    FadeSlide->setObjectName(QStringLiteral("FadeSlide"));
    FadeSlide->SetRange(0, 100);
    FadeSlide->SetValue(50);
    AutoCross = new zv::TQVLed(this);
    AutoCross->setObjectName(QStringLiteral("AutoCross"));
    AutoCross->SetCaption(QStringLiteral("Crossfade automatic"));
    // The lamp stays disabled until Refresh reads AutoCrossEnabled() from a core.
    AutoCross->setEnabled(false);
    layout->addWidget(LeftPlayer, 0, 0);
    layout->addWidget(RightPlayer, 0, 2);
    layout->addWidget(FadeSlide, 1, 0, 1, 3);
    layout->addWidget(AutoCross, 2, 0, 1, 3, Qt::AlignHCenter);
    FadeSlide->OnChange = [this](QWidget*) { FadeSlideChange(); };
    FadeSlide->OnDblClick = [this](QWidget*) { FadeSlideDblClick(); };
    AutoCross->OnClick = [this](QWidget*) { AutoCrossClick(); };
    resize(300, 90);
}

TXFader::~TXFader() {
    // Removes the listener, so the core never calls Refresh on a destroyed window.
    SetCore(nullptr);
}

void TXFader::SetCore(zv::XFaderCore* core) {
    if (core_) core_->RemoveListener(listener_);
    core_ = core;
    // The listener id is 0 when there is no core; Refresh then takes the new core's state at once.
    listener_ = core_ ? core_->AddListener([this] { Refresh(); }) : 0;
    Refresh();
}

void TXFader::Refresh() {
    if (!core_) return;
    refreshing_ = true;
    FadeSlide->SetValue(core_->Value());
    AutoCross->setEnabled(core_->AutoCrossEnabled());
    AutoCross->SetLit(core_->AutoCross());
    refreshing_ = false;
}

void TXFader::FormShow() {
    // The Shown() check keeps a second show from calling the core again.
    if (core_ && !core_->Shown()) core_->FormShow();
}

void TXFader::FormClose() {
    if (core_ && core_->Shown()) core_->FormClose();
}

void TXFader::FadeSlideChange() {
    // The fader follows the core when the core moves it (the automatic crossfade); only the
    // operator's moves go back.
    if (refreshing_ || !core_) return;
    core_->SetValue(FadeSlide->Value());
}

void TXFader::FadeSlideDblClick() {
    if (core_) core_->FadeSlideDblClick();
}

void TXFader::AutoCrossClick() {
    // Clicks are dropped while the core reports the automatic crossfade unavailable, whatever
    // state the lamp is in.
    if (core_ && core_->AutoCrossEnabled()) core_->AutoCrossClick();
}

void TXFader::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events from the window system are not forwarded; only show() called by the
    // program is.
    if (!event->spontaneous()) FormShow();
}

void TXFader::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A close that some handler ignored leaves the core's shown state as it was.
    if (event->isAccepted()) FormClose();
}
