// Search and filter: A-Z-blind substrings, FindNext, the filter's shown and hidden rows, the
// no-match placeholder, switching off and re-sorting while filtered.
#include <gtest/gtest.h>

#include "grid/sortgridcore.h"
#include "gridtesthelpers.h"

using gridtest::Column;
using gridtest::Fill;
using zv::SortGridCore;
using Texts = std::vector<std::string>;

namespace {

// Ten tracks sorted by artist; the genre column decides the filters below.
gridtest::Table Library() {
    // Rows 2, 3 and 5 hold "Rock", "Blues Rock" and "ROCK", so a filter on "rock" matches three
    // rows. "Pop" is in rows 1, 6, 8, 9 and 10.
    return {{"File", "Artist", "Genre"},           {"/m/01.mp3", "Abba", "Pop"},
            {"/m/02.mp3", "Beatles", "Rock"},      {"/m/03.mp3", "Cream", "Blues Rock"},
            {"/m/04.mp3", "Doors", "Psychedelic"}, {"/m/05.mp3", "Eagles", "ROCK"},
            {"/m/06.mp3", "Fleetwood Mac", "Pop"}, {"/m/07.mp3", "Genesis", "Progressive"},
            {"/m/08.mp3", "Heart", "Pop"},         {"/m/09.mp3", "INXS", "Pop"},
            {"/m/10.mp3", "Journey", "Pop"}};
}

// Fills the grid with Library and sets the secondary sort keys to columns 1 and 2.
void SetUpLibrary(SortGridCore& g) {
    Fill(g, Library());
    g.SetSecondaryIndex("1,2");
}

// Sets the filter column and text first, because SetFiltered(true) applies whatever the options
// hold at that moment.
void FilterBy(SortGridCore& g, int col, const std::string& text) {
    g.SearchOptions().FilterCol = col;
    g.SearchOptions().FilterText = text;
    g.SetFiltered(true);
}

}  // namespace

// "BEA" finds "The Beatles" at row 2, column 1, because A to Z are compared without case. "é" does
// not find "É", and the failed search leaves the current row at 1, where MoveTo put it. An empty
// search text finds nothing.
TEST(SortGridSearch, FindsSubstringsIgnoringTheCaseOfAToZOnly) {
    SortGridCore g;
    Fill(g, {{"File", "Artist"},
             {"/a", "Abba"},
             {"/b", "The Beatles"},
             {"/c",
              "\xC3\x89"
              "dith"}});
    g.SearchOptions().SearchText = "BEA";
    EXPECT_TRUE(g.FindFirst());
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    g.SearchOptions().SearchText = "\xC3\xA9";  // é does not find É
    g.MoveTo(0, 1);
    EXPECT_FALSE(g.FindFirst());
    EXPECT_EQ(g.Row(), 1);
    g.SearchOptions().SearchText = "";
    EXPECT_FALSE(g.FindFirst());
}

// Column 0 is searched even with width -1. Setting SearchCol to 1 limits the search to the artist
// column, and since "radio" is only in the Title column, it is not found there.
TEST(SortGridSearch, AnyColumnIncludingTheHiddenFirst) {
    SortGridCore g;
    Fill(g, {{"File", "Artist", "Title"},
             {"/x/abba.mp3", "ABBA", "Waterloo"},
             {"/x/queen.mp3", "Queen", "Radio"}});
    g.SetColWidths(0, -1);
    g.SearchOptions().SearchText = "queen.mp3";
    EXPECT_TRUE(g.FindFirst());
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 0);
    // A hit must lie inside one cell: "mp3ABBA" spans two cells of row 1 and is not found.
    g.SearchOptions().SearchText = "mp3abba";
    EXPECT_FALSE(g.FindFirst());
    g.SearchOptions().SearchText = "radio";
    EXPECT_TRUE(g.FindFirst());
    EXPECT_EQ(g.Col(), 2);
    g.SearchOptions().SearchCol = 1;  // one column only
    EXPECT_FALSE(g.FindFirst());
}

// Searching "pop" in column 2 stops at rows 1, 6, 8, 9 and 10. After the last hit FindNext returns
// false and leaves the current row at 10.
TEST(SortGridSearch, FindNextWalksTheHitsAndStopsAtTheLast) {
    SortGridCore g;
    SetUpLibrary(g);
    g.SearchOptions().SearchText = "pop";
    g.SearchOptions().SearchCol = 2;
    std::vector<int> rows;
    ASSERT_TRUE(g.FindFirst());
    rows.push_back(g.Row());
    while (g.FindNext()) rows.push_back(g.Row());
    EXPECT_EQ(rows, (std::vector<int>{1, 6, 8, 9, 10}));
    EXPECT_EQ(g.Row(), 10);
}

// The grid is sorted descending by artist first, and the filtered rows keep that order: Eagles,
// Cream, Beatles. RowCount 4 is the header and three matches, and HiddenRowCount 7 is the other
// ten data rows less those three. UpdateOnSizeChange is on while filtered and off again after the
// filter is switched off, when all ten rows return in descending order.
TEST(SortGridSearch, FilterShowsTheMatchesSortedAndSwitchingOffRestoresAll) {
    SortGridCore g;
    SetUpLibrary(g);
    g.SortOptions().SortDirection = zv::TSortDirection::sdDescending;
    g.SortColumn(1);
    FilterBy(g, 2, "rock");
    EXPECT_TRUE(g.SearchOptions().Filtered());
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.HiddenRowCount(), 7);
    EXPECT_EQ(Column(g, 1), (Texts{"Eagles", "Cream", "Beatles"}));
    EXPECT_TRUE(g.UpdateOnSizeChange());
    g.SetFiltered(false);
    EXPECT_EQ(g.RowCount(), 11);
    EXPECT_EQ(g.HiddenRowCount(), 0);
    EXPECT_FALSE(g.UpdateOnSizeChange());
    EXPECT_EQ(Column(g, 1), (Texts{"Journey", "INXS", "Heart", "Genesis", "Fleetwood Mac", "Eagles", "Doors",
                                   "Cream", "Beatles", "Abba"}));
}

// With sorting off, the matches show in reverse of the order they were found: Eagles at 5, Cream
// at 3, Beatles at 2. Switching the filter off keeps them first, and the hidden rows follow in
// their first order.
TEST(SortGridSearch, UnsortedGridShowsMatchesLastFoundFirst) {
    SortGridCore g;
    SetUpLibrary(g);
    g.SortOptions().SortActive = false;
    FilterBy(g, 2, "Rock");
    EXPECT_EQ(Column(g, 1), (Texts{"Eagles", "Cream", "Beatles"}));
    g.SetFiltered(false);
    EXPECT_EQ(Column(g, 1), (Texts{"Eagles", "Cream", "Beatles", "Abba", "Doors", "Fleetwood Mac", "Genesis",
                                   "Heart", "INXS", "Journey"}));
}

// With no match the grid shows one empty placeholder row, RowCount 2, and HiddenRowCount gives
// -10. Switching off drops the placeholder and brings back all ten rows, Abba to Journey.
TEST(SortGridSearch, NoMatchShowsAnEmptyPlaceholderAndEveryRowComesBack) {
    SortGridCore g;
    SetUpLibrary(g);
    for (const std::string text : {"Polka", ""}) {  // an empty filter text matches nothing
        FilterBy(g, 2, text);
        EXPECT_EQ(g.RowCount(), 2);
        EXPECT_EQ(g.Rows(1), (Texts{"", "", ""}));
        EXPECT_EQ(g.HiddenRowCount(), -10);
        g.SetFiltered(false);
        EXPECT_EQ(g.RowCount(), 11);
        EXPECT_EQ(Column(g, 1).front(), "Abba");
        EXPECT_EQ(Column(g, 1).back(), "Journey");
    }
}

// Raising RowCount while filtered adds an empty row, and the sort puts it first. The row inserted
// after Aerosmith is filled in is also empty and is sorted to the top. When the filter is switched
// off both rows are kept, 13 counting the header.
TEST(SortGridSearch, ARowAddedWhileFilteredIsSortedInAndKept) {
    SortGridCore g;
    SetUpLibrary(g);
    FilterBy(g, 2, "rock");
    g.SetRowCount(g.RowCount() + 1);
    // The new row came in empty (no hidden row shows through) and the shown rows were sorted.
    EXPECT_EQ(Column(g, 1), (Texts{"", "Beatles", "Cream", "Eagles"}));
    g.SetCells(0, 1, "/m/11.mp3");
    g.SetCells(1, 1, "Aerosmith");
    g.SetCells(2, 1, "Rock");
    g.InsertRow(3);
    EXPECT_EQ(g.RowCount(), 6);
    EXPECT_EQ(Column(g, 1), (Texts{"", "Aerosmith", "Beatles", "Cream", "Eagles"}));
    g.SetFiltered(false);
    EXPECT_EQ(g.RowCount(), 13);  // ten, the added one and the empty inserted one
    EXPECT_EQ(Column(g, 1), (Texts{"", "Abba", "Aerosmith", "Beatles", "Cream", "Doors", "Eagles",
                                   "Fleetwood Mac", "Genesis", "Heart", "INXS", "Journey"}));
}

// Filling the placeholder makes it a real row. After the filter is switched off, it is kept after
// the ten others, 12 rows counting the header.
TEST(SortGridSearch, PlaceholderThatGotATrackIsKept) {
    SortGridCore g;
    SetUpLibrary(g);
    FilterBy(g, 2, "Polka");
    g.SetCells(0, 1, "/m/11.mp3");
    g.SetCells(1, 1, "Kraftwerk");
    g.SetFiltered(false);
    EXPECT_EQ(g.RowCount(), 12);
    EXPECT_EQ(Column(g, 1).back(), "Kraftwerk");
}

// InsertColumn and MoveColumn while filtered must change the hidden rows too. After the insert,
// Genre is column 3, and MoveColumn(3, 2) puts it before Artist. With the filter off, every row
// has an empty column 1 and the artist in column 3.
TEST(SortGridSearch, ColumnChangesWhileFilteredReachTheHiddenRows) {
    SortGridCore g;
    SetUpLibrary(g);
    FilterBy(g, 2, "rock");
    g.InsertColumn(1);
    g.SetCells(1, 0, "New");
    g.MoveColumn(3, 2);  // Genre before Artist
    g.SetFiltered(false);
    ASSERT_EQ(g.RowCount(), 11);
    for (int r = 1; r < 11; ++r) {
        EXPECT_EQ(g.Cells(1, r), "") << r;
        EXPECT_FALSE(g.Cells(3, r).empty()) << r;  // the artist, for shown and hidden rows alike
    }
    EXPECT_EQ(g.Rows(0), (Texts{"File", "New", "Genre", "Artist"}));
}
