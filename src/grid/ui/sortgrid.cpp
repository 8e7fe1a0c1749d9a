/*
 * Draws a sortable grid of text cells on a Qt scroll area's viewport and turns mouse, wheel and
 * key input into calls on the SortGridCore it derives from. Row 0 is the header and is always
 * drawn at the top. Data rows start at TopRow below it. Each row and each visible column takes its
 * size plus one pixel of grid line, and hidden columns (negative width) take no room. The core
 * reports changes through hooks overridden here. While the core is updating (frozen_), repaints
 * and scroll-bar syncing are skipped, and both catch up once when the update ends. A header click
 * sorts on release, and a drag on a header cell edge resizes that column.
 */
#include "grid/ui/sortgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace zv {

TSortGrid::TSortGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);  // the resize cursor at the header's cell edges
    fixedTextColor_ = palette().color(QPalette::WindowText);
    // Scroll-bar values are row and column indices, not pixels, so one step moves one row or one
    // column.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    SyncScrollBars();
}

TSortGrid::~TSortGrid() {
    // Ending a freeze that is still open restores the override cursor and the frozen widget's
    // updates.
    if (frozen_) UpdateStateChanged(false);
}

// --- Geometry ----------------------------------------------------------------------------------

QPoint TSortGrid::MouseCoord(const QPoint& pos) const {
    // Returns (column, row) under a viewport point, with -1 for either one that falls outside; the
    // last pixel of each column's span is its grid line.
    int col = -1;
    int x = 0;
    for (int c = LeftCol(); c < ColCount(); ++c) {
        const int w = ColWidths(c);
        if (w < 0) continue;
        if (pos.x() >= x && pos.x() < x + w + 1) {
            col = c;
            break;
        }
        x += w + 1;
    }
    int row = -1;
    if (pos.y() >= 0 && pos.y() < RowHeight() + 1) {
        row = 0;
    } else if (pos.y() >= 0) {
        // Example: RowHeight 20, TopRow 5, y 50 gives 5 + (50 - 21) / 21 = 6; y 21 to 41 gives row
        // 5.
        const int r = TopRow() + (pos.y() - RowHeight() - 1) / (RowHeight() + 1);
        if (r < RowCount()) row = r;
    }
    return QPoint(col, row);
}

QRect TSortGrid::CellRect(int ACol, int ARow) const {
    // An empty rectangle means the cell is not on screen: left of LeftCol, hidden, or scrolled
    // out; the header row is never scrolled out.
    if (ACol < LeftCol() || ACol >= ColCount() || ColWidths(ACol) < 0) return {};
    if (ARow != 0 && (ARow < TopRow() || ARow >= RowCount())) return {};
    int x = 0;
    for (int c = LeftCol(); c < ACol; ++c)
        if (ColWidths(c) >= 0) x += ColWidths(c) + 1;
    // Example: RowHeight 20, TopRow 5, row 6 gives y = 21 * 2 = 42; the width leaves out the grid
    // line.
    const int y = ARow == 0 ? 0 : (RowHeight() + 1) * (1 + ARow - TopRow());
    return QRect(x, y, ColWidths(ACol), RowHeight());
}

// --- Properties --------------------------------------------------------------------------------

bool TSortGrid::SetWheelIncrement(int value) {
    // 0 makes WheelTopRow step by a page less one row.
    if (value < 0) return false;  // "Value must be 0 (= VisibleRowCount), or higher"
    wheelMoveBy_ = value;
    return true;
}

void TSortGrid::SetBitmapColor(TBitmapColor value) {
    bitmapColor_ = value;
    viewport()->update();
}

void TSortGrid::SetFixedTextColor(const QColor& color) {
    fixedTextColor_ = color;
    viewport()->update();
}

void TSortGrid::SetPlayGlyph(int index, const QPixmap& glyph) {
    if (index >= 0 && index < 4) glyphs_[index] = glyph;
}

QPixmap TSortGrid::PlayGlyph(int index) const {
    return index >= 0 && index < 4 ? glyphs_[index] : QPixmap();
}

// --- Drawing -----------------------------------------------------------------------------------

void TSortGrid::InitializeFormatOptions(int ACol, int ARow, TFormatOptions& FormatOptions) {
    // Defaults come first so the OnGetCellFormat callback can override any of them, SkipText
    // included.
    FormatOptions.Alignment = AlignmentHorz();
    FormatOptions.SkipText = false;
    if (OnGetCellFormat) OnGetCellFormat(ACol, ARow, GetCellDrawState(ACol, ARow, hasFocus()), FormatOptions);
}

void TSortGrid::DrawFixedCell(QPainter& painter, const QRect& rect, bool pressed) {
    // Three two-segment lines: shadow inside bottom-right, light top-left, black outer bottom-right.
    const QPalette& pal = palette();
    const QColor shadow = pal.color(QPalette::Dark);
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // Pressed swaps the shadow and light pens and darkens the outer edge, so the cell looks
    // sunken.
    painter.setPen(pressed ? pal.color(QPalette::Button) : shadow);
    painter.drawLine(l, b - 1, r - 1, b - 1);
    painter.drawLine(r - 1, b - 1, r - 1, t);
    painter.setPen(pressed ? shadow : pal.color(QPalette::Light));
    painter.drawLine(l, b - 1, l, t);
    painter.drawLine(l, t, r, t);
    painter.setPen(pressed ? shadow : QColor(Qt::black));
    painter.drawLine(l, b, r, b);
    painter.drawLine(r, b, r, t - 1);
}

QString TSortGrid::ShortHeaderText(const QString& text, int room, const QFontMetrics& metrics) {
    // Text that fits, or is shorter than two characters, is returned unchanged.
    if (metrics.horizontalAdvance(text) <= room || text.size() < 2) return text;
    QString s = text.left(text.size() - 2) + QStringLiteral("..");
    while (metrics.horizontalAdvance(s) > room && s.size() > 3) s.remove(s.size() - 3, 1);
    return s;
}

void TSortGrid::DrawSortArrow(QPainter& painter, const QRect& rect) {
    // 8 by 7 pixels, 4 pixels plus its width from the right edge, its top at half the header
    // height less 3.
    const int x = rect.right() + 1 - 4 - 8;
    // Placed from RowHeight only, which fits the header row at y 0.
    const int y = RowHeight() / 2 - 3;
    const bool up = SortOptions().SortDirection == TSortDirection::sdAscending;
    const QColor ink =
        bitmapColor_ == TBitmapColor::bcBlue ? QColor(0, 0, 160) : palette().color(QPalette::Dark);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (int i = 0; i < 7; ++i) {
        // Row i of the triangle, widest at the base.
        const int half = up ? (i * 4) / 6 : ((6 - i) * 4) / 6;
        painter.drawRect(QRect(x + 4 - half, y + i, std::max(1, 2 * half), 1));
    }
    painter.restore();
}

void TSortGrid::DrawCell(QPainter& painter, int ACol, int ARow, const QRect& rect, TGridDrawState state) {
    // The rightmost pixel drawn in this paint; paintEvent ends the focus rectangle there.
    rightEdge_ = std::max(rightEdge_, rect.right());
    const QPalette& pal = palette();
    TFormatOptions format;
    format.Font = font();
    QRect box = rect;
    const bool fixed = state.Fixed || (fixedFirstColumn_ && ACol == 0);
    if (fixed) {
        format.Brush = pal.brush(QPalette::Button);
        format.FontColor = fixedTextColor_;
        painter.fillRect(rect, format.Brush);
        const bool pressed = headerDown_ && pressedCol_ == ACol && ARow == 0;
        DrawFixedCell(painter, rect, pressed);
        // The pressed header's content moves one pixel down and right, along with its sunken
        // edges.
        if (pressed) box.translate(1, 1);
    } else {
        // In multi-select mode the selection set decides the highlight; otherwise only the current
        // row is highlighted.
        const bool highlighted = MultiSelectMode() ? GetSelectRow(ARow) : ARow == Row();
        format.Brush = pal.brush(highlighted ? QPalette::Highlight : QPalette::Base);
        format.FontColor = pal.color(highlighted ? QPalette::HighlightedText : QPalette::Text);
        painter.fillRect(rect, format.Brush);
    }
    InitializeFormatOptions(ACol, ARow, format);
    const std::string_view view = CellView(ACol, ARow);
    QString text = QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
    const QFontMetrics metrics(format.Font);
    const bool sorted = ARow == 0 && SortOptions().SortActive && ACol == SortOptions().SortCol();
    // The header text leaves 16 pixels for the sort arrow and its margins, or 1 pixel without it.
    if (ARow == 0) text = ShortHeaderText(text, ColWidths(ACol) - (sorted ? 16 : 1), metrics);
    if (sorted) {
        DrawSortArrow(painter, box);
        // Right-aligned or centred header text is placed within the room left of the arrow.
        box.setRight(box.right() - 4 - 8);
    }
    if (format.SkipText || text.isEmpty()) {
        // The owner's drawing still runs for skipped or empty cells.
        if (OnDrawCell) OnDrawCell(painter, ACol, ARow, rect, state);
        return;
    }
    // A two-pixel margin on each side. Centred example: box width 100, text 40 gives x = left +
    // 30.
    int x = box.left() + 2;
    const int textWidth = metrics.horizontalAdvance(text);
    if (format.Alignment == TAlignment::taRightJustify)
        x = box.left() + box.width() - textWidth - 2;
    else if (format.Alignment == TAlignment::taCenter)
        x = box.left() + (box.width() - textWidth) / 2;
    painter.save();
    // Intersected with the cell, since a pressed header box extends one pixel past it.
    painter.setClipRect(box.intersected(rect));
    painter.setFont(format.Font);
    painter.setPen(format.FontColor);
    // The drawing rectangle is at least as wide as the text, so only the clip set above decides
    // what is cut off.
    painter.drawText(QRect(x, box.top(), std::max(textWidth, box.width()) + 4, box.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text);
    painter.restore();
    if (OnDrawCell) OnDrawCell(painter, ACol, ARow, rect, state);
}

void TSortGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().brush(QPalette::Window));
    // Reset before the cells are drawn, so it ends up holding this paint's rightmost cell.
    rightEdge_ = 0;
    const int h = viewport()->height();
    const bool focus = hasFocus();
    auto drawRow = [&](int r, int y) {
        int x = 0;
        // Columns stop once x passes the viewport width; hidden columns are skipped without
        // advancing x.
        for (int c = LeftCol(); c < ColCount() && x < viewport()->width(); ++c) {
            const int w = ColWidths(c);
            if (w < 0) continue;
            DrawCell(painter, c, r, QRect(x, y, w, RowHeight()), GetCellDrawState(c, r, focus));
            x += w + 1;
        }
    };
    // The header is drawn first and at y 0, whatever TopRow is.
    drawRow(0, 0);
    int y = RowHeight() + 1;
    for (int r = TopRow(); r < RowCount() && y < h; ++r, y += RowHeight() + 1) drawRow(r, y);
    // The focus rectangle across the current row, from the first column that is not fixed.
    if (!focus || Row() < TopRow() || Row() >= TopRow() + VisibleRowCount() + 1) return;
    int first = fixedFirstColumn_ ? 1 : 0;
    while (first < ColCount() && ColWidths(first) < 0) ++first;
    // Starts at the first visible non-fixed column or LeftCol, whichever is further right, and
    // runs to the last drawn cell.
    QRect cell = CellRect(std::max(first, LeftCol()), Row());
    if (cell.isEmpty()) return;
    cell.setRight(rightEdge_);
    if (cell.right() <= cell.left()) return;
    // The dotted pen contrasts with the row's fill: highlighted text colour on a selected row,
    // plain text colour otherwise.
    const bool lit = MultiSelectMode() ? GetSelectRow(Row()) : true;
    painter.setPen(QPen(palette().color(lit ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
}

// --- Scrolling ---------------------------------------------------------------------------------

void TSortGrid::SyncScrollBars() {
    // syncing_ makes scrollContentsBy ignore the value changes made here.
    syncing_ = true;
    const int page = std::max(VisibleRowCount(), 1);
    // Starts at 1 because the header is never scrolled. Example: 100 rows and a page of 20 give
    // the range 1 to 80.
    verticalScrollBar()->setRange(1, std::max(1, RowCount() - page));
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setValue(TopRow());
    horizontalScrollBar()->setRange(0, std::max(0, ColCount() - 1));
    horizontalScrollBar()->setPageStep(std::max(VisibleColCount(), 1));
    horizontalScrollBar()->setValue(LeftCol());
    syncing_ = false;
}

void TSortGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Hands the new viewport size to the core.
    SetClientSize(viewport()->width(), viewport()->height());
}

void TSortGrid::scrollContentsBy(int, int) {
    if (syncing_) return;
    // Scroll-bar values are taken directly as the top row and left column.
    SetTopRow(verticalScrollBar()->value());
    SetLeftCol(horizontalScrollBar()->value());
}

int TSortGrid::WheelTopRow(int top, bool down) const {
    const int visible = std::max(VisibleRowCount(), 1);
    // The step is wheelMoveBy_ when it lies in 1 to visible - 1; otherwise it is a page less one
    // row, and at least 1.
    const int step = wheelMoveBy_ < 1 || wheelMoveBy_ >= visible ? std::max(visible - 1, 1) : wheelMoveBy_;
    // Example: visible 20, step 19, 100 rows. Top 50 moves to 69 because 90 < 100. From 69, 109 is
    // not below 100, so the top jumps to the last page, 80.
    if (down) return top + 2 * visible < RowCount() ? top + step : std::max(1, RowCount() - visible);
    return step < top ? top - step : 1;
}

void TSortGrid::wheelEvent(QWheelEvent* event) {
    // The wheel scrolls; it never moves the current row.
    const int steps = event->angleDelta().y() / 120;
    int top = TopRow();
    for (int i = 0; i < std::abs(steps); ++i) top = WheelTopRow(top, steps < 0);
    if (top != TopRow()) SetTopRow(top);
    event->accept();
}

// --- Mouse and keys ----------------------------------------------------------------------------

int TSortGrid::ColumnEdgeAt(int x) const {
    // Starting at -1 makes edge land on each column's grid-line pixel: a column of width 30 at x 0
    // has its edge at 30.
    int edge = -1;
    for (int c = LeftCol(); c < ColCount(); ++c) {
        const int w = ColWidths(c);
        if (w < 0) continue;
        edge += w + 1;
        // A hit within 2 pixels returns the column left of that line, so that column is the one
        // resized.
        if (std::abs(x - edge) <= 2) return c;
        if (edge > x + 2) break;
    }
    return -1;
}

void TSortGrid::SelectRowAt(int col, int row) {
    // MoveTo would scroll the row to the top: under the mouse it stays where it is.
    if (col >= 0) SetCol(col);
    SetRow(row);
    const int visible = std::max(VisibleRowCount(), 1);
    // Only a row below the page scrolls, and it is brought to the bottom line.
    if (row >= TopRow() + visible) SetTopRow(row - visible + 1);
}

void TSortGrid::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const QPoint pos = event->position().toPoint();
    // Restored on release, so a click never leaves the grid scrolled sideways.
    savedLeftCol_ = LeftCol();
    QPoint cell = MouseCoord(pos);
    if (cell.x() >= 0 && cell.y() < 0) cell.setY(RowCount() - 1);  // below the last row: the last row
    pressCell_ = cell;
    // Only Shift and Ctrl count; other modifiers are masked out.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (cell.y() == 0 && event->button() == Qt::LeftButton) {
        const int edge = ColumnEdgeAt(pos.x());
        // A press on a header cell edge only starts a resize; the rest of the press handling is
        // skipped.
        if (edge >= 0) {
            resizingCol_ = edge;
            resizeFromX_ = pos.x();
            resizeFromWidth_ = ColWidths(edge);
            return;
        }
    }
    if (cell.x() < 0) return;
    if (cell.y() >= 1) {
        const int row = cell.y();
        // Shift or Ctrl held where the key itself never reached the grid: as if it had.
        if (!MultiSelectMode() && MultiSelect() && mods && event->button() == Qt::LeftButton) {
            SetSelectRow(Row(), true);
            SetAnchorRow(Row());
            SetMultiSelectMode(true);
        }
        // Ctrl toggles the clicked row and Shift selects from the anchor. A plain click on an
        // unselected row leaves multi-select mode, while one on a selected row keeps the
        // selection.
        if (MultiSelectMode()) {
            if (event->button() == Qt::LeftButton && mods == Qt::ControlModifier) {
                SetSelectRow(row, !GetSelectRow(row));
            } else if (event->button() == Qt::LeftButton && mods == Qt::ShiftModifier) {
                SelectRange(AnchorRow(), row);
            } else if (!mods && !GetSelectRow(row)) {
                SetMultiSelectMode(false);
                DeSelectAll();
            }
        }
        // The anchor moves only after SelectRange has used the old one.
        SetAnchorRow(row);
        SelectRowAt(cell.x(), row);
        emit cellSelected(cell.x(), row);
        return;
    }
    if (cell.y() == 0 && SortOptions().SortActive) {
        // A header press only shows the cell pressed; the sort waits for a release on the same
        // column.
        headerDown_ = true;
        pressedCol_ = cell.x();
        viewport()->update();
    }
}

void TSortGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (resizingCol_ >= 0) {
        // The width follows the drag distance from the press and never goes below 0.
        SetColWidths(resizingCol_, std::max(0, resizeFromWidth_ + pos.x() - resizeFromX_));
        return;
    }
    // The resize cursor is shown only while no button is held and no header cell is pressed.
    if (!(event->buttons() & Qt::LeftButton) && !headerDown_)
        viewport()->setCursor(MouseCoord(pos).y() == 0 && ColumnEdgeAt(pos.x()) >= 0 ? Qt::SplitHCursor
                                                                                     : Qt::ArrowCursor);
    if (!headerDown_) return;
    const QPoint cell = MouseCoord(pos);
    // The pressed look follows the pointer: leaving the pressed cell clears it, and returning
    // restores it.
    if (cell == pressCell_ && SortOptions().SortActive && pressedCol_ != pressCell_.x()) {
        pressedCol_ = pressCell_.x();
        viewport()->update();
    } else if (cell != pressCell_ && pressedCol_ >= 0) {
        pressedCol_ = -1;
        viewport()->update();
    }
}

void TSortGrid::mouseReleaseEvent(QMouseEvent* event) {
    const bool resizing = resizingCol_ >= 0;
    if (resizing) {
        resizingCol_ = -1;
        ColWidthsChanged();  // the operator's change: limits and saving follow
    }
    SetLeftCol(savedLeftCol_);  // a click never scrolls the grid sideways
    headerDown_ = false;
    const QPoint cell = MouseCoord(event->position().toPoint());
    // Sorts only when the press and the release both hit the same header column and no resize took
    // place.
    if (!resizing && cell.y() == 0 && cell.x() >= 0 && cell.x() == pressCell_.x() && pressCell_.y() == 0) {
        TSortOptions& so = SortOptions();
        // Clicking the column that is sorted ascending turns it descending, and a right-click is
        // always descending. Example: column 3 sorted descending, left-clicked again, becomes
        // ascending.
        const bool again = so.SortDirection == TSortDirection::sdAscending && so.SortCol() == cell.x();
        so.SortDirection = again || event->button() == Qt::RightButton ? TSortDirection::sdDescending
                                                                       : TSortDirection::sdAscending;
        emit headerClicked(cell.x());
        SortColumn(cell.x());
    } else if (cell.y() >= 1) {
        SetAnchorRow(cell.y());
        // A drag across data rows in multi-select mode selects from the pressed row to the
        // released row.
        if (MultiSelectMode() && pressCell_.y() >= 1 && pressCell_.y() != cell.y())
            SelectRange(pressCell_.y(), cell.y());
    }
    if (pressCell_.y() == 0) {
        // Forgets the header press and repaints the cell unpressed.
        pressCell_.setY(-1);
        pressedCol_ = -1;
        viewport()->update();
    }
}

void TSortGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint cell = MouseCoord(event->position().toPoint());
    if (cell.x() >= 0 && cell.y() >= 1) emit cellDoubleClicked(cell.x(), cell.y());
}

void TSortGrid::keyPressEvent(QKeyEvent* event) {
    const int page = std::max(VisibleRowCount(), 1);
    int row = Row();
    bool moves = true;
    switch (event->key()) {
        case Qt::Key_Up:
            row -= 1;
            break;
        case Qt::Key_Down:
            row += 1;
            break;
        case Qt::Key_PageUp:
            row -= page;
            break;
        case Qt::Key_PageDown:
            row += page;
            break;
        case Qt::Key_Home:
            row = 1;
            break;
        case Qt::Key_End:
            row = RowCount() - 1;
            break;
        default:
            moves = false;
    }
    if (moves) {
        // Keeps the row among the data rows, 1 to RowCount - 1, even when the grid holds only the
        // header.
        row = std::clamp(row, 1, std::max(1, RowCount() - 1));
        if (row != Row()) {
            SetRow(row);
            if (row < TopRow()) SetTopRow(row);
            // Keeps the new row on screen, at the top when moving up and at the bottom when moving
            // down.
            if (row >= TopRow() + page) SetTopRow(row - page + 1);
            emit cellSelected(Col(), row);
        }
    }
    // Emitted for every key, moving or not; only keys that do not move the row reach the base
    // class.
    emit gridKeyPressed(event->key(), event->modifiers());
    if (!moves) QAbstractScrollArea::keyPressEvent(event);

    // Multi-selection by keys, after the key did its work.
    const bool held = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    const bool dataRow = Row() >= 1 && Row() < RowCount();
    // Without Shift or Ctrl, multi-select ends. With them, Up or Down extends the selection from
    // the anchor and then moves the anchor.
    if (MultiSelectMode()) {
        if (!held) {
            SetAnchorRow(Row());
            SetMultiSelectMode(false);
            DeSelectAll();
        } else if (dataRow && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
            SelectRange(AnchorRow(), Row());
            SetAnchorRow(Row());
        }
    } else if (MultiSelect() && held && dataRow) {
        // Entering multi-select mode by key starts the selection with the current row.
        SetSelectRow(Row(), true);
        SetAnchorRow(Row());
        SetMultiSelectMode(true);
    }
}

void TSortGrid::keyReleaseEvent(QKeyEvent* event) {
    // Releasing any key moves the anchor to the current data row.
    if (Row() >= 1 && Row() < RowCount()) SetAnchorRow(Row());
    QAbstractScrollArea::keyReleaseEvent(event);
}

void TSortGrid::dragEnterEvent(QDragEnterEvent* event) {
    // Every drag is accepted; what it does is up to the receivers of gridDragMove and gridDrop.
    event->acceptProposedAction();
}

void TSortGrid::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
    emit gridDragMove(event);
}

void TSortGrid::dropEvent(QDropEvent* event) {
    emit gridDrop(event);
}

// --- Core hooks --------------------------------------------------------------------------------

void TSortGrid::UpdateStateChanged(bool updating) {
    // Repeated calls in the same state do nothing, so each override cursor set here is restored
    // exactly once.
    if (updating == frozen_) return;
    frozen_ = updating;
    if (updating) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The parent widget is frozen when there is one, otherwise the grid itself.
        frozenWidget_ = parentWidget() ? parentWidget() : this;
        // A window frozen already by its owner stays frozen when the update ends.
        if (!frozenWidget_->updatesEnabled()) frozenWidget_ = nullptr;
        if (frozenWidget_) frozenWidget_->setUpdatesEnabled(false);
    } else {
        if (frozenWidget_) frozenWidget_->setUpdatesEnabled(true);
        frozenWidget_ = nullptr;
        QApplication::restoreOverrideCursor();
        // The hooks skipped their work while frozen, so the scroll bars and the view are brought
        // up to date once here.
        SyncScrollBars();
        viewport()->update();
    }
}

void TSortGrid::ContentChanged() {
    // While frozen, the repaint waits for the end of the update.
    if (!frozen_) viewport()->update();
}

void TSortGrid::CurrentCellChanged() {
    // Skipped while frozen; the end of the update syncs and repaints.
    if (frozen_) return;
    SyncScrollBars();
    viewport()->update();
}

void TSortGrid::LayoutChanged() {
    if (frozen_) return;
    SyncScrollBars();
    viewport()->update();
}

void TSortGrid::ColWidthsChanged() {
    // The core's handling runs before listeners hear of the change.
    SortGridCore::ColWidthsChanged();
    emit columnWidthsChanged();
}

void TSortGrid::SizeChanged(int OldColCount, int OldRowCount) {
    SortGridCore::SizeChanged(OldColCount, OldRowCount);
    emit sizeChanged(OldColCount, OldRowCount);
}

void TSortGrid::SortColumn(int ACol) {
    // Emitted only when the core will sort, since the core returns at once when sorting is off.
    if (SortOptions().SortActive) emit beginSort(ACol);
    SortGridCore::SortColumn(ACol);
}

}  // namespace zv
