// The controls' built-in pictures, drawn in code at any device-pixel ratio so that they stay crisp
// on high-density screens: the indicator's lamp pair, the slider's thumb and ruler, and the
// slider's hand cursor. UI thread only (QPainter on images is fine elsewhere, but QCursor is not).
#pragma once

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QSize>

namespace zv {

// A transparent ARGB image of the given logical size for the given device-pixel ratio.
QImage MakeCanvas(QSize logical, qreal dpr);

// The indicator's lamp pair, 24 x 13 logical: at x 0 the lamp not lit (red), at x 12 the lamp
// lit (green), each a round lamp with a grey and white rim on a transparent background.
QImage DrawLedPictures(qreal dpr);

// The slider's default thumb (40 x 24) and ruler (204 x 24), drawn for a horizontal slider;
// vertical ones are the same pictures turned upright (24 x 40 and 24 x 204).
QImage DrawDefaultThumb(bool vertical, qreal dpr);
QImage DrawDefaultRuler(bool vertical, qreal dpr);

// The font box's kind glyphs, 12 x 12 on a transparent background: TrueType (two T's), raster
// (a blocky A) and device (a printer).
QImage DrawTrueTypeGlyph(qreal dpr);
QImage DrawRasterGlyph(qreal dpr);
QImage DrawDeviceGlyph(qreal dpr);

// The hand shown over a slider's thumb: made once, on first use.
const QCursor& SliderHandCursor();

// The transparent colour of a picture without alpha: its bottom-left pixel.
QColor TransparentColorOf(const QImage& img);
// The picture with every pixel of the colour made transparent (a copy in ARGB format).
QImage WithColorTransparent(const QImage& img, QColor key);

}  // namespace zv
