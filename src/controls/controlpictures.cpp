/*
 * Draws the controls' built-in pictures with QPainter on transparent canvases from MakeCanvas. The
 * canvas's device-pixel ratio lets every drawing use logical coordinates while the image holds
 * ratio-scaled pixels. Lamps and the hand are antialiased, while thumb, ruler and glyphs are
 * filled rectangles on whole logical pixels. Vertical thumb and ruler are the horizontal drawings
 * turned by Upright.
 */
#include "controls/controlpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>

namespace zv {

// Physical size is the logical size times the ratio, rounded: 24 x 13 at 1.5 gives 36 x 20, as
// 19.5 rounds up. The fill is needed because a new QImage's pixels are not initialised.
QImage MakeCanvas(QSize logical, qreal dpr) {
    QImage img(QSize(qRound(logical.width() * dpr), qRound(logical.height() * dpr)),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    return img;
}

static void DrawLamp(QPainter& p, qreal ox, bool lit) {
    // A 12 x 13 cell; the lamp is a circle of diameter 11 centred in it.
    const QRectF outer(ox + 0.5, 1.0, 11.0, 11.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 128, 128));  // grey rim, upper left
    p.drawEllipse(outer);
    p.setBrush(QColor(255, 255, 255));  // white rim, lower right
    // Paints a chord over half of the grey disc so the rim shows two tones; the inner disc drawn
    // next, inset 1.5 on every side, covers all but a ring of that width.
    p.drawChord(outer, -45 * 16, -180 * 16 + 0);
    p.setBrush(lit ? QColor(0, 200, 0) : QColor(200, 0, 0));
    p.drawEllipse(outer.adjusted(1.5, 1.5, -1.5, -1.5));
    p.setBrush(lit ? QColor(170, 255, 170) : QColor(255, 170, 170));  // glint
    p.drawEllipse(QRectF(ox + 3.5, 4.0, 2.5, 2.5));
}

QImage DrawLedPictures(qreal dpr) {
    QImage img = MakeCanvas(QSize(24, 13), dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawLamp(p, 0, false);
    DrawLamp(p, 12, true);
    return img;
}

static QImage Upright(const QImage& horizontal, qreal dpr) {
    // A quarter turn swaps width and height; the ratio is set on the result so its logical size is
    // the turned one, 24 x 40 for the thumb.
    QImage turned = horizontal.transformed(QTransform().rotate(-90));
    turned.setDevicePixelRatio(dpr);
    return turned;
}

QImage DrawDefaultThumb(bool vertical, qreal dpr) {
    QImage img = MakeCanvas(QSize(40, 24), dpr);
    {
        QPainter p(&img);
        // A fader cap: dark body, light upper and left edges, a white grip line across the middle.
        p.fillRect(QRect(0, 0, 40, 24), QColor(60, 60, 64));
        p.fillRect(QRect(0, 0, 40, 1), QColor(150, 150, 156));
        p.fillRect(QRect(0, 0, 1, 24), QColor(150, 150, 156));
        p.fillRect(QRect(0, 23, 40, 1), QColor(20, 20, 22));
        p.fillRect(QRect(39, 0, 1, 24), QColor(20, 20, 22));
        p.fillRect(QRect(3, 3, 34, 18), QColor(84, 84, 90));
        p.fillRect(QRect(19, 2, 2, 20), QColor(240, 240, 240));
    }
    return vertical ? Upright(img, dpr) : img;
}

QImage DrawDefaultRuler(bool vertical, qreal dpr) {
    QImage img = MakeCanvas(QSize(204, 24), dpr);
    {
        QPainter p(&img);
        // Tick marks at every 20.5 pixels of travel (thumb centres 20 .. 184), a groove between.
        for (int k = 0; k <= 8; ++k) {
            // Integer division spaces ticks 20 or 21 apart: k = 0..8 gives x 20, 40, 61, 81, 102,
            // 122, 143, 163, 184. k = 0, 4 and 8 get 5-long ticks, the rest 3, drawn down from the
            // top and up from the bottom.
            const int x = 20 + (164 * k) / 8;
            const int len = (k % 4 == 0) ? 5 : 3;
            p.fillRect(QRect(x, 2, 1, len), QColor(160, 160, 160));
            p.fillRect(QRect(x, 22 - len, 1, len), QColor(160, 160, 160));
        }
        p.fillRect(QRect(16, 10, 172, 2), QColor(16, 16, 16));
        p.fillRect(QRect(16, 12, 172, 1), QColor(120, 120, 120));
    }
    return vertical ? Upright(img, dpr) : img;
}

QImage DrawTrueTypeGlyph(qreal dpr) {
    QImage img = MakeCanvas(QSize(12, 12), dpr);
    QPainter p(&img);
    // A grey T behind, a black T in front.
    p.fillRect(QRect(0, 0, 7, 2), QColor(128, 128, 128));
    p.fillRect(QRect(2, 2, 2, 6), QColor(128, 128, 128));
    p.fillRect(QRect(4, 3, 8, 2), QColor(0, 0, 0));
    p.fillRect(QRect(7, 5, 2, 7), QColor(0, 0, 0));
    return img;
}

QImage DrawRasterGlyph(qreal dpr) {
    QImage img = MakeCanvas(QSize(12, 12), dpr);
    QPainter p(&img);
    const QColor ink(160, 0, 0);
    p.fillRect(QRect(5, 1, 2, 2), ink);
    p.fillRect(QRect(4, 3, 1, 3), ink);
    p.fillRect(QRect(7, 3, 1, 3), ink);
    p.fillRect(QRect(3, 6, 6, 2), ink);
    p.fillRect(QRect(2, 8, 2, 3), ink);
    p.fillRect(QRect(8, 8, 2, 3), ink);
    return img;
}

QImage DrawDeviceGlyph(qreal dpr) {
    QImage img = MakeCanvas(QSize(12, 12), dpr);
    QPainter p(&img);
    p.fillRect(QRect(3, 0, 6, 4), QColor(255, 255, 255));  // paper
    p.fillRect(QRect(0, 4, 12, 5), QColor(96, 96, 96));    // body
    p.fillRect(QRect(3, 9, 6, 3), QColor(255, 255, 255));  // printed sheet
    p.fillRect(QRect(9, 5, 2, 1), QColor(0, 200, 0));      // lamp
    return img;
}

static QPixmap DrawHand(qreal dpr) {
    QImage img = MakeCanvas(QSize(32, 32), dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath hand;
    hand.setFillRule(Qt::WindingFill);
    hand.addRoundedRect(QRectF(9.5, 1.5, 4, 14), 2, 2);  // pointing finger
    hand.addRoundedRect(QRectF(13.5, 8.5, 4, 8), 2, 2);  // folded fingers
    hand.addRoundedRect(QRectF(17.5, 9.5, 4, 8), 2, 2);
    hand.addRoundedRect(QRectF(21.5, 10.5, 3.5, 8), 1.7, 1.7);
    hand.addRoundedRect(QRectF(9.5, 13.5, 15.5, 11), 3, 3);  // palm
    QPainterPath thumb;
    thumb.moveTo(10, 15);
    thumb.lineTo(5, 11.5);
    thumb.quadTo(3, 11, 3.5, 13.5);
    thumb.lineTo(10, 22);
    hand.addPath(thumb);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    // simplified() merges the overlapping finger, palm and thumb shapes into one outline, so the
    // pen draws only the hand's outer edge and no seams between parts.
    p.drawPath(hand.simplified());
    p.end();
    return QPixmap::fromImage(img);
}

const QCursor& SliderHandCursor() {
    // Built once, on the first call, as a function-local static from a ratio-2 picture whatever
    // the screen; the hot spot 11, 2 lies on the pointing fingertip.
    static const QCursor cursor(DrawHand(2.0), 11, 2);
    return cursor;
}

QColor TransparentColorOf(const QImage& img) {
    if (img.isNull()) return {};
    // A null image gives an invalid colour.
    return img.pixelColor(0, img.height() - 1);
}

QImage WithColorTransparent(const QImage& img, QColor key) {
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off on both sides, so only red, green and blue must match; matching pixels
    // become 0, fully transparent.
    const QRgb k = key.rgb() & 0xFFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == k) line[x] = 0;
    }
    return out;
}

}  // namespace zv
