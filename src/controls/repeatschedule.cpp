#include "controls/repeatschedule.h"

namespace zv {

int NextPressInterval(int savedInterval, int current) {
    if (savedInterval != 400) return current;
    if (current > 200) return 200;
    if (current <= 100) return 1;
    return current - 10;
}

std::vector<int> PressRepeatTimes(int pressInterval, int count) {
    std::vector<int> times;
    int t = 0, interval = pressInterval;
    for (int i = 0; i < count; ++i) {
        times.push_back(t);
        // The first firing starts the timer with the press interval; each later one picks the next.
        if (i > 0) interval = NextPressInterval(pressInterval, interval);
        t += interval;
    }
    return times;
}

}  // namespace zv
