/*
 * Wraps a precise QTimer whose timeout raises OnTick; Start clamps intervals below 1 ms to 1.
 */
#include "controls/repeattimer.h"

namespace zv {

QtRepeatTimer::QtRepeatTimer() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (OnTick) OnTick();
    });
}

void QtRepeatTimer::Start(int ms) {
    timer_.start(ms < 1 ? 1 : ms);
}

}  // namespace zv
