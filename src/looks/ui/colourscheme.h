// The main window's two colour schemes as palettes: "Windows" (the platform's colours) and
// "Black" (black window, yellow text, navy grid headers with lime text). UI thread only.
#pragma once

#include <QColor>
#include <QPalette>

namespace zv {

enum class ColourScheme { Windows, Black };

// The window's palette under the scheme, from the platform's palette.
QPalette WindowPalette(ColourScheme scheme, const QPalette& platform);
// A list's or grid's palette: its background (Base), text and header (Button) colours.
QPalette ListPalette(ColourScheme scheme, const QPalette& platform);
// The grid header text colour.
QColor FixedTextColour(ColourScheme scheme, const QPalette& platform);

}  // namespace zv
