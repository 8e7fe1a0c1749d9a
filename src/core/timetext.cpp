/*
 * Each formatter splits hundredths of a second with SplitHundredths, which clamps negatives to
 * zero and cuts by integer division. It then prints the parts with snprintf.
 */
#include "core/timetext.h"

#include <cstdio>

namespace zv {

TimeParts SplitHundredths(int64_t hundredths) {
    if (hundredths < 0) hundredths = 0;
    TimeParts p;
    p.hours = hundredths / 360000;
    // 18734 gives 3 minutes, 7 seconds and 34 hundredths.
    p.minutes = static_cast<int>(hundredths / 6000 % 60);
    p.seconds = static_cast<int>(hundredths / 100 % 60);
    p.hundredths = static_cast<int>(hundredths % 100);
    return p;
}

std::string FormatMinSec(int64_t hundredths) {
    const TimeParts p = SplitHundredths(hundredths);
    char buf[32];
    // Hours are folded back into minutes: 450000 hundredths splits into 1 h 15 min and prints
    // '75:00'.
    std::snprintf(buf, sizeof buf, "%lld:%02d", static_cast<long long>(p.hours * 60 + p.minutes), p.seconds);
    return buf;
}

std::string FormatHourMinSec(int64_t hundredths) {
    const TimeParts p = SplitHundredths(hundredths);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%lld:%02d:%02d", static_cast<long long>(p.hours), p.minutes, p.seconds);
    return buf;
}

std::string FormatMinSecHundredths(int64_t hundredths) {
    const TimeParts p = SplitHundredths(hundredths);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%lld:%02d.%02d", static_cast<long long>(p.hours * 60 + p.minutes),
                  p.seconds, p.hundredths);
    return buf;
}

}  // namespace zv
