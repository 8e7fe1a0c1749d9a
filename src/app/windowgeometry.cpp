#include "app/windowgeometry.h"

#include <algorithm>

namespace zv {

namespace {
// Less than this much of the window left on screen counts as off screen.
constexpr int kMinVisible = 100;
}  // namespace

QRect FitWindowToScreen(const QRect& saved, const QSize& screen) {
    int left = saved.x();
    int top = saved.y();
    if (left > screen.width() - kMinVisible) left = 0;
    if (top > screen.height() - kMinVisible) top = 0;
    int width = saved.width();
    int height = saved.height();
    if (width > screen.width() - left) width = screen.width() - left;
    if (height > screen.height() - top) height = screen.height() - top;
    return QRect(left, top, std::max(width, 1), std::max(height, 1));
}

int StoredCoordinate(int value) {
    return value < 0 ? 0 : value;
}

}  // namespace zv
