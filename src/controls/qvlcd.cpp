/*
 * Draws a seven-segment display from a cached picture. paintEvent keeps the last finished image at
 * device resolution. It redraws that image whole after a setting, colour or size change; otherwise
 * it paints over it only the positions whose padded character differs from the last painted value.
 * Setters mark a full repaint and schedule an update, while SetValue only schedules one. DrawDigit
 * colours each of the seven segments by the shade LcdGeometry gives it.
 */
#include "controls/qvlcd.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <charconv>

namespace zv {

TQVLCD::TQVLCD(QWidget* parent) : QWidget(parent) {
    // Opaque: the control paints its whole client area itself and ignores background erasing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(35, 22);
}

void TQVLCD::Relayout() {
    // Geometry changes move every segment: the finished image no longer fits, so draw it whole.
    fullRepaint_ = true;
    update();
}

void TQVLCD::FullRepaint() {
    fullRepaint_ = true;
    update();
}

void TQVLCD::SetDigitNum(int n) {
    // Counts below 1 are ignored, so there is always at least one position to draw.
    if (n == digitNum_ || n < 1) return;
    digitNum_ = n;
    Relayout();
}
void TQVLCD::SetDigitSpacing(int v) {
    if (v == digitSpacing_) return;
    digitSpacing_ = v;
    Relayout();
}
void TQVLCD::SetGapX(int v) {
    if (v == gapX_) return;
    gapX_ = v;
    Relayout();
}
void TQVLCD::SetGapY(int v) {
    if (v == gapY_) return;
    gapY_ = v;
    Relayout();
}
void TQVLCD::SetSegmentWidth(int v) {
    if (v == segmentWidth_) return;
    segmentWidth_ = v;
    Relayout();
}
void TQVLCD::SetOnColor(const QColor& c) {
    if (c == onColor_) return;
    onColor_ = c;
    FullRepaint();
}
void TQVLCD::SetOffColor(const QColor& c) {
    if (c == offColor_) return;
    offColor_ = c;
    FullRepaint();
}
void TQVLCD::SetColor(const QColor& c) {
    if (c == color_) return;
    color_ = c;
    FullRepaint();
}

void TQVLCD::SetValue(const QString& text) {
    const std::string t = text.toStdString();
    // The compare uses the raw text, before filtering. A text that filters to the stored value
    // still passes and just schedules an update, which paintEvent answers by copying the cached
    // image.
    if (t == value_) return;
    value_ = LcdGeometry::Filter(t);
    update();
}

int TQVLCD::GetIntValue() const {
    const char* b = value_.data();
    const char* e = b + value_.size();
    int n = 0;
    auto [ptr, ec] = std::from_chars(b, e, n);
    // Anything but one whole integer gives 0: an empty value, trailing text such as "12 " (ptr
    // stops before the end), or a number outside int range (from_chars reports an error). "-5"
    // gives -5.
    if (ec != std::errc() || ptr != e || b == e) return 0;
    return n;
}

void TQVLCD::SetIntValue(int n) {
    SetValue(QString::number(n));
}

LcdGeometry TQVLCD::Geometry() const {
    LcdParams p;
    p.width = width();
    p.height = height();
    p.digitNum = digitNum_;
    p.digitSpacing = digitSpacing_;
    p.gapX = gapX_;
    p.gapY = gapY_;
    p.segmentWidth = segmentWidth_;
    return LcdGeometry(p);
}

void TQVLCD::DrawDigit(QPainter& p, const LcdGeometry& g, int i, char c) {
    for (int s = 1; s <= 7; ++s) {
        QColor col;
        // Shade of segment s of position i (1-based) when it shows c.
        switch (LcdGeometry::ShadeOf(digitNum_, i, s, c)) {
            case LcdGeometry::Shade::On:
                col = onColor_;
                break;
            case LcdGeometry::Shade::Off:
                col = offColor_;
                break;
            case LcdGeometry::Shade::Background:
                col = color_;
                break;
        }
        // Pixel runs in logical coordinates: at a ratio of 2 each pixel is an exact 2 x 2 block.
        for (const QRect& run : PolygonPixels(g.Segment(i, s))) p.fillRect(run, col);
    }
    ++digitsDrawn_;
}

void TQVLCD::DrawValue(QPainter& p, const std::string& oldPadded, const std::string& newPadded, bool all) {
    const LcdGeometry g = Geometry();
    p.setRenderHint(QPainter::Antialiasing, false);
    // A full redraw first paints the old value in every position, then the loop below overdraws
    // the changed ones. An incremental redraw runs only that loop, relying on finished_ already
    // showing oldPadded.
    if (all)
        for (int i = 0; i < digitNum_; ++i) DrawDigit(p, g, i + 1, oldPadded[i]);
    for (int i = 0; i < digitNum_; ++i)
        if (newPadded[i] != oldPadded[i]) DrawDigit(p, g, i + 1, newPadded[i]);
}

void TQVLCD::paintEvent(QPaintEvent*) {
    // A paint event arriving while the control is painting is dropped.
    if (painting_) return;
    QPainter screen(this);
    const qreal dpr = devicePixelRatioF();
    const QSize devSize(qRound(width() * dpr), qRound(height() * dpr));
    const bool fits =
        !finished_.isNull() && finished_.size() == devSize && finished_.devicePixelRatio() == dpr;
    // Nothing changed and the cached image matches the current device size and ratio: just copy it
    // out.
    if (value_ == lastPainted_ && !fullRepaint_ && fits) {
        screen.drawImage(QPointF(0, 0), finished_);
        return;
    }
    painting_ = true;
    const std::string oldPadded = LcdGeometry::Pad(lastPainted_, digitNum_);
    const std::string newPadded = LcdGeometry::Pad(value_, digitNum_);
    // A new size or ratio is a full repaint too: the old finished image no longer fits.
    const bool full = fullRepaint_ || !fits;
    if (full) {
        // The work image is reallocated only on a size change. After the swap below it holds the
        // previous finished image, so a later full repaint at the same size reuses its memory.
        if (work_.size() != devSize) work_ = QImage(devSize, QImage::Format_RGB32);
        if (work_.isNull()) {
            // No memory for the image: draw straight onto the screen.
            screen.fillRect(rect(), color_);
            DrawValue(screen, oldPadded, newPadded, true);
        } else {
            work_.setDevicePixelRatio(dpr);
            work_.fill(color_);
            {
                QPainter p(&work_);
                DrawValue(p, oldPadded, newPadded, true);
            }
            // Swapping keeps both buffers, so finished_ always holds the complete picture that
            // later incremental paints draw over.
            std::swap(work_, finished_);
            screen.drawImage(QPointF(0, 0), finished_);
        }
    } else {
        {
            QPainter p(&finished_);
            DrawValue(p, oldPadded, newPadded, false);
        }
        screen.drawImage(QPointF(0, 0), finished_);
    }
    fullRepaint_ = false;
    lastPainted_ = value_;
    painting_ = false;
}

void TQVLCD::resizeEvent(QResizeEvent*) {
    fullRepaint_ = true;
}

void TQVLCD::mouseReleaseEvent(QMouseEvent* e) {
    // A click counts only when the left button is released inside the control, so releasing after
    // dragging off it does nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick(this);
}

}  // namespace zv
