// Times as the operator reads them. Inside the system a time is a whole number of hundredths of
// a second; lengths and marks show as m:ss, playlist totals as h:mm:ss, a running clock with its
// hundredths. Minutes are not capped at 59 in m:ss (a 75-minute mix shows as 75:00), parts are
// cut, never rounded, and a negative time shows as zero. Any thread.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

// A time split into hours, minutes (0..59), seconds (0..59) and hundredths (0..99).
struct TimeParts {
    int64_t hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};
TimeParts SplitHundredths(int64_t hundredths);

// "3:07" for 18734.
std::string FormatMinSec(int64_t hundredths);
// "4:03:02"; hours are not capped.
std::string FormatHourMinSec(int64_t hundredths);
// "3:07.34" for 18734.
std::string FormatMinSecHundredths(int64_t hundredths);

}  // namespace zv
