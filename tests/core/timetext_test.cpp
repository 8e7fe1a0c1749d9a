// Times as the operator reads them: m:ss, h:mm:ss and m:ss.hh from hundredths of a second.
#include "core/timetext.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeText, EveryFormatCutsRatherThanRoundsAndShowsNegativeTimesAsZero) {
    struct Case {
        int64_t hundredths;
        const char* minSec;
        const char* hourMinSec;
        const char* withHundredths;
    };
    const Case cases[] = {
        {0, "0:00", "0:00:00", "0:00.00"},
        {18734, "3:07", "0:03:07", "3:07.34"},
        {18500, "3:05", "0:03:05", "3:05.00"},
        {4550, "0:45", "0:00:45", "0:45.50"},
        {5999, "0:59", "0:00:59", "0:59.99"},  // cut, not rounded up to 1:00
        {6000, "1:00", "0:01:00", "1:00.00"},
        {59 * 6000 + 5999, "59:59", "0:59:59", "59:59.99"},
        // Past an hour m:ss keeps counting minutes: a long mix sorts and reads as minutes.
        {360000, "60:00", "1:00:00", "60:00.00"},
        {61 * 6000, "61:00", "1:01:00", "61:00.00"},
        {(4 * 3600 + 3 * 60 + 2) * 100, "243:02", "4:03:02", "243:02.00"},
        {int64_t{123} * 360000, "7380:00", "123:00:00", "7380:00.00"},
        // Beyond a 32-bit count of hundredths (about 248 days).
        {int64_t{3000} * 360000 + 1, "180000:00", "3000:00:00", "180000:00.01"},
        {-1, "0:00", "0:00:00", "0:00.00"},
        {-500, "0:00", "0:00:00", "0:00.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zv::FormatMinSec(c.hundredths), c.minSec) << c.hundredths;
        EXPECT_EQ(zv::FormatHourMinSec(c.hundredths), c.hourMinSec) << c.hundredths;
        EXPECT_EQ(zv::FormatMinSecHundredths(c.hundredths), c.withHundredths) << c.hundredths;
    }
}

TEST(TimeText, SplitGivesHoursMinutesSecondsAndHundredths) {
    const zv::TimeParts p = zv::SplitHundredths(((2 * 60 + 3) * 60 + 4) * 100 + 56);
    EXPECT_EQ(p.hours, 2);
    EXPECT_EQ(p.minutes, 3);
    EXPECT_EQ(p.seconds, 4);
    EXPECT_EQ(p.hundredths, 56);
    const zv::TimeParts negative = zv::SplitHundredths(-12345);
    EXPECT_EQ(negative.hours + negative.minutes + negative.seconds + negative.hundredths, 0);
}

}  // namespace
