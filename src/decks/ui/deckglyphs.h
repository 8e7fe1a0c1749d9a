// The deck buttons' built-in glyphs, drawn in code: transport symbols and short captions, in an
// unlit and a lit colour. UI thread only.
#pragma once

#include <QColor>
#include <QImage>

namespace zv {

enum class DeckGlyph {
    Play,
    Stop,
    TrackBack,
    TrackForw,
    SetCue,
    ToCue,
    SearchBack,
    SearchForw,
    PitchUp,
    PitchDown
};

// A glyph of 20 x 12 logical pixels in `color` on a transparent background.
QImage DrawDeckGlyph(DeckGlyph kind, const QColor& color, qreal dpr);

}  // namespace zv
