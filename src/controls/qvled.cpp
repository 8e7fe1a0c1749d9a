/*
 * Paints an indicator lamp and its caption, each in a rectangle computed by ComputeLedLayout from
 * the alignment and size. The lamp picture comes from a shared strip in LedPictures, which the
 * constructor and destructor register and unregister with. paintEvent redraws the lamp and the
 * caption only where the paint region touches their rectangles, so a state change repaints just
 * the lamp.
 */
#include "controls/qvled.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "controls/ledpictures.h"

namespace zv {

TQVLed::TQVLed(QWidget* parent) : QWidget(parent) {
    LedPictures::Enter(this);
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent_);
    resize(97, 17);
    Relayout();
}

TQVLed::~TQVLed() {
    LedPictures::Leave(this);
}

void TQVLed::Relayout() {
    layout_ = ComputeLedLayout(alignment_, width(), height());
    layoutSize_ = size();
}

const LedLayout& TQVLed::Layout() const {
    // Refreshing the mutable cache here keeps LampRect and CaptionRect right even when called from
    // const code.
    if (layoutSize_ != size()) {
        layout_ = ComputeLedLayout(alignment_, width(), height());
        layoutSize_ = size();
    }
    return layout_;
}

void TQVLed::SetAlignment(TCaptionAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    update();
    Relayout();
}

void TQVLed::SetCaption(const QString& c) {
    if (c == caption_) return;
    caption_ = c;
    update();
}

void TQVLed::SetTransparent(bool t) {
    if (t == transparent_) return;
    transparent_ = t;
    setAttribute(Qt::WA_OpaquePaintEvent, !t);
    update();
}

bool TQVLed::ChangeState() {
    SetState(!lit_);
    return lit_;
}

void TQVLed::SetState(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    RedrawLamp();
}

void TQVLed::RedrawLamp() {
    // At once, and only the lamp; a hidden indicator draws the new state when it is shown.
    if (isVisible())
        repaint(Layout().lamp);
    else
        update(Layout().lamp);
}

QColor TQVLed::ParentColor() const {
    if (const QWidget* p = parentWidget()) return p->palette().color(p->backgroundRole());
    return palette().color(QPalette::Window);
}

void TQVLed::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // Transparent mode skips this fill and leaves what lies beneath the widget.
    if (!transparent_) p.fillRect(e->rect(), ParentColor());
    if (e->region().intersects(Layout().lamp)) PaintLED(p);
    if (e->region().intersects(Layout().caption)) PaintCaption(p);
}

void TQVLed::PaintLED(QPainter& p) {
    ++lampPaints_;
    const QImage& pics = LedPictures::For(devicePixelRatioF());
    // The lamp area is cleared even when transparent, so the previous lamp does not show through
    // the new picture.
    p.fillRect(Layout().lamp, ParentColor());
    // No picture for this ratio: the lamp stays a plain patch.
    if (pics.isNull()) return;
    const qreal d = pics.devicePixelRatio();
    // The strip holds the unlit lamp and then the lit one, each 12 x 13 logical pixels, scaled by
    // the strip's own ratio. At ratio 2 the lit lamp is device pixels 24..48 across and 0..26
    // down.
    const QRectF source((lit_ ? 12 : 0) * d, 0, 12 * d, 13 * d);
    p.drawImage(QRectF(Layout().lamp), pics, source);
}

void TQVLed::PaintCaption(QPainter& p) {
    ++captionPaints_;
    if (caption_.isEmpty()) return;
    p.setFont(font());
    if (isEnabled()) {
        p.setPen(palette().color(QPalette::Active, QPalette::WindowText));
        p.drawText(Layout().caption, Layout().textFlags, caption_);
    } else {
        // Engraved: first offset by (1, 1) in the highlight colour, then in place in the shadow colour.
        p.setPen(palette().color(QPalette::Active, QPalette::Light));
        p.drawText(Layout().caption.translated(1, 1), Layout().textFlags, caption_);
        p.setPen(palette().color(QPalette::Active, QPalette::Dark));
        p.drawText(Layout().caption, Layout().textFlags, caption_);
    }
}

void TQVLed::resizeEvent(QResizeEvent*) {
    Relayout();
}
void TQVLed::moveEvent(QMoveEvent*) {
    Relayout();
}

// Each of these changes the colours, font, enabled look or parent background that the fill and
// caption use, so the whole control is repainted.
void TQVLed::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ParentChange ||
        e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(e);
}

void TQVLed::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick(this);
}

}  // namespace zv
