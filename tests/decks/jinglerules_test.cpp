/*
 * Checks the jingle rules: the time text, the choice of sound card, and JingleCount, which limits
 * how many jingles play at once and names each player.
 */
#include "decks/jinglerules.h"

#include <gtest/gtest.h>

namespace {

using namespace zv;

// TimeText writes " - ", the minutes right-aligned in two places, then two-digit seconds and
// hundredths. For example, 0, 7, 25 gives " -  0:07.25". Negative parts show as zero, and 123
// minutes widens the field.
TEST(JingleRules, TimeTexts) {
    struct Case {
        int m, s, f;
        const char* text;
    } cases[] = {{0, 7, 25, " -  0:07.25"}, {10, 3, 0, " - 10:03.00"},   {9, 59, 99, " -  9:59.99"},
                 {0, 0, 0, " -  0:00.00"},  {-1, -2, -3, " -  0:00.00"}, {123, 0, 5, " - 123:00.05"}};
    for (const auto& c : cases) EXPECT_EQ(jinglerules::TimeText(c.m, c.s, c.f), c.text) << c.m << ":" << c.s;
}

// With setting 0, the card follows leftPlaying: the third argument (3) when true, the fourth (5)
// when false. Setting 2 gives 2 in either case.
TEST(JingleRules, CardChoice) {
    struct Case {
        int setting;
        bool leftPlaying;
        int card;
    } cases[] = {{0, true, 3}, {0, false, 5}, {2, true, 2}, {2, false, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(jinglerules::JingleCard(c.setting, c.leftPlaying, 3, 5), c.card)
            << c.setting << c.leftPlaying;
}

TEST(JingleRules, FourListJinglesAtOnceAFifthRefusedPlaylistItemsAlwaysOpen) {
    JingleCount count;
    // Count rests at 1 with nothing open. Each Opened call adds one, so after five opens it reads
    // 6.
    EXPECT_EQ(count.Count(), 1);
    EXPECT_FALSE(count.MayLoad(false, false));  // a missing file
    EXPECT_FALSE(count.MayLoad(false, true));
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(count.MayLoad(true, false)) << i;
        names.push_back(count.Opened());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"JP0", "JP1", "JP2", "JP3"}));
    // Count is 5 with four list jingles open, so a fifth is refused.
    EXPECT_FALSE(count.MayLoad(true, false));
    EXPECT_TRUE(count.MayLoad(true, true));
    names.push_back(count.Opened());  // the automix item
    EXPECT_EQ(count.Count(), 6);
    count.Closed("Preview");  // the options preview is not counted
    EXPECT_EQ(count.Count(), 6);
    count.Closed("JP4");
    count.Closed("JP0");
    // Closing JP4 and JP0 brings Count to 4, so a list jingle may load again.
    EXPECT_TRUE(count.MayLoad(true, false));
    {
        // While a Guard lives, every load is refused, playlist items included.
        JingleCount::Guard guard(count);
        EXPECT_FALSE(count.MayLoad(true, true));  // a load already running
    }
    EXPECT_TRUE(count.MayLoad(true, true));
    for (int i = 0; i < 10; ++i) count.Closed("JP9");
    EXPECT_EQ(count.Count(), 1);       // never below the rest value
    EXPECT_EQ(count.Opened(), "JP5");  // serial numbers go on
}

}  // namespace
