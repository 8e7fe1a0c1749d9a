/*
 * Paints each deck glyph onto a 20 x 12 canvas from MakeCanvas at the given device pixel ratio,
 * with one colour for both pen and brush. Two helpers do the shapes: a filled triangle 7 wide and
 * 10 high, and a bold 9-pixel caption centred over the whole glyph. Bars are plain filled
 * rectangles placed by their pixel coordinates.
 */
#include "decks/ui/deckglyphs.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>

#include "controls/controlpictures.h"

namespace zv {

namespace {
// Pointing right, the tip is at x + 7 and mid-height 6; pointing left, the shape is mirrored with
// the tip at x.
void Triangle(QPainter& p, qreal x, bool right) {
    QPolygonF t;
    if (right)
        t << QPointF(x, 1) << QPointF(x + 7, 6) << QPointF(x, 11);
    else
        t << QPointF(x + 7, 1) << QPointF(x, 6) << QPointF(x + 7, 11);
    p.drawPolygon(t);
}

void Caption(QPainter& p, const char* text) {
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    // The caption's font stays set on this painter, which draws at most one caption per glyph.
    p.drawText(QRectF(0, 0, 20, 12), Qt::AlignCenter, QString::fromLatin1(text));
}
}  // namespace

QImage DrawDeckGlyph(DeckGlyph kind, const QColor& color, qreal dpr) {
    QImage img = MakeCanvas(QSize(20, 12), dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color);
    p.setBrush(color);
    switch (kind) {
        case DeckGlyph::Play:
            // A triangle and two bars: play and pause in one glyph.
            Triangle(p, 3, true);
            p.drawRect(QRectF(12, 2, 2, 8));
            p.drawRect(QRectF(16, 2, 2, 8));
            break;
        case DeckGlyph::Stop:
            p.drawRect(QRectF(5, 1, 10, 10));
            break;
        case DeckGlyph::TrackBack:
            p.drawRect(QRectF(2, 1, 2, 10));
            // Two left triangles at 5 and 11 overlap by one pixel, with a bar at 2..4 in front of
            // them.
            Triangle(p, 5, false);
            Triangle(p, 11, false);
            break;
        case DeckGlyph::TrackForw:
            Triangle(p, 2, true);
            Triangle(p, 8, true);
            p.drawRect(QRectF(16, 1, 2, 10));
            break;
        case DeckGlyph::SetCue:
            Caption(p, "SET");
            break;
        case DeckGlyph::ToCue:
            Caption(p, "CUE");
            break;
        case DeckGlyph::SearchBack:
            Triangle(p, 3, false);
            Triangle(p, 10, false);
            break;
        case DeckGlyph::SearchForw:
            Triangle(p, 3, true);
            Triangle(p, 10, true);
            break;
        case DeckGlyph::PitchUp:
            // A vertical and a horizontal bar make a plus; PitchDown keeps only the horizontal
            // bar, a minus.
            p.drawRect(QRectF(9, 1, 2, 10));
            p.drawRect(QRectF(5, 5, 10, 2));
            break;
        case DeckGlyph::PitchDown:
            p.drawRect(QRectF(5, 5, 10, 2));
            break;
    }
    return img;
}

}  // namespace zv
