// Sorting: stability in both directions, A-Z-only folding, the styles, secondary keys, the
// current row found again afterwards.
#include <gtest/gtest.h>

#include "grid/sortgridcore.h"
#include "gridtesthelpers.h"

using gridtest::Column;
using gridtest::Fill;
using zv::SortGridCore;
using zv::TSortDirection;
using zv::TSortStyle;

namespace {

// Sets the style and direction in SortOptions before calling SortColumn, which sorts with those
// options.
void Sort(SortGridCore& g, int col, TSortStyle style, TSortDirection dir = TSortDirection::sdAscending) {
    g.SortOptions().SortStyle = style;
    g.SortOptions().SortDirection = dir;
    g.SortColumn(col);
}

}  // namespace

// "a", "A" and "a" compare equal and keep their first order 2, 4, 6 in both directions. Descending
// turns the key order round to c, b, a, but the ties stay unreversed: 5, then 1 and 3, then 2, 4
// and 6.
TEST(SortGridSort, EqualKeysKeepTheirOrderInBothDirections) {
    SortGridCore g;
    Fill(g, {{"File", "Key"}, {"1", "b"}, {"2", "a"}, {"3", "B"}, {"4", "a"}, {"5", "c"}, {"6", "A"}});
    Sort(g, 1, TSortStyle::ssExtended);
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"2", "4", "6", "1", "3", "5"}));
    Fill(g, {{"File", "Key"}, {"1", "b"}, {"2", "a"}, {"3", "B"}, {"4", "a"}, {"5", "c"}, {"6", "A"}});
    Sort(g, 1, TSortStyle::ssExtended, TSortDirection::sdDescending);
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"5", "1", "3", "2", "4", "6"}));
}

TEST(SortGridSort, FoldsOnlyAToZAndComparesBytes) {
    SortGridCore g;
    // "É" (C3 89) and "é" (C3 A9) differ and sort after ASCII; "_" (5F) before "a"; "ab" before "abc".
    Fill(g, {{"F", "K"},
             {"1", "\xC3\xA9t\xC3\xA9"},
             {"2", "Zebra"},
             {"3", "\xC3\x89t\xC3\xA9"},
             {"4", "abc"},
             {"5", "AB"},
             {"6", "_x"},
             {"7", "Ab"}});
    Sort(g, 1, TSortStyle::ssNormal);
    // Traced: "_x" comes first, and "AB" and "Ab" compare equal, so they stay in order 5, 7. "abc"
    // follows as the longer string with the same start, then "Zebra", and then "É" (C3 89) before
    // "é" (C3 A9).
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"6", "5", "7", "4", "2", "3", "1"}));
}

// Compared as text, the first differing character decides, so "10" < "1985" < "1999" < "9".
TEST(SortGridSort, ExtendedSortsNumbersAsText) {
    SortGridCore g;
    Fill(g, {{"F", "Year"}, {"a", "9"}, {"b", "10"}, {"c", "1999"}, {"d", "1985"}});
    Sort(g, 1, TSortStyle::ssExtended);
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"10", "1985", "1999", "9"}));
}

// "1e2" is read as 100, which is why it comes first in the descending sort.
TEST(SortGridSort, NumericOrdersNumbersAndLeavesEmptyCellsInPlace) {
    SortGridCore g;
    Fill(g, {{"F", "N"}, {"a", "10"}, {"b", ""}, {"c", "9"}, {"d", "-2.5"}, {"e", "x"}, {"f", "1e2"}});
    Sort(g, 1, TSortStyle::ssNumeric);
    // Cells that are no number equal everything: they stay where they were.
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"-2.5", "", "9", "10", "x", "1e2"}));
    Sort(g, 1, TSortStyle::ssNumeric, TSortDirection::sdDescending);
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"1e2", "", "10", "9", "x", "-2.5"}));
}

// Times compare by their total length, so "1:02:03" (3723 seconds) comes after "25:30" (1530) and
// before "123:01" (7381). "24:00" sorts after "23:59" with no wrap at a day.
TEST(SortGridSort, TimeSortsMinutesAndSecondsAtAnyLength) {
    SortGridCore g;
    Fill(g, {{"F", "Time"},
             {"a", "12:15"},
             {"b", "3:07"},
             {"c", "24:00"},
             {"d", "25:30"},
             {"e", "0:59"},
             {"f", "123:01"},
             {"g", "23:59"},
             {"h", "1:02:03"}});
    Sort(g, 1, TSortStyle::ssTime);
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"0:59", "3:07", "12:15", "23:59", "24:00", "25:30",
                                                      "1:02:03", "123:01"}));
}

// A date without a time sorts before the same date at 00:01, so "a" comes before "c".
TEST(SortGridSort, DateTimeStyle) {
    SortGridCore g;
    Fill(g, {{"F", "D"},
             {"a", "2020-05-01"},
             {"b", "1999-12-31 23:00"},
             {"c", "2020-05-01 00:01"},
             {"d", "2001-01-01"}});
    Sort(g, 1, TSortStyle::ssDateTime);
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"b", "d", "a", "c"}));
}

// DetermineSortStyle returns a style only when every data cell fits it. "1" together with "3:07"
// fits no single style, and one empty cell makes the whole column ssNormal.
TEST(SortGridSort, DetermineSortStyleByEveryDataCell) {
    struct Case {
        std::vector<std::string> cells;
        TSortStyle style;
    };
    const Case cases[] = {
        {{"1", "2.5", "-3"}, TSortStyle::ssNumeric},
        {{"3:07", "25:00", "0:00"}, TSortStyle::ssTime},
        {{"2020-01-02", "1999-12-31 10:00"}, TSortStyle::ssDateTime},
        {{"1", "3:07"}, TSortStyle::ssNormal},
        {{"1", ""}, TSortStyle::ssNormal},  // an empty cell fails every kind
        {{"abc"}, TSortStyle::ssNormal},
    };
    for (const auto& c : cases) {
        SortGridCore g;
        gridtest::Table t{{"F", "K"}};
        for (const auto& cell : c.cells) t.push_back({"x", cell});
        Fill(g, t);
        EXPECT_EQ(g.DetermineSortStyle(1), c.style) << c.cells.front();
    }
}

// Sorting with ssAutomatic stores the detected ssNumeric in SortOptions, and the values sort as
// numbers: 9, 10, 100.
TEST(SortGridSort, AutomaticIsReplacedByTheDetectedStyleAndKept) {
    SortGridCore g;
    Fill(g, {{"F", "N"}, {"a", "10"}, {"b", "9"}, {"c", "100"}});
    Sort(g, 1, TSortStyle::ssAutomatic);
    EXPECT_EQ(g.SortOptions().SortStyle, TSortStyle::ssNumeric);
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"9", "10", "100"}));
}

// The sorted column is the first key, followed by the secondary columns 1 and 2, with any column
// already used left out. Sorting by Genre: Pop ties break by artist into 2, 3; Rock gives 4 for
// artist a, then 5 before 1 by title x before y. In the descending sort the secondary keys are
// descending too, so 1 with title y comes before 3 and 5.
TEST(SortGridSort, SecondaryKeysBreakTiesAndTheSortedColumnComesFirst) {
    SortGridCore g;
    g.SetSecondaryIndex("1,2");
    const gridtest::Table t{{"File", "Artist", "Title", "Genre"},
                            {"1", "b", "y", "Rock"},
                            {"2", "a", "z", "Pop"},
                            {"3", "b", "x", "Pop"},
                            {"4", "a", "y", "Rock"},
                            {"5", "b", "x", "Rock"}};
    Fill(g, t);
    Sort(g, 3, TSortStyle::ssExtended);  // keys 3, 1, 2
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"2", "3", "4", "5", "1"}));
    EXPECT_EQ(g.SortOptions().SortCol(), 3);
    Fill(g, t);
    Sort(g, 2, TSortStyle::ssExtended);  // keys 2, 1 (2 is used once)
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"3", "5", "4", "1", "2"}));
    Fill(g, t);
    Sort(g, 1, TSortStyle::ssExtended, TSortDirection::sdDescending);  // keys 1, 2, descending
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"1", "3", "5", "2", "4"}));
}

// With SortActive false, SortColumn neither fires OnBeginSort nor reorders the rows nor touches
// SearchText.
TEST(SortGridSort, InactiveSortDoesNothingAtAll) {
    SortGridCore g;
    Fill(g, {{"F", "K"}, {"a", "2"}, {"b", "1"}});
    int events = 0;
    g.OnBeginSort = [&](int) { ++events; };
    g.SortOptions().SortActive = false;
    g.SearchOptions().SearchText = "keep";
    g.SortColumn(1);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(g.SearchOptions().SearchText, "keep");
}

// A single data row still fires OnBeginSort with the column, and the style the handler sets is
// kept. SearchText becomes the first cell of the current row, "only".
TEST(SortGridSort, SingleRowStillFiresTheEventAndSearches) {
    SortGridCore g;
    Fill(g, {{"F", "K"}, {"only", "x"}});
    int sortedCol = -1;
    g.OnBeginSort = [&](int col) {
        sortedCol = col;
        g.SortOptions().SortStyle = TSortStyle::ssTime;  // the handler may change the options
    };
    g.SortColumn(1);
    EXPECT_EQ(sortedCol, 1);
    EXPECT_EQ(g.SortOptions().SortCol(), 1);
    EXPECT_EQ(g.SortOptions().SortStyle, TSortStyle::ssTime);
    EXPECT_EQ(g.SearchOptions().SearchText, "only");
}

// Row 1, "/c", is current before the sort and the current row follows it to row 3. The mark stays
// at index 1, which now holds "/a", and row 3 stays unmarked.
TEST(SortGridSort, CurrentRowIsFoundAgainAndMarksStayWithTheIndex) {
    SortGridCore g;
    Fill(g, {{"File", "K"}, {"/c", "c"}, {"/a", "a"}, {"/b", "b"}});
    g.MoveTo(0, 1);
    g.SetSelectRow(1, true);
    Sort(g, 1, TSortStyle::ssExtended);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Cells(0, g.Row()), "/c");
    EXPECT_TRUE(g.GetSelectRow(1));
    EXPECT_FALSE(g.GetSelectRow(3));
    EXPECT_EQ(g.SearchOptions().SearchText, "/c");
}

// Only the rows below RowCount are sorted, so the hidden "z" stays at row 4 and shows again once
// the count is raised.
TEST(SortGridSort, SortsOnlyShownRowsAndKeepsHiddenTexts) {
    SortGridCore g;
    Fill(g, {{"F", "K"}, {"c", "3"}, {"a", "1"}, {"b", "2"}, {"z", "0"}});
    g.SetRowCount(4);  // "z" is hidden past the end
    Sort(g, 1, TSortStyle::ssExtended);
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"a", "b", "c"}));
    g.SetRowCount(5);
    EXPECT_EQ(g.Cells(0, 4), "z");
}
