// The grid widget: it draws the header and the rows (an offscreen grab shows them), scrolls,
// and reports clicks and keys.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "grid/ui/sortgrid.h"

using zv::TSortGrid;

namespace {

// Row 0 holds the headers and column 0 is hidden with width -1, so column 1 is drawn at x 0 and
// column 2 at x 120.
void FillGrid(TSortGrid& g, int rows) {
    g.SetColCount(3);
    g.SetRowCount(rows + 1);
    g.SetCells(0, 0, "File");
    g.SetCells(1, 0, "Artist");
    g.SetCells(2, 0, "Title");
    for (int r = 1; r <= rows; ++r) {
        g.SetCells(0, r, "/m/" + std::to_string(r) + ".mp3");
        g.SetCells(1, r, "Artist " + std::to_string(r));
        g.SetCells(2, r, "Title " + std::to_string(r));
    }
    g.SetColWidths(0, -1);
    g.SetColWidths(1, 120);
    g.SetColWidths(2, 120);
}

// Pixels of a horizontal band that differ from the colour at its right end (the background).
int InkInBand(const QImage& img, int top, int height, int width) {
    // Each line is compared with its own pixel at width-2, and a margin of 2 lines and 4 columns
    // is left out so frame edges add little.
    int ink = 0;
    for (int y = top + 2; y < top + height - 2; ++y) {
        const QRgb bg = img.pixel(width - 2, y);
        for (int x = 4; x < width - 4; ++x)
            if (img.pixel(x, y) != bg) ++ink;
    }
    return ink;
}

}  // namespace

TEST(SortGridWidget, GrabShowsHeaderAndRows) {
    TSortGrid g;
    FillGrid(g, 3);
    g.SetRowCount(5);  // row 4 is empty
    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const QImage img = g.viewport()->grab().toImage();
    // Each row takes its height plus one grid line, so the header band starts at y 0 and data row
    // r at r*pitch.
    const int pitch = g.DefaultRowHeight() + 1;
    // Row 4 has no text, so its band gives the ink of lines and edges alone, the baseline for the
    // checks below.
    const int empty = InkInBand(img, 4 * pitch, pitch, 240);       // cell edges only
    EXPECT_GT(InkInBand(img, 0, pitch, 240), empty + 20);          // header texts and frames
    EXPECT_GT(InkInBand(img, 2 * pitch, pitch, 240), empty + 20);  // row 2's texts
    // Rows 0 to 4 end at 5*pitch, so the band at 7*pitch is past the last row.
    EXPECT_EQ(InkInBand(img, 7 * pitch, pitch, 240), 0);           // nothing below the last row
    // The current row (1) is highlighted.
    EXPECT_EQ(img.pixel(118, pitch + 1), g.palette().color(QPalette::Highlight).rgb());
    EXPECT_NE(img.pixel(118, 2 * pitch + 1), g.palette().color(QPalette::Highlight).rgb());
}

TEST(SortGridWidget, OwnerDrawingCanAlignAndSkipText) {
    TSortGrid g;
    FillGrid(g, 2);
    g.SetRowCount(4);  // row 3 is empty
    int asked = 0;
    g.OnGetCellFormat = [&](int col, int row, zv::TGridDrawState state, zv::TFormatOptions& f) {
        ++asked;
        // Text is skipped in every data row, so row 2's band must draw no more ink than the empty
        // row 3.
        if (row > 0) f.SkipText = true;
        EXPECT_EQ(state.Fixed, row == 0);
        (void)col;
    };
    g.resize(300, 120);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const QImage img = g.viewport()->grab().toImage();
    EXPECT_GT(asked, 0);
    const int pitch = g.DefaultRowHeight() + 1;
    EXPECT_EQ(InkInBand(img, 2 * pitch, pitch, 240), InkInBand(img, 3 * pitch, pitch, 240));
}

TEST(SortGridWidget, ScrollsAndReportsClicksAndKeys) {
    TSortGrid g;
    FillGrid(g, 100);
    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QSignalSpy selected(&g, &TSortGrid::cellSelected);
    QSignalSpy doubled(&g, &TSortGrid::cellDoubleClicked);
    QSignalSpy header(&g, &TSortGrid::headerClicked);
    g.MoveTo(1, 60);
    // Moving to a row below the view scrolls it, and the scroll bar value follows TopRow.
    EXPECT_EQ(g.TopRow(), 59);
    EXPECT_EQ(g.verticalScrollBar()->value(), 59);
    // Setting the scroll bar moves TopRow too, so the two stay equal in both directions.
    g.verticalScrollBar()->setValue(10);
    EXPECT_EQ(g.TopRow(), 10);
    const int pitch = g.DefaultRowHeight() + 1;
    // y = 2*pitch+5 is inside the second band below the header, which with TopRow 10 is row 11.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(30, 2 * pitch + 5));
    EXPECT_EQ(g.Row(), 11);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(1).toInt(), 11);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, QPoint(30, 2 * pitch + 5));
    EXPECT_GE(doubled.count(), 1);
    g.SortOptions().SortActive = false;  // header sorts have a test of their own
    // y = 5 is the header; x = 30 falls in column 1 because column 0 is hidden.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(30, 5));
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header.at(0).at(0).toInt(), 1);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 12);
    // End goes to the last row, 100, and scrolls so that it is on screen.
    QTest::keyClick(&g, Qt::Key_End);
    EXPECT_EQ(g.Row(), 100);
    EXPECT_GE(g.TopRow() + g.VisibleRowCount(), 101);
}
