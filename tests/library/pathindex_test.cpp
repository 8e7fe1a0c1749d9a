// The path index of the scan's duplicate check: exact answers for a large library, and for many
// rows added after it was built (the table grows and rehashes).
#include <gtest/gtest.h>

#include <string>

#include "grid/sortgridcore.h"
#include "library/pathindex.h"

namespace {

std::string PathOf(int i) {
    return "/music/Genre " + std::to_string(i % 17) + "/Track " + std::to_string(i) + ".mp3";
}

TEST(PathIndexTest, ExactAnswersAfterBuildingAndGrowing) {
    zv::SortGridCore grid;
    grid.SetColCount(3);
    const int built = 20000;
    grid.SetRowCount(built + 2);
    for (int r = 1; r <= built; ++r) grid.SetCells(0, r, PathOf(r));
    // Row built+1 is empty: empty cells are not paths.
    PathIndex index;
    index.Build(grid, 0);
    EXPECT_EQ(index.Size(), static_cast<size_t>(built));

    // Many more rows than the index was built for: it grows while they come.
    const int added = 30000;
    for (int i = 0; i < added; ++i) {
        const int row = grid.RowCount();
        grid.SetRowCount(row + 1);
        grid.SetCells(0, row, PathOf(built + 1 + i));
        index.Add(PathOf(built + 1 + i), row);
    }
    EXPECT_EQ(index.Size(), static_cast<size_t>(built + added));

    int found = 0;
    for (int i = 1; i <= built + added; ++i) found += index.Contains(grid, 0, PathOf(i));
    EXPECT_EQ(found, built + added);

    const std::string absent[] = {
        "",                             // the empty row
        "/music/Genre 1/Track 1.MP3",   // case differs: another file
        "/MUSIC/Genre 1/Track 1.mp3",   //
        "/music/Genre 1/Track 1.mp",    // a part of a stored path
        "music/Genre 1/Track 1.mp3",    //
        "/music/Genre 1/Track 1.mp3 ",  // longer than a stored path
        PathOf(built + added + 1),      // never stored
    };
    for (const std::string& p : absent) EXPECT_FALSE(index.Contains(grid, 0, p)) << "'" << p << "'";
}

TEST(PathIndexTest, ComparesTheGridCellNotJustTheHash) {
    zv::SortGridCore grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.SetCells(0, 1, "/a.mp3");
    grid.SetCells(0, 2, "/b.mp3");
    PathIndex index;
    index.Build(grid, 0);
    EXPECT_TRUE(index.Contains(grid, 0, "/a.mp3"));
    // A cell changed behind the index's back: its old path is no longer reported as present.
    grid.SetCells(0, 1, "/c.mp3");
    EXPECT_FALSE(index.Contains(grid, 0, "/a.mp3"));
    EXPECT_TRUE(index.Contains(grid, 0, "/b.mp3"));
    // Another column is another index.
    grid.SetCells(1, 1, "/b.mp3");
    PathIndex second;
    second.Build(grid, 1);
    EXPECT_EQ(second.Size(), 1u);
    EXPECT_TRUE(second.Contains(grid, 1, "/b.mp3"));
    EXPECT_FALSE(second.Contains(grid, 1, "/c.mp3"));
    PathIndex empty;
    EXPECT_FALSE(empty.Contains(grid, 0, "/b.mp3"));
}

}  // namespace
