#include "app/windowgeometry.h"

#include <algorithm>

namespace zv {

namespace {
// Less than this much of the window left on screen counts as off screen.
constexpr int kMinVisible = 100;
}  // namespace

QRect FitWindowToScreen(const QRect& saved, const QSize& screen) {
    // Wide arithmetic: a damaged settings file may hold any int, and sums of two must not wrap.
    long long left = saved.left();
    long long top = saved.top();
    long long width = static_cast<long long>(saved.right()) - left + 1;
    long long height = static_cast<long long>(saved.bottom()) - top + 1;
    if (left > screen.width() - kMinVisible || (left < 0 && left + width < kMinVisible) ||
        left < -screen.width())
        left = 0;
    if (top > screen.height() - kMinVisible || (top < 0 && top + height < kMinVisible) ||
        top < -screen.height())
        top = 0;
    width = std::clamp<long long>(width, 1, std::max(screen.width() - left, 1LL));
    height = std::clamp<long long>(height, 1, std::max(screen.height() - top, 1LL));
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                 static_cast<int>(height));
}

int StoredCoordinate(int value) {
    return value < 0 ? 0 : value;
}

}  // namespace zv
