// TSortGrid: the sort grid as a widget. All data, sorting, search, filter and file work is the
// widget-free SortGridCore it extends; this class draws the header row and the data rows, scrolls,
// moves the current row with the keys and the mouse, and reports clicks, keys and drops as
// signals. Subclasses (the playlist) override DrawCell, the mouse and key handlers or the drag
// and drop hooks. UI thread only.
#pragma once

#include <QAbstractScrollArea>
#include <QBrush>
#include <QColor>
#include <QFont>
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
    void keyPressEvent(QKeyEvent* event) override;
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

    int wheelMoveBy_ = 0;
    TBitmapColor bitmapColor_ = TBitmapColor::bcNormal;
    QColor fixedTextColor_;
    QPixmap glyphs_[4];
    bool syncing_ = false;
    bool frozen_ = false;
    QWidget* frozenWidget_ = nullptr;
};

}  // namespace zv
