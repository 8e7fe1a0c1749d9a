// The grid's drawing and interaction: header clicks sort with their direction rules, a pressed
// header is drawn down and the sorted one carries an arrow, texts too wide for their header are
// shortened, Shift and Ctrl select by mouse and keys, the wheel scrolls by its step, a click never
// scrolls the row away from under the mouse, and the operator resizes columns at the header.
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "grid/ui/sortgrid.h"

using zv::TSortDirection;
using zv::TSortGrid;

namespace {

// Rows "Artist 001".."Artist N" in column 1 (in that order), a hidden file column 0.
void Fill(TSortGrid& g, int rows) {
    g.SetColCount(3);
    g.SetRowCount(rows + 1);
    g.SetCells(0, 0, "File");
    g.SetCells(1, 0, "Artist");
    g.SetCells(2, 0, "Title");
    for (int r = 1; r <= rows; ++r) {
        char n[8];
        std::snprintf(n, sizeof n, "%03d", r);
        g.SetCells(0, r, std::string("/m/") + n);
        g.SetCells(1, r, std::string("Artist ") + n);
        g.SetCells(2, r, std::string("Title ") + n);
    }
    g.SetColWidths(0, -1);
    g.SetColWidths(1, 120);
    g.SetColWidths(2, 120);
    g.SetMultiSelect(true);
}

struct Shown {
    TSortGrid g;
    int pitch = 0;
    explicit Shown(int rows, int height = 200) {
        Fill(g, rows);
        g.resize(300, height);
        g.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&g));
        pitch = g.DefaultRowHeight() + 1;
    }
    QPoint RowAt(int row) const { return {30, (1 + row - g.TopRow()) * pitch + pitch / 2}; }
    QPoint Header(int col) const { return {col == 1 ? 30 : 150, 5}; }
    std::string First() const { return g.Cells(1, 1); }
    QImage Grab() { return g.viewport()->grab().toImage(); }
};

}  // namespace

TEST(SortGridInteraction, HeaderClicksSortWithTheirDirections) {
    Shown s(5);
    s.g.SetColWidths(2, 120);
    struct Step {
        int col;
        Qt::MouseButton button;
        TSortDirection direction;
        std::string first;
    };
    // Column 2 was never sorted: ascending, again descending, a third time ascending; a right
    // click always descending; column 1 after column 2 ascending.
    const std::vector<Step> steps = {{2, Qt::LeftButton, TSortDirection::sdAscending, "Artist 001"},
                                     {2, Qt::LeftButton, TSortDirection::sdDescending, "Artist 005"},
                                     {2, Qt::LeftButton, TSortDirection::sdAscending, "Artist 001"},
                                     {2, Qt::RightButton, TSortDirection::sdDescending, "Artist 005"},
                                     {2, Qt::RightButton, TSortDirection::sdDescending, "Artist 005"},
                                     {1, Qt::LeftButton, TSortDirection::sdAscending, "Artist 001"}};
    for (const Step& step : steps) {
        QTest::mouseClick(s.g.viewport(), step.button, {}, s.Header(step.col));
        EXPECT_EQ(s.g.SortOptions().SortCol(), step.col);
        EXPECT_EQ(s.g.SortOptions().SortDirection, step.direction);
        EXPECT_EQ(s.First(), step.first);
    }
}

TEST(SortGridInteraction, PressedHeaderDrawsDownAndMovingOffSortsNothing) {
    Shown s(5);
    s.g.SortOptions().SortDirection = TSortDirection::sdDescending;
    QTest::mousePress(s.g.viewport(), Qt::LeftButton, {}, s.Header(2));
    EXPECT_EQ(s.g.PressedColumn(), 2);
    const QImage down = s.Grab();
    // Pressed: the top-left frame line is the shadow, not the light.
    EXPECT_EQ(down.pixel(122, 0), s.g.palette().color(QPalette::Dark).rgb());
    QTest::mouseMove(s.g.viewport(), s.RowAt(3));
    EXPECT_EQ(s.g.PressedColumn(), -1);
    QTest::mouseRelease(s.g.viewport(), Qt::LeftButton, {}, s.RowAt(3));
    EXPECT_EQ(s.g.SortOptions().SortCol(), 1);  // unchanged: nothing sorted
    EXPECT_EQ(s.First(), "Artist 001");
    const QImage up = s.Grab();
    EXPECT_EQ(up.pixel(122, 0), s.g.palette().color(QPalette::Light).rgb());
}

TEST(SortGridInteraction, SortArrowInTheSortedHeaderOnly) {
    Shown s(3);
    s.g.SetCells(1, 0, "");  // no text to confuse the arrow with
    s.g.SetCells(2, 0, "");
    auto arrowInk = [&](int col) {
        const QImage img = s.Grab();
        const int right = col == 1 ? 119 : 240;
        int ink = 0;
        for (int y = 2; y < s.g.DefaultRowHeight() - 2; ++y)
            for (int x = right - 14; x < right - 2; ++x)
                if (img.pixel(x, y) != s.g.palette().color(QPalette::Button).rgb()) ++ink;
        return ink;
    };
    EXPECT_GT(arrowInk(1), 10);  // column 1 is the sort column from the start
    EXPECT_EQ(arrowInk(2), 0);
    s.g.SortOptions().SortActive = false;
    EXPECT_EQ(arrowInk(1), 0);
}

TEST(SortGridInteraction, HeaderTextsShortenedToFit) {
    const QFontMetrics m(QFont{});
    QString wide = "W";
    while (m.horizontalAdvance(wide) < 120) wide += 'W';
    for (int room : {63, 48}) {
        const QString s = TSortGrid::ShortHeaderText(wide, room, m);
        EXPECT_TRUE(s.endsWith("..")) << room;
        EXPECT_LE(m.horizontalAdvance(s), room);
        EXPECT_GT(m.horizontalAdvance(s + "W"), room);  // no more cut than needed
    }
    EXPECT_EQ(TSortGrid::ShortHeaderText("Year", 63, m), "Year");
    EXPECT_EQ(TSortGrid::ShortHeaderText("WWWWWW", 1, m).size(), 3);  // never below three
}

TEST(SortGridInteraction, CtrlAndShiftSelectByMouse) {
    Shown s(20);
    s.g.MoveTo(1, 2);
    // Ctrl held (the key reaches the grid first): the current row is marked, then each click
    // toggles.
    QTest::keyPress(&s.g, Qt::Key_Control, Qt::ControlModifier);
    for (int row : {4, 6, 8})
        QTest::mouseClick(s.g.viewport(), Qt::LeftButton, Qt::ControlModifier, s.RowAt(row));
    QTest::keyRelease(&s.g, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(s.g.MultiSelectMode());
    std::vector<int> marked;
    for (int r = 1; r < s.g.RowCount(); ++r)
        if (s.g.GetSelectRow(r)) marked.push_back(r);
    EXPECT_EQ(marked, (std::vector<int>{2, 4, 6, 8}));
    QTest::mouseClick(s.g.viewport(), Qt::LeftButton, Qt::ControlModifier, s.RowAt(4));
    EXPECT_FALSE(s.g.GetSelectRow(4));
    // Shift from the anchor (the last click) to row 11, without the key ever reaching the grid.
    QTest::mouseClick(s.g.viewport(), Qt::LeftButton, Qt::ShiftModifier, s.RowAt(11));
    EXPECT_EQ(s.g.GetSelectRowCount(), 3 + 8);  // 2, 6, 8 and 4..11 less the 4 already counted
    // A plain click on a marked row keeps the selection (to drag it); on an unmarked one clears it.
    QTest::mouseClick(s.g.viewport(), Qt::LeftButton, {}, s.RowAt(6));
    EXPECT_TRUE(s.g.MultiSelectMode());
    QTest::mouseClick(s.g.viewport(), Qt::LeftButton, {}, s.RowAt(15));
    EXPECT_FALSE(s.g.MultiSelectMode());
    EXPECT_EQ(s.g.GetSelectRowCount(), 0);
}

TEST(SortGridInteraction, ShiftSelectsByKeysAndAPlainKeyClears) {
    Shown s(20);
    s.g.MoveTo(1, 5);
    QTest::keyPress(&s.g, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(&s.g, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&s.g, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(&s.g, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(s.g.Row(), 7);
    for (int r : {5, 6, 7}) EXPECT_TRUE(s.g.GetSelectRow(r)) << r;
    EXPECT_EQ(s.g.GetSelectRowCount(), 3);
    // The marks are what is highlighted now, not just the current row.
    const QImage img = s.Grab();
    const QRgb lit = s.g.palette().color(QPalette::Highlight).rgb();
    EXPECT_EQ(img.pixel(100, s.RowAt(5).y()), lit);
    EXPECT_NE(img.pixel(100, s.RowAt(8).y()), lit);
    QTest::keyClick(&s.g, Qt::Key_Down);
    EXPECT_FALSE(s.g.MultiSelectMode());
    EXPECT_EQ(s.g.GetSelectRowCount(), 0);
}

TEST(SortGridInteraction, ClickKeepsTheRowUnderTheMouseAndWheelScrollsByItsStep) {
    Shown s(200);
    s.g.resize(300, 21 * s.pitch + s.g.height() - s.g.viewport()->height());  // 20 data rows fit
    ASSERT_EQ(s.g.VisibleRowCount(), 20);
    s.g.SetTopRow(50);
    QTest::mouseClick(s.g.viewport(), Qt::LeftButton, {}, s.RowAt(60));
    EXPECT_EQ(s.g.Row(), 60);
    EXPECT_EQ(s.g.TopRow(), 50);  // no jump: a double click lands on the same row
    struct Case {
        int increment;
        int down, up;  // top row after one step down from 50, and one up from 50
    };
    for (const Case& c : std::vector<Case>{{0, 69, 31}, {3, 53, 47}, {20, 69, 31}, {60, 69, 31}}) {
        ASSERT_TRUE(s.g.SetWheelIncrement(c.increment));
        EXPECT_EQ(s.g.WheelTopRow(50, true), c.down) << c.increment;
        EXPECT_EQ(s.g.WheelTopRow(50, false), c.up) << c.increment;
    }
    EXPECT_FALSE(s.g.SetWheelIncrement(-1));
    s.g.SetWheelIncrement(0);
    EXPECT_EQ(s.g.WheelTopRow(10, false), 1);    // not past the top
    EXPECT_EQ(s.g.WheelTopRow(170, true), 181);  // the last page
    QWheelEvent wheel(QPointF(30, 60), s.g.viewport()->mapToGlobal(QPointF(30, 60)), {}, QPoint(0, -120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(s.g.viewport(), &wheel);
    EXPECT_EQ(s.g.TopRow(), 69);
    EXPECT_EQ(s.g.Row(), 60);  // the wheel never moves the current row
}

TEST(SortGridInteraction, OperatorResizesAColumnAndIsToldOnce) {
    Shown s(3);
    QSignalSpy changed(&s.g, &TSortGrid::columnWidthsChanged);
    const int edge = 120;  // the right edge of column 1 (column 0 hidden)
    QTest::mousePress(s.g.viewport(), Qt::LeftButton, {}, QPoint(edge, 5));
    QTest::mouseMove(s.g.viewport(), QPoint(edge + 40, 5));
    QTest::mouseRelease(s.g.viewport(), Qt::LeftButton, {}, QPoint(edge + 40, 5));
    EXPECT_EQ(s.g.ColWidths(1), 160);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(s.g.SortOptions().SortDirection, TSortDirection::sdAscending);  // no sort either
}

TEST(SortGridInteraction, FocusRectangleAcrossTheCurrentRow) {
    Shown s(5);
    s.g.MoveTo(1, 2);
    s.g.setFocus();
    s.g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.g));
    const QImage img = s.Grab();
    const int y = s.RowAt(2).y() - s.pitch / 2;  // the row's top line
    const QRgb lit = s.g.palette().color(QPalette::Highlight).rgb();
    int dots = 0;
    for (int x = 2; x < 238; ++x)
        if (img.pixel(x, y) != lit) ++dots;
    EXPECT_GT(dots, 60);  // a dotted line over both columns
}
