// The decks' text rules: minutes with time left, m:ss, the intro mark, cells as numbers, the pitch
// label in the locale, device names.
#include <gtest/gtest.h>

#include "decks/decktexts.h"

using namespace zv::decktexts;

// A countdown puts a minus in front and pads the minutes to two characters with a space; three
// digits are kept whole. MinutesSeconds gives m:ss with zero-padded seconds and clamps negatives
// to 0:00.
TEST(DeckTexts, MinutesAndCountdown) {
    EXPECT_EQ(MinutesText(3, false), "3");
    EXPECT_EQ(MinutesText(3, true), "- 3");
    EXPECT_EQ(MinutesText(12, true), "-12");
    EXPECT_EQ(MinutesText(123, true), "-123");
    EXPECT_EQ(MinutesSeconds(0), "0:00");
    EXPECT_EQ(MinutesSeconds(7), "0:07");
    EXPECT_EQ(MinutesSeconds(754), "12:34");
    EXPECT_EQ(MinutesSeconds(-3), "0:00");
}

// Only one-digit minutes with two-digit seconds are accepted, so "1:05" gives 65; "10:00", "0:1"
// and any other shape give 0, the same as an empty intro.
TEST(DeckTexts, IntroMarksAndNumbers) {
    struct Case {
        const char* intro;
        int seconds;
    } intros[] = {{"0:12", 12}, {"1:05", 65}, {"9:59", 599}, {"0:00", 0}, {"", 0},
                  {"10:00", 0}, {"0:1", 0},   {"a:bc", 0},   {"0-12", 0}};
    for (const auto& c : intros) EXPECT_EQ(IntroSecondsOf(c.intro), c.seconds) << c.intro;
    // Surrounding spaces and a sign are accepted; an empty string, trailing junk or a value past
    // int range gives the default.
    EXPECT_EQ(IntOf("-6", 0), -6);
    EXPECT_EQ(IntOf("+5", 0), 5);
    EXPECT_EQ(IntOf(" 12 ", 0), 12);
    EXPECT_EQ(IntOf("", 7), 7);
    EXPECT_EQ(IntOf("12x", 7), 7);
    EXPECT_EQ(IntOf("99999999999", 7), 7);
}

// 1000 is 0.0% and each 10 above or below is one percent: 1012 gives +1.2%, 999 gives -0.1%. Zero
// has no sign, and the decimal separator comes from the locale passed in.
TEST(DeckTexts, PitchLabelFollowsTheLocale) {
    const QLocale comma(QLocale::Dutch, QLocale::Netherlands);
    const QLocale point(QLocale::C);
    struct Case {
        int value;
        const char* withComma;
        const char* withPoint;
    } cases[] = {{1012, "+1,2%", "+1.2%"}, {1001, "+0,1%", "+0.1%"},  {999, "-0,1%", "-0.1%"},
                 {1000, "0,0%", "0.0%"},   {800, "-20,0%", "-20.0%"}, {1400, "+40,0%", "+40.0%"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PitchLabel(c.value, comma), c.withComma);
        EXPECT_EQ(PitchLabel(c.value, point), c.withPoint);
    }
}
