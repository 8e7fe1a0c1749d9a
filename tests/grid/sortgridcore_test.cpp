// The base grid and the row and column operations: the cell store beyond RowCount, moves,
// inserts and deletes, row marks, MoveTo and the update state.
#include <gtest/gtest.h>

#include <climits>

#include "grid/sortgridcore.h"
#include "gridtesthelpers.h"

using gridtest::Column;
using gridtest::Fill;
using zv::SortGridCore;
using Texts = std::vector<std::string>;

namespace {

gridtest::Table FiveRows() {
    return {{"File", "Artist"}, {"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}};
}

}  // namespace

// Lowering RowCount to 3 hides rows 3 to 5 but keeps their texts, and a write to row 7 is stored
// even though that row is not shown. Raising RowCount to 8 then shows "4" and "5" again, an empty
// row 6 and the written row 7. Lowering the count clears every row mark.
TEST(SortGridCore, CellStoreOutlivesRowCount) {
    SortGridCore g;
    Fill(g, FiveRows());
    g.SetSelectRow(2, true);
    g.SetRowCount(3);
    EXPECT_EQ(g.Cells(0, 4), "4");  // still stored past the end
    g.SetCells(1, 7, "written past the end");
    g.SetRowCount(8);
    EXPECT_EQ(Column(g, 0), (Texts{"1", "2", "3", "4", "5", "", ""}));
    EXPECT_EQ(g.Cells(1, 7), "written past the end");
    EXPECT_EQ(g.GetSelectRowCount(), 0);  // lowering dropped every mark
}

// SetRows pads a short list with empty cells up to ColCount, so {"a", "b"} in three columns reads
// back with a trailing "". A later, shorter SetRows clears the cells it does not name. A row that
// was never written reads as empty.
TEST(SortGridCore, RowsAsAWhole) {
    SortGridCore g;
    g.SetColCount(3);
    g.SetRows(1, {"a", "b"});
    EXPECT_EQ(g.Rows(1), (Texts{"a", "b", ""}));
    g.SetRows(1, {"x"});
    EXPECT_EQ(g.Rows(1), (Texts{"x", "", ""}));
    EXPECT_EQ(g.Cells(5, 1), "");
}

// MoveRow(5, 2) takes row 5 out and puts it at 2, so the old rows 2 to 4 each move down by one.
// The reverse move restores the first order.
TEST(SortGridCore, MoveRowShiftsTheOthers) {
    SortGridCore g;
    Fill(g, FiveRows());
    g.MoveRow(5, 2);
    EXPECT_EQ(Column(g, 0), (Texts{"1", "5", "2", "3", "4"}));
    g.MoveRow(2, 5);
    EXPECT_EQ(Column(g, 0), (Texts{"1", "2", "3", "4", "5"}));
}

// SwapRows exchanges only the two rows it is given. Swapping a row with itself leaves the grid
// unchanged.
TEST(SortGridCore, SwapRowsLeavesTheRowsBetween) {
    SortGridCore g;
    Fill(g, FiveRows());
    g.SwapRows(1, 4);
    EXPECT_EQ(Column(g, 0), (Texts{"4", "2", "3", "1", "5"}));
    g.SwapRows(4, 1);
    EXPECT_EQ(Column(g, 0), (Texts{"1", "2", "3", "4", "5"}));
    g.SwapRows(3, 3);
    EXPECT_EQ(Column(g, 0), (Texts{"1", "2", "3", "4", "5"}));
}

// With RowCount 4 only rows 1 to 3 are shown. Inserting at 2 shifts those shown rows down, so the
// new last shown row 4 gets "3" and the stored "5" stays at row 5. The inserted row becomes the
// current row.
TEST(SortGridCore, InsertRowIsEmptyEvenOverHiddenTexts) {
    SortGridCore g;
    Fill(g, FiveRows());
    g.SetRowCount(4);  // rows "4" and "5" hidden
    g.InsertRow(2);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(Column(g, 0), (Texts{"1", "", "2", "3"}));  // the hidden "4" did not show through
    EXPECT_EQ(g.Row(), 2);
    g.SetRowCount(6);
    EXPECT_EQ(g.Cells(0, 5), "5");
}

// Deleting row 2 lowers RowCount from 6 to 5. Raising it back to 6 shows an empty row 5, so the
// cell vacated by the shift was cleared instead of keeping "5".
TEST(SortGridCore, DeleteRowNeverBringsItsTextsBack) {
    SortGridCore g;
    Fill(g, FiveRows());
    g.DeleteRow(2);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(Column(g, 0), (Texts{"1", "3", "4", "5"}));
    g.SetRowCount(6);
    EXPECT_EQ(g.Cells(0, 5), "");
}

// Widths travel with their columns. The inserted column 1 gets DefaultColWidth, and the -1 and 30
// move to columns 2 and 3. MoveColumn(3, 0) carries width 30 to the front, and the inserted column
// becomes the current column.
TEST(SortGridCore, InsertAndMoveColumns) {
    SortGridCore g;
    Fill(g, {{"A", "B", "C"}, {"a1", "b1", "c1"}});
    g.SetColWidths(0, 10);
    g.SetColWidths(1, -1);
    g.SetColWidths(2, 30);
    g.InsertColumn(1);
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.Rows(0), (Texts{"A", "", "B", "C"}));
    EXPECT_EQ(g.Rows(1), (Texts{"a1", "", "b1", "c1"}));
    EXPECT_EQ(g.ColWidths(1), g.DefaultColWidth());
    EXPECT_EQ(g.ColWidths(2), -1);
    EXPECT_EQ(g.ColWidths(3), 30);
    EXPECT_EQ(g.Col(), 1);
    g.MoveColumn(3, 0);
    EXPECT_EQ(g.Rows(1), (Texts{"c1", "a1", "", "b1"}));
    EXPECT_EQ(g.ColWidths(0), 30);
}

// Clear keeps row 0 and leaves one empty data row, so RowCount is 2. The stored texts past the end
// are erased as well, because raising the count to 6 shows five empty rows.
TEST(SortGridCore, ClearKeepsTheHeader) {
    SortGridCore g;
    Fill(g, FiveRows());
    g.Clear();
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Rows(0), (Texts{"File", "Artist"}));
    EXPECT_EQ(g.Rows(1), (Texts{"", ""}));
    g.SetRowCount(6);
    EXPECT_EQ(Column(g, 0), (Texts{"", "", "", "", ""}));
}

// SelectRange(4, 3) marks rows 3 and 4 with its bounds given high to low, so together with row 1
// the count is 3 and row 2 stays unmarked. Asking about a row far past the end, such as 99, gives
// false.
TEST(SortGridCore, MarksAndSelection) {
    SortGridCore g;
    Fill(g, FiveRows());
    g.SetSelectRow(1, true);
    g.SelectRange(4, 3);
    EXPECT_EQ(g.GetSelectRowCount(), 3);
    EXPECT_TRUE(g.GetSelectRow(3));
    EXPECT_FALSE(g.GetSelectRow(2));
    g.SetRowCount(8);  // rising keeps the marks and adds unmarked ones
    EXPECT_EQ(g.GetSelectRowCount(), 3);
    EXPECT_FALSE(g.GetSelectRow(7));
    g.DeSelectAll();
    EXPECT_EQ(g.GetSelectRowCount(), 0);
    EXPECT_FALSE(g.GetSelectRow(99));
}

// MoveTo(-3, 0) clamps the column to 0 and the row to the first data row, 1. With 101 rows the
// last row is 100, so the top row stops at 91 and the last page of ten rows, 91 to 100, stays
// full. Afterwards the selection covers only the current row.
TEST(SortGridCore, MoveToClampsAndScrolls) {
    SortGridCore g;
    g.SetColCount(3);
    g.SetRowCount(101);
    g.SetClientSize(300, 17 * 11);  // a header and 10 rows
    g.MoveTo(-3, 0);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.TopRow(), 1);
    g.MoveTo(2, 50);
    EXPECT_EQ(g.Row(), 50);
    EXPECT_EQ(g.TopRow(), 49);
    g.MoveTo(1, 100);
    EXPECT_EQ(g.TopRow(), 101 - 10);  // never past the last full page
    EXPECT_EQ(g.Selection().Top, 100);
    EXPECT_EQ(g.Selection().Bottom, 100);
}

// SetColWidths cuts INT_MAX down to kMaxFileWidth and INT_MIN up to -1. The values -1, 0 and 150
// are kept as given. After that, every column is set to the largest width, and the moves right and
// back left must still scroll LeftCol.
TEST(SortGridCore, ExtremeWidthsAreCutAndScrollingStillWorks) {
    SortGridCore g;
    g.SetColCount(4);
    g.SetRowCount(3);
    g.SetClientSize(300, 100);
    struct Case {
        int given, kept;
    } cases[] = {{INT_MAX, SortGridCore::kMaxFileWidth}, {INT_MIN, -1}, {-1, -1}, {0, 0}, {150, 150}};
    for (const Case& c : cases) {
        g.SetColWidths(1, c.given);
        EXPECT_EQ(g.ColWidths(1), c.kept) << c.given;
    }
    // Every column as wide as it may be: the sum of widths does not wrap, so moving right scrolls
    // the current column into view.
    for (int c = 0; c < 4; ++c) g.SetColWidths(c, INT_MAX);
    g.MoveTo(3, 1);
    EXPECT_EQ(g.LeftCol(), 3);
    g.MoveTo(0, 1);
    EXPECT_EQ(g.LeftCol(), 0);
}

// BeginUpdate switches UpdateOnSizeChange off and EndUpdate switches it back on, so the row added
// during the update is not sorted in. Raising the count after the update sorts the new empty row
// first, then "0", "a", "b". OnSizeChanged is called exactly twice, and the first call receives
// the pair (2, 3).
TEST(SortGridCore, SizeChangesReSortOnlyOutsideUpdates) {
    SortGridCore g;
    Fill(g, {{"F", "K"}, {"b", "2"}, {"a", "1"}});
    std::vector<std::pair<int, int>> changes;
    g.OnSizeChanged = [&](int c, int r) { changes.emplace_back(c, r); };
    g.SetUpdateOnSizeChange(true);
    g.BeginUpdate();
    EXPECT_FALSE(g.UpdateOnSizeChange());
    g.SetRowCount(4);
    g.SetCells(0, 3, "0");
    g.SetCells(1, 3, "0");
    g.EndUpdate();
    EXPECT_TRUE(g.UpdateOnSizeChange());
    EXPECT_EQ(Column(g, 0), (Texts{"b", "a", "0"}));  // no sort inside the update
    g.SetRowCount(5);
    EXPECT_EQ(Column(g, 0), (Texts{"", "0", "a", "b"}));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_pair(2, 3));
    g.EndUpdate();  // without a BeginUpdate: harmless
    EXPECT_TRUE(g.UpdateOnSizeChange());
}
