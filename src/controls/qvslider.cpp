/*
 * Draws a slider from a ruler picture and a thumb picture, and maps the thumb's position to an
 * integer value through SliderMapping. The pictures are the user's, or built-in ones drawn for the
 * pixel ratio, cached until the ratio, orientation or a picture changes. SetValue clamps, then
 * repaints the old and new thumb areas. A left-button drag on the thumb keeps the grab point under
 * the mouse, snaps to value pixels, and reports OnChange on each change and OnChanged on release.
 */
#include "controls/qvslider.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "controls/controlpictures.h"

namespace zv {

TQVSlider::TQVSlider(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);  // TabStop
    setMouseTracking(true);           // the hand cursor over the thumb
    resize(204, 24);
}

void TQVSlider::EnsurePictures() const {
    const qreal dpr = devicePixelRatioF();
    // Rebuilt only when the ratio differs from the cached one. Invalidate sets this to 0, which no
    // real ratio equals, to force a rebuild.
    if (picturesDpr_ == dpr) return;
    const bool vertical = orientation_ == soVertical;
    thumb_ = userThumb_.isNull() ? DrawDefaultThumb(vertical, dpr) : userThumb_;
    ruler_ = userRuler_.isNull() ? DrawDefaultRuler(vertical, dpr) : userRuler_;
    // A ruler without alpha gets a copy with its transparent colour cut out, drawn when the slider
    // is transparent.
    if (ruler_.hasAlphaChannel()) {
        rulerMasked_ = ruler_;
    } else {
        rulerMasked_ = WithColorTransparent(ruler_, TransparentColorOf(ruler_));
        rulerMasked_.setDevicePixelRatio(ruler_.devicePixelRatio());
    }
    picturesDpr_ = dpr;
}

void TQVSlider::Invalidate() {
    picturesDpr_ = 0;
    update();
}

QSize TQVSlider::ThumbSize() const {
    EnsurePictures();
    return thumb_.deviceIndependentSize().toSize();
}

QSize TQVSlider::RulerSize() const {
    EnsurePictures();
    return ruler_.deviceIndependentSize().toSize();
}

SliderMapping TQVSlider::Mapping() const {
    const QSize t = ThumbSize(), r = RulerSize();
    SliderMapping m = mapping_;
    m.vertical = orientation_ == soVertical;
    // For example, a 204-pixel ruler and a 40-pixel thumb leave 164 pixels of travel.
    m.travel = m.vertical ? r.height() - t.height() : r.width() - t.width();
    m.clientLength = height();
    m.thumbLength = t.height();
    return m;
}

QRect TQVSlider::ThumbRect() const {
    const QSize t = ThumbSize(), r = RulerSize();
    const int along = Mapping().ValueToOffset(value_);
    // Across the track: centred on the ruler when it is at least as thick as the thumb, else at
    // the top (left) edge.
    if (orientation_ == soHorizontal) {
        const int y = r.height() >= t.height() ? (r.height() - t.height()) / 2 : 0;
        return QRect(QPoint(along, y), t);
    }
    const int x = r.width() >= t.width() ? (r.width() - t.width()) / 2 : 0;
    return QRect(QPoint(x, along), t);
}

QImage TQVSlider::GetImage(int index) const {
    EnsurePictures();
    return index == 0 ? thumb_ : ruler_;
}

void TQVSlider::SetImage(int index, const QImage& img) {
    (index == 0 ? userThumb_ : userRuler_) = img.copy();
    Invalidate();
}

bool TQVSlider::ImageIsSet(int index) const {
    return !(index == 0 ? userThumb_ : userRuler_).isNull();
}

void TQVSlider::SetOrientation(TSliderOrientation o) {
    if (o == orientation_) return;
    orientation_ = o;
    Invalidate();
}

void TQVSlider::SetRange(int minimum, int maximum) {
    // An empty or inverted range is ignored, keeping minValue < maxValue.
    if (minimum >= maximum) return;
    mapping_.minValue = minimum;
    mapping_.maxValue = maximum;
    update();
    SetValue(value_);
}

void TQVSlider::SetMinValue(int v) {
    if (v != mapping_.minValue) SetRange(v, mapping_.maxValue);
}

void TQVSlider::SetMaxValue(int v) {
    if (v != mapping_.maxValue) SetRange(mapping_.minValue, v);
}

void TQVSlider::SetValue(int v) {
    v = std::clamp(v, mapping_.minValue, mapping_.maxValue);
    const int previous = value_;
    // Only the thumb's old and new rectangles are repainted, and nothing when both values map to
    // the same pixel.
    const QRect before = ThumbRect();
    value_ = v;
    const QRect after = ThumbRect();
    if (before != after) {
        update(before);
        update(after);
    }
    // OnChange fires when the value changes even if the thumb stays on the same pixel, and not
    // when clamping leaves the value as it was.
    if (value_ != previous && OnChange) OnChange(this);
}

void TQVSlider::SetTransparent(bool t) {
    if (t == transparent_) return;
    transparent_ = t;
    update();
}

QColor TQVSlider::Color() const {
    return color_ ? *color_ : palette().color(backgroundRole());
}

void TQVSlider::SetColor(const QColor& c) {
    color_ = c;
    update();
}

void TQVSlider::SetReadOnly(bool r) {
    readOnly_ = r;
    if (r && dragging_) {
        dragging_ = false;
        update();
    }
}

void TQVSlider::paintEvent(QPaintEvent* e) {
    EnsurePictures();
    QPainter p(this);
    p.fillRect(e->rect(), Color());
    p.drawImage(QPointF(0, 0), transparent_ ? rulerMasked_ : ruler_);
    p.drawImage(ThumbRect().topLeft(), thumb_);
}

void TQVSlider::resizeEvent(QResizeEvent*) {
    update();
}

bool TQVSlider::OnThumb(QPoint pt) const {
    const QRect t = ThumbRect();
    // Edges included.
    return pt.x() >= t.left() && pt.x() <= t.left() + t.width() && pt.y() >= t.top() &&
           pt.y() <= t.top() + t.height();
}

void TQVSlider::UpdateCursor(QPoint pt) {
    if (OnThumb(pt))
        setCursor(SliderHandCursor());
    else
        unsetCursor();
}

void TQVSlider::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    setFocus(Qt::MouseFocusReason);
    const QPoint pt = e->position().toPoint();
    // A read-only slider still takes focus but never starts a drag.
    if (OnThumb(pt) && !readOnly_) {
        dragging_ = true;
        // This is the press point's distance from the thumb's leading edge. For example, pressing
        // 5 pixels into a thumb at offset 30 gives 5, and a later move to 60 asks for offset 55.
        grab_ = Along(pt) - Along(ThumbRect().topLeft());
        update(ThumbRect());
    }
}

void TQVSlider::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    UpdateCursor(pt);
    if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return;
    const SliderMapping m = Mapping();
    // Snapping and converting back moves the thumb in value steps. SetValue then clamps the value
    // and raises OnChange.
    const int snapped = m.SnapOffset(Along(pt) - grab_);
    SetValue(m.OffsetToValue(snapped));
}

void TQVSlider::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(e);
    dragging_ = false;
    update();
    if (!readOnly_ && OnChanged) OnChanged(this);
}

void TQVSlider::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double click does not start a drag.
    if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
}

}  // namespace zv
