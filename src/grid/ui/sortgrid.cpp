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
    fixedTextColor_ = palette().color(QPalette::WindowText);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    SyncScrollBars();
}

TSortGrid::~TSortGrid() {
    if (frozen_) UpdateStateChanged(false);
}

// --- Geometry ----------------------------------------------------------------------------------

QPoint TSortGrid::MouseCoord(const QPoint& pos) const {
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
        const int r = TopRow() + (pos.y() - RowHeight() - 1) / (RowHeight() + 1);
        if (r < RowCount()) row = r;
    }
    return QPoint(col, row);
}

QRect TSortGrid::CellRect(int ACol, int ARow) const {
    if (ACol < LeftCol() || ACol >= ColCount() || ColWidths(ACol) < 0) return {};
    if (ARow != 0 && (ARow < TopRow() || ARow >= RowCount())) return {};
    int x = 0;
    for (int c = LeftCol(); c < ACol; ++c)
        if (ColWidths(c) >= 0) x += ColWidths(c) + 1;
    const int y = ARow == 0 ? 0 : (RowHeight() + 1) * (1 + ARow - TopRow());
    return QRect(x, y, ColWidths(ACol), RowHeight());
}

// --- Properties --------------------------------------------------------------------------------

bool TSortGrid::SetWheelIncrement(int value) {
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
    FormatOptions.Alignment = AlignmentHorz();
    FormatOptions.SkipText = false;
    if (OnGetCellFormat) OnGetCellFormat(ACol, ARow, GetCellDrawState(ACol, ARow, hasFocus()), FormatOptions);
}

void TSortGrid::DrawFixedCell(QPainter& painter, const QRect& rect, bool pressed) {
    const QPalette& pal = palette();
    painter.setPen(pressed ? pal.color(QPalette::Button) : pal.color(QPalette::Dark));
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.drawLine(rect.right(), rect.bottom(), rect.right(), rect.top());
    painter.setPen(pressed ? pal.color(QPalette::Dark) : pal.color(QPalette::Light));
    painter.drawLine(rect.left(), rect.bottom(), rect.left(), rect.top());
    painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
}

void TSortGrid::DrawCell(QPainter& painter, int ACol, int ARow, const QRect& rect, TGridDrawState state) {
    const QPalette& pal = palette();
    TFormatOptions format;
    format.Font = font();
    const bool highlighted = !state.Fixed && (MultiSelectMode() ? GetSelectRow(ARow) : ARow == Row());
    if (state.Fixed) {
        format.Brush = pal.brush(QPalette::Button);
        format.FontColor = fixedTextColor_;
    } else if (highlighted) {
        format.Brush = pal.brush(QPalette::Highlight);
        format.FontColor = pal.color(QPalette::HighlightedText);
    } else {
        format.Brush = pal.brush(QPalette::Base);
        format.FontColor = pal.color(QPalette::Text);
    }
    InitializeFormatOptions(ACol, ARow, format);
    painter.fillRect(rect, format.Brush);
    if (state.Fixed) DrawFixedCell(painter, rect, false);
    const std::string_view text = CellView(ACol, ARow);
    if (!format.SkipText && !text.empty()) {
        painter.setFont(format.Font);
        painter.setPen(format.FontColor);
        const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const QRect inner = rect.adjusted(2, 0, -2, 0);
        Qt::Alignment align = Qt::AlignVCenter;
        switch (format.Alignment) {
            case TAlignment::taRightJustify:
                align |= Qt::AlignRight;
                break;
            case TAlignment::taCenter:
                align |= Qt::AlignHCenter;
                break;
            default:
                align |= Qt::AlignLeft;
        }
        painter.save();
        painter.setClipRect(rect);
        painter.drawText(inner, static_cast<int>(align), s);
        painter.restore();
    }
    if (OnDrawCell) OnDrawCell(painter, ACol, ARow, rect, state);
}

void TSortGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().brush(QPalette::Window));
    const int h = viewport()->height();
    const bool focus = hasFocus();
    auto drawRow = [&](int r, int y) {
        int x = 0;
        for (int c = LeftCol(); c < ColCount() && x < viewport()->width(); ++c) {
            const int w = ColWidths(c);
            if (w < 0) continue;
            DrawCell(painter, c, r, QRect(x, y, w, RowHeight()), GetCellDrawState(c, r, focus));
            x += w + 1;
        }
    };
    drawRow(0, 0);
    int y = RowHeight() + 1;
    for (int r = TopRow(); r < RowCount() && y < h; ++r, y += RowHeight() + 1) drawRow(r, y);
}

// --- Scrolling ---------------------------------------------------------------------------------

void TSortGrid::SyncScrollBars() {
    syncing_ = true;
    const int page = std::max(VisibleRowCount(), 1);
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
    SetClientSize(viewport()->width(), viewport()->height());
}

void TSortGrid::scrollContentsBy(int, int) {
    if (syncing_) return;
    SetTopRow(verticalScrollBar()->value());
    SetLeftCol(horizontalScrollBar()->value());
}

void TSortGrid::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) return;
    const int by = wheelMoveBy_ > 0 ? wheelMoveBy_ : std::max(VisibleRowCount() - 1, 1);
    SetTopRow(std::clamp(TopRow() - steps * by, 1, std::max(1, RowCount() - VisibleRowCount())));
    event->accept();
}

// --- Mouse and keys ----------------------------------------------------------------------------

void TSortGrid::mousePressEvent(QMouseEvent* event) {
    setFocus();
    QPoint cell = MouseCoord(event->position().toPoint());
    if (cell.x() < 0) return;
    if (cell.y() == 0) {
        emit headerClicked(cell.x());
        return;
    }
    if (cell.y() < 0) cell.setY(RowCount() - 1);  // below the last row counts as the last row
    if (cell.y() >= 1) {
        MoveTo(cell.x(), cell.y());
        emit cellSelected(cell.x(), cell.y());
    }
}

void TSortGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint cell = MouseCoord(event->position().toPoint());
    if (cell.x() >= 0 && cell.y() >= 1) emit cellDoubleClicked(cell.x(), cell.y());
}

void TSortGrid::keyPressEvent(QKeyEvent* event) {
    const int page = std::max(VisibleRowCount(), 1);
    int row = Row();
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
            emit gridKeyPressed(event->key(), event->modifiers());
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    row = std::clamp(row, 1, std::max(1, RowCount() - 1));
    if (row != Row()) {
        SetRow(row);
        if (row < TopRow()) SetTopRow(row);
        if (row >= TopRow() + page) SetTopRow(row - page + 1);
        emit cellSelected(Col(), row);
    }
    emit gridKeyPressed(event->key(), event->modifiers());
}

void TSortGrid::dragEnterEvent(QDragEnterEvent* event) {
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
    if (updating == frozen_) return;
    frozen_ = updating;
    if (updating) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        frozenWidget_ = parentWidget() ? parentWidget() : this;
        // A window frozen already by its owner stays frozen when the update ends.
        if (!frozenWidget_->updatesEnabled()) frozenWidget_ = nullptr;
        if (frozenWidget_) frozenWidget_->setUpdatesEnabled(false);
    } else {
        if (frozenWidget_) frozenWidget_->setUpdatesEnabled(true);
        frozenWidget_ = nullptr;
        QApplication::restoreOverrideCursor();
        SyncScrollBars();
        viewport()->update();
    }
}

void TSortGrid::ContentChanged() {
    if (!frozen_) viewport()->update();
}

void TSortGrid::CurrentCellChanged() {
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
    SortGridCore::ColWidthsChanged();
    emit columnWidthsChanged();
}

void TSortGrid::SizeChanged(int OldColCount, int OldRowCount) {
    SortGridCore::SizeChanged(OldColCount, OldRowCount);
    emit sizeChanged(OldColCount, OldRowCount);
}

void TSortGrid::SortColumn(int ACol) {
    if (SortOptions().SortActive) emit beginSort(ACol);
    SortGridCore::SortColumn(ACol);
}

}  // namespace zv
