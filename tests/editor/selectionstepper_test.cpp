// Stepping through the library's selected rows and the back and forward buttons' states.
#include <gtest/gtest.h>

#include <initializer_list>

#include "editor/selectionstepper.h"
#include "grid/sortgridcore.h"

namespace {

using zv::StepButton;

constexpr StepButton kOff{false, false};
constexpr StepButton kOn{true, true};

// A grid of `rows` data rows with the given rows marked; row `current` is the grid's current row.
struct Grid {
    zv::SortGridCore grid;
    Grid(int rows, std::initializer_list<int> marked) {
        grid.SetColCount(2);
        grid.SetRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r) grid.SetCells(0, r, "row" + std::to_string(r));
        for (int r : marked) grid.SetSelectRow(r, true);
    }
};

struct Expect {
    int row;
    StepButton back, forward;
};

void Check(const zv::SelectionStepper& s, const Expect& e) {
    EXPECT_EQ(s.CurrentRow(), e.row);
    EXPECT_EQ(s.Back(), e.back);
    EXPECT_EQ(s.Forward(), e.forward);
}

TEST(SelectionStepper, RowsThreeSevenNineForwardAndBack) {
    Grid g(10, {3, 7, 9});
    zv::SelectionStepper s;
    s.SetGrid(&g.grid);
    ASSERT_TRUE(s.Activate(5));
    Check(s, {3, kOff, kOn});  // the first selected row, only forward active
    ASSERT_TRUE(s.StepForward());
    Check(s, {7, kOn, kOn});
    ASSERT_TRUE(s.StepForward());
    Check(s, {9, kOn, kOff});  // nothing after 9: only back active
    EXPECT_FALSE(s.StepForward());
    Check(s, {9, kOn, kOff});
    ASSERT_TRUE(s.StepBack());
    Check(s, {7, kOn, kOn});
    ASSERT_TRUE(s.StepBack());
    Check(s, {3, kOff, kOn});
    EXPECT_FALSE(s.StepBack());
    Check(s, {3, kOff, kOn});
}

TEST(SelectionStepper, EdgesOfTheGrid) {
    struct Case {
        const char* name;
        int rows;
        std::initializer_list<int> marked;
        int gridRow;
        Expect afterActivate;
        Expect afterForward;
    };
    const Case cases[] = {
        // One or no selected row: the grid's current row; a forward step finds nothing further.
        {"no selection", 5, {}, 4, {4, kOff, kOff}, {4, kOn, kOff}},
        {"one selected row", 5, {2}, 4, {4, kOff, kOff}, {4, kOn, kOff}},
        // Marked first and last rows; the forward step from the last skips nothing.
        {"first and last rows", 4, {1, 4}, 2, {1, kOff, kOn}, {4, kOn, kOff}},
        {"neighbours", 6, {5, 6}, 1, {5, kOff, kOn}, {6, kOn, kOff}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g(c.rows, c.marked);
        zv::SelectionStepper s;
        s.SetGrid(&g.grid);
        s.Activate(c.gridRow);
        Check(s, c.afterActivate);
        s.StepForward();
        Check(s, c.afterForward);
    }
}

TEST(SelectionStepper, WithoutGridNothingMoves) {
    zv::SelectionStepper s;
    EXPECT_FALSE(s.Activate(3));
    EXPECT_FALSE(s.StepForward());
    EXPECT_FALSE(s.StepBack());
    Check(s, {-1, kOff, kOff});
}

}  // namespace
