// TSortGrid: the sort grid as a widget. All data, sorting, search, filter and file work is the
// widget-free SortGridCore it extends; this class draws the header row as raised buttons that
// press down (with the sort arrow and texts shortened to fit) and the data rows (highlighted from
// the current row or the marks, a focus rectangle across the current row), sorts on header
// clicks, selects several rows with Shift and Ctrl by mouse and keys, scrolls by the wheel step,
// lets the operator resize columns at the header's cell edges, and reports clicks, keys and drops
// as signals. Subclasses (the playlist) override DrawCell, the mouse and key handlers or the drag
// and drop hooks. UI thread only.
#pragma once

#include <QAbstractScrollArea>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPixmap>
#include <functional>

#include "grid/sortgridcore.h"

namespace zv {

// The format of one cell, asked for before it is drawn (owner drawing).
struct TFormatOptions {
    QBrush Brush;      // fills the cell rectangle
    QFont Font;        // the text's font
    QColor FontColor;  // the text's colour
    TAlignment Alignment = TAlignment::taLeftJustify;
    bool SkipText = false;  // when set, the text is not drawn
};

enum class TBitmapColor { bcNormal, bcBlue };

class TSortGrid : public QAbstractScrollArea, public SortGridCore {
    Q_OBJECT

  public:
    explicit TSortGrid(QWidget* parent = nullptr);
    ~TSortGrid() override;

    // Owner drawing: asked for each cell's format; then called after the cell was drawn.
    std::function<void(int col, int row, TGridDrawState state, TFormatOptions& format)> OnGetCellFormat;
    std::function<void(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state)>
        OnDrawCell;

    // Fills the format with the current brush, font and AlignmentHorz, then asks OnGetCellFormat.
    virtual void InitializeFormatOptions(int ACol, int ARow, TFormatOptions& FormatOptions);

    // Geometry: the cell under a point of the viewport (col or row -1 when none) and a cell's
    // rectangle in viewport coordinates (empty when not shown).
    QPoint MouseCoord(const QPoint& pos) const;
    QRect CellRect(int ACol, int ARow) const;

    // Rows per wheel step; 0 means one page less one row. A negative value is refused.
    int WheelMoveBy() const { return wheelMoveBy_; }
    bool SetWheelIncrement(int value);
    TBitmapColor BitmapColor() const { return bitmapColor_; }
    void SetBitmapColor(TBitmapColor value);
    QColor FixedTextColor() const { return fixedTextColor_; }
    void SetFixedTextColor(const QColor& color);
    // The playlist's mark glyphs: 0 Play1, 1 Play2, 2 Played, 3 PlayNot.
    void SetPlayGlyph(int index, const QPixmap& glyph);
    QPixmap PlayGlyph(int index) const;
    // Column 0 drawn as a fixed column and the focus rectangle from column 1 (the playlist).
    bool FixedFirstColumn() const { return fixedFirstColumn_; }
    void SetFixedFirstColumn(bool on) { fixedFirstColumn_ = on; }

    // A header text cut to `room` pixels: its end becomes ".." and characters go before it
    // until it fits or only three characters are left; texts that fit stay as they are.
    static QString ShortHeaderText(const QString& text, int room, const QFontMetrics& metrics);
    // The top row after one wheel step down (or up) from `top`.
    int WheelTopRow(int top, bool down) const;
    // The header column drawn pressed (-1 none).
    int PressedColumn() const { return headerDown_ ? pressedCol_ : -1; }

  signals:
    void cellSelected(int col, int row);
    void cellDoubleClicked(int col, int row);
    void headerClicked(int col);
    void gridKeyPressed(int key, Qt::KeyboardModifiers modifiers);
    void sizeChanged(int oldColCount, int oldRowCount);
    void columnWidthsChanged();
    void beginSort(int col);
    // Drag and drop (the widget accepts drops only after setAcceptDrops(true)).
    void gridDragMove(QDragMoveEvent* event);
    void gridDrop(QDropEvent* event);

  public:
    void SortColumn(int ACol) override;

  protected:
    // Draws one cell: background, then the text unless SkipText; then OnDrawCell.
    virtual void DrawCell(QPainter& painter, int ACol, int ARow, const QRect& rect, TGridDrawState state);
    virtual void DrawFixedCell(QPainter& painter, const QRect& rect, bool pressed);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // SortGridCore hooks.
    void UpdateStateChanged(bool updating) override;
    void ContentChanged() override;
    void CurrentCellChanged() override;
    void LayoutChanged() override;
    void ColWidthsChanged() override;
    void SizeChanged(int OldColCount, int OldRowCount) override;

  private:
    void SyncScrollBars();
    int RowHeight() const { return DefaultRowHeight(); }
    void DrawSortArrow(QPainter& painter, const QRect& rect);
    // The column whose right edge is under x in the header (-1 none): the operator resizes it.
    int ColumnEdgeAt(int x) const;
    // Makes a data row current without scrolling it away from under the mouse.
    void SelectRowAt(int col, int row);

    int wheelMoveBy_ = 0;
    TBitmapColor bitmapColor_ = TBitmapColor::bcNormal;
    QColor fixedTextColor_;
    QPixmap glyphs_[4];
    bool fixedFirstColumn_ = false;
    QPoint pressCell_{-1, -1};
    bool headerDown_ = false;
    int pressedCol_ = -1;
    int savedLeftCol_ = 0;
    int rightEdge_ = 0;  // right edge of the cells drawn by the last paint
    int resizingCol_ = -1;
    int resizeFromX_ = 0;
    int resizeFromWidth_ = 0;
    bool syncing_ = false;
    bool frozen_ = false;
    QWidget* frozenWidget_ = nullptr;
};

}  // namespace zv
