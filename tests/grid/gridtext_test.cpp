// The text rules under the sort styles: A-Z folding, the case-blind finder, numbers and times.
#include <gtest/gtest.h>

#include "grid/gridtext.h"

using namespace zv;

// Minutes have no upper limit: "123:01" is 123*60+1 = 7381. Three parts read as hours: "1:02:03"
// is 3600+120+3 = 3723. Seconds must stay below 60 ("3:60" fails), blanks around the text are
// allowed, and signs, trailing text and a bare "." fail.
TEST(GridText, TimesAreMinutesAndSecondsAtAnyLength) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"3:07", 187},     {"0:00", 0},     {"24:00", 1440},   {"25:30", 1530}, {"123:01", 7381},
        {"1:02:03", 3723}, {" 4:05 ", 245}, {"3:07.5", 187.5}, {"3:60", {}},    {"3", {}},
        {"", {}},          {"a:bc", {}},    {"3:", {}},        {":07", {}},     {"1:2:3:4", {}},
        {"3:07x", {}},     {"-3:07", {}},   {"3:07.", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadGridTime(c.text), c.seconds) << c.text;
}

TEST(GridText, NumbersInTheLocalesForm) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // "1,5" fails because only '.' is read as the decimal mark here, and "inf" and "1.2.3" are
    // rejected.
    const Case cases[] = {{"10", 10}, {"-2.5", -2.5}, {"+3", 3},   {" 7 ", 7},  {"1e3", 1000},
                          {"", {}},   {"1,5", {}},    {"abc", {}}, {"inf", {}}, {"1.2.3", {}}};
    for (const auto& c : cases) EXPECT_EQ(ReadGridNumber(c.text), c.value) << c.text;
}

TEST(GridText, FolderFindsWithoutRegardToTheCaseOfAToZ) {
    // Find returns the byte offset of the first match, and npos when the text is shorter than the
    // needle ("be").
    const FoldedFinder finder("BeA");
    EXPECT_EQ(finder.Find("The Beatles"), 4u);
    EXPECT_EQ(finder.Find("THE BEATLES"), 4u);
    EXPECT_EQ(finder.Find("the bea"), 4u);
    EXPECT_EQ(finder.Find("be"), std::string_view::npos);
    EXPECT_EQ(FoldedFinder("x").Find("abcXd"), 3u);
    // Only A to Z are folded, so the two-byte é (C3 A9) does not match É (C3 89), and an empty
    // finder matches nothing.
    EXPECT_EQ(FoldedFinder("\xC3\xA9").Find("\xC3\x89"), std::string_view::npos);
    EXPECT_TRUE(FoldedFinder("").Empty());
    EXPECT_EQ(FoldedFinder("").Find("abc"), std::string_view::npos);
    EXPECT_EQ(CompareFoldedAZ("ABC", "abc"), 0);
    EXPECT_LT(CompareFoldedAZ("ab", "abc"), 0);
    // Folded "z" is 0x7A, below the lead byte 0xC3 of é, so it sorts first.
    EXPECT_LT(CompareFoldedAZ("Z", "\xC3\xA9"), 0);
    EXPECT_LT(FoldedPrefix("ab"), FoldedPrefix("abc"));
}
