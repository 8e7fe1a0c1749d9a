/*
 * Paints a glyph chosen by the on/off state inside a one-pixel bevel and an optional black frame,
 * and turns left-button presses into press, repeat, release and click callbacks. LeftDown lowers
 * the button, fires OnMousePress at once and starts the repeat timer, whose ticks call RepeatStep.
 * Release raises the button, stops the timer through StopTracking and restores the press interval
 * saved at the press. The timer can be replaced, and each timer put in gets a tick callback bound
 * to this button.
 */
#include "controls/qvbutton.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "controls/controlpictures.h"
#include "controls/repeatschedule.h"

namespace zv {

TQVButton::TQVButton(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);  // a click focuses it on release (see mouseReleaseEvent)
    setCursor(Qt::PointingHandCursor);
    SetRepeatTimer(std::make_unique<QtRepeatTimer>());
    resize(38, 17);
}

TQVButton::~TQVButton() = default;

void TQVButton::SetRepeatTimer(std::unique_ptr<RepeatTimer> timer) {
    // The old timer is stopped before it is dropped and the running flag is reset, so the next
    // press starts the new timer from scratch.
    if (timer_) timer_->Stop();
    timer_ = std::move(timer);
    timerRunning_ = false;
    if (timer_) timer_->OnTick = [this] { RepeatStep(); };
}

void TQVButton::SetSwitchGlyph(int index, const QImage& glyph) {
    (index == 0 ? glyphOff_ : glyphOn_) = glyph.copy();
    update();
}

void TQVButton::SetBtnState(bool on) {
    if (on == buttonOn_) return;
    buttonOn_ = on;
    // SetBtnState and SetBtnStyle repaint at once, while the other setters only schedule an
    // update.
    repaint();
}

void TQVButton::SetBtnStyle(TQVButtonStyle s) {
    if (s == style_) return;
    style_ = s;
    repaint();
}

void TQVButton::SetShowFocus(bool s) {
    if (s == showFocus_) return;
    showFocus_ = s;
    update();
}

void TQVButton::SetTransparent(bool t) {
    if (t == transparent_) return;
    transparent_ = t;
    update();
}

void TQVButton::SetBorderStyle(TBorderStyle b) {
    if (b == border_) return;
    border_ = b;
    update();
}

void TQVButton::SetTabStop(bool t) {
    tabStop_ = t;
    setFocusPolicy(t ? Qt::TabFocus : Qt::NoFocus);
    update();
}

QColor TQVButton::Color() const {
    return color_ ? *color_ : palette().color(QPalette::Button);
}

void TQVButton::SetColor(const QColor& c) {
    color_ = c;
    update();
}

QRect TQVButton::ClientRect() const {
    // With bsSingle, drawing starts one pixel in, inside the frame that paintEvent fills.
    return border_ == bsSingle ? rect().adjusted(1, 1, -1, -1) : rect();
}

void TQVButton::paintEvent(QPaintEvent*) {
    ++paints_;
    QPainter p(this);
    const QColor back = Color();
    p.fillRect(rect(), back);
    if (border_ == bsSingle) {
        const QColor frame(0, 0, 0);  // the window frame
        p.fillRect(QRect(0, 0, width(), 1), frame);
        p.fillRect(QRect(0, height() - 1, width(), 1), frame);
        p.fillRect(QRect(0, 0, 1, height()), frame);
        p.fillRect(QRect(width() - 1, 0, 1, height()), frame);
    }
    // Everything painted after this is relative to the client area's top-left corner.
    p.translate(ClientRect().topLeft());

    const QImage& g = buttonOn_ ? glyphOn_ : glyphOff_;
    // A ratio-2 glyph of 48 x 26 pixels lays out as 24 x 13. A null glyph gives 0 x 0, so only a 2
    // x 2 bevel is drawn.
    const QSize gs = g.isNull() ? QSize(0, 0) : g.deviceIndependentSize().toSize();
    const int w = gs.width(), h = gs.height();
    const bool raised = style_ == bsRaised;
    // A lowered glyph shifts one pixel further down and right, and the bevel's top-left edges turn
    // to shadow, so the button reads as pressed in.
    const int offset = raised ? 1 : 2;
    const QColor topLeft = raised ? light_ : shadow_;
    if (!g.isNull()) {
        if (transparent_) {
            // The glyph's transparent colour (its bottom-left pixel) shows the button's colour.
            QImage canvas = MakeCanvas(gs, g.devicePixelRatio());
            canvas.fill(back);
            QPainter c(&canvas);
            c.drawImage(
                QPointF(0, 0), g.hasAlphaChannel() ? g : [&] {
                    QImage keyed = WithColorTransparent(g, TransparentColorOf(g));
                    keyed.setDevicePixelRatio(g.devicePixelRatio());
                    return keyed;
                }());
            c.end();
            p.drawImage(QPointF(offset, offset), canvas);
        } else {
            p.drawImage(QPointF(offset, offset), g);
        }
    }
    // The bevel around (0, 0, w + 1, h + 1): light from the bottom-left corner up to the top-left
    // and across to the top-right; shadow from the top-right down and across to the bottom-left.
    p.fillRect(QRect(0, 1, 1, h + 1), topLeft);
    // For a 24 x 13 glyph the bevel is 26 x 15: columns 0..25 and rows 0..14. A raised glyph fills
    // columns 1..24 and rows 1..13.
    p.fillRect(QRect(0, 0, w + 1, 1), topLeft);
    p.fillRect(QRect(w + 1, 0, 1, h + 1), shadow_);
    p.fillRect(QRect(1, h + 1, w + 1, 1), shadow_);

    // The focus frame needs focus, ShowFocus and TabStop all at once, and it covers the bevel's
    // rectangle.
    if (hasFocus() && showFocus_ && tabStop_) {
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = QRect(0, 0, w + 1, h + 1);
        opt.backgroundColor = back;
        // Shown however the focus came (styles otherwise draw it only after keyboard navigation).
        opt.state |= QStyle::State_KeyboardFocusChange;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
    }
}

void TQVButton::RepeatStep() {
    // Without an OnMousePress handler nothing repeats, because the timer is never started.
    if (!OnMousePress) return;
    OnMousePress(this);
    if (!timer_) return;
    // The first call, from LeftDown, starts the timer at the press interval. Later ticks shorten
    // the interval through NextPressInterval only when the interval saved at the press is 400, so
    // any other PressInterval repeats at a fixed rate.
    if (!timerRunning_) {
        timer_->Start(pressInterval_);
        timerRunning_ = true;
    } else if (savedInterval_ == 400) {
        pressInterval_ = NextPressInterval(savedInterval_, pressInterval_);
        timer_->Start(pressInterval_);
    }
}

void TQVButton::LeftDown(QMouseEvent* e) {
    // The interval is saved so that StopTracking can undo the acceleration.
    savedInterval_ = pressInterval_;
    // style_ is set directly rather than through SetBtnStyle, so only one repaint follows the
    // first OnMousePress.
    style_ = bsLowered;
    tracking_ = true;
    RepeatStep();
    repaint();
    if (OnMouseDown) OnMouseDown(this, e);
}

void TQVButton::StopTracking() {
    tracking_ = false;
    if (timer_) timer_->Stop();
    timerRunning_ = false;
    // Restoring the interval makes each press start at the same rate, however far the last one
    // accelerated.
    pressInterval_ = savedInterval_;
}

void TQVButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    LeftDown(e);
}

void TQVButton::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click presses the button like any other.
    if (e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
    LeftDown(e);
    if (OnDblClick) OnDblClick(this);
}

void TQVButton::mouseReleaseEvent(QMouseEvent* e) {
    // A release that was not preceded by a left press on this button goes to the base class.
    if (e->button() != Qt::LeftButton || !tracking_) return QWidget::mouseReleaseEvent(e);
    // Only a button that is a tab stop, enabled and visible takes focus.
    if (tabStop_ && isEnabled() && isVisible()) setFocus(Qt::MouseFocusReason);
    style_ = bsRaised;
    StopTracking();
    repaint();
    if (OnMouseUp) OnMouseUp(this, e);
    // OnClick fires only when the release is inside the button. Dragging off and letting go
    // cancels the click, though OnMouseUp still fires.
    if (rect().contains(e->position().toPoint()) && OnClick) OnClick(this);
}

void TQVButton::focusInEvent(QFocusEvent* e) {
    // Schedules a paint so the focus frame appears or disappears.
    if (showFocus_) update();
    QWidget::focusInEvent(e);
}

void TQVButton::focusOutEvent(QFocusEvent* e) {
    if (showFocus_) update();
    QWidget::focusOutEvent(e);
}

}  // namespace zv
