// Where the main window goes at start and what is stored when it closes. Plain values, no widgets.
#pragma once

#include <QRect>
#include <QSize>

namespace zv {

// The saved window box fitted to the screen: a width larger than the screen width minus the left
// edge is cut to that, the same for the height. A box whose left or top edge lies beyond the
// screen (a monitor that is gone), or so far off the left or top that less than a strip of it
// shows, is brought back to 0 on that side first, so the window is never lost off screen. Any
// values, however large, give a box that fits.
QRect FitWindowToScreen(const QRect& saved, const QSize& screen);

// The position written to the settings: a negative coordinate is written as 0.
int StoredCoordinate(int value);

}  // namespace zv
