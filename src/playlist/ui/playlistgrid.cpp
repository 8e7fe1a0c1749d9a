/*
 * Draws the playlist grid and turns raw mouse and drag events into calls of the owner's callbacks.
 * A plain left press arms a drag. A move of 5 pixels or more then starts a QDrag of the current
 * row under kRowsMime, and a release or double click disarms it. Drag enter, move, leave and drop
 * go to OnDragOver, OnDragLeave and OnDragDrop, and OnDragOver's answer decides acceptance. The
 * owner shows drop feedback through SetDropLine and ClearDropLine, and paintEvent draws that line
 * over the grid.
 */
#include "playlist/ui/playlistgrid.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace zv {

// The payload under this type is the dragged row number as decimal text, written in
// mouseMoveEvent.
const char* const TPlaylistGrid::kRowsMime = "application/x-zelvaron-playlist-rows";

TPlaylistGrid::TPlaylistGrid(QWidget* parent) : TSortGrid(parent) {
    setObjectName(QStringLiteral("Playlist"));
    setAcceptDrops(true);
    // Both the widget and its viewport take drops, since drag events arrive at the viewport.
    viewport()->setAcceptDrops(true);
    setMouseTracking(false);
    SetFixedFirstColumn(true);
}

void TPlaylistGrid::SetDropLine(int y, int x1, int x2) {
    dropLine_ = true;
    dropY_ = y;
    dropX1_ = x1;
    dropX2_ = x2;
    viewport()->update();
}

void TPlaylistGrid::ClearDropLine() {
    // Repaints only when a line was shown, so repeated clears during a drag cost nothing.
    if (!dropLine_) return;
    dropLine_ = false;
    viewport()->update();
}

void TPlaylistGrid::DrawCell(QPainter& painter, int ACol, int ARow, const QRect& rect, TGridDrawState state) {
    // The header row and every other column keep the base drawing; only data rows of column 0 are
    // drawn here.
    if (ACol != 0 || ARow == 0) {
        TSortGrid::DrawCell(painter, ACol, ARow, rect, state);
        return;
    }
    // Column 0 of the playlist is drawn as a fixed column holding the mark as a glyph.
    const QPalette& pal = palette();
    painter.fillRect(rect, pal.brush(QPalette::Button));
    DrawFixedCell(painter, rect, false);
    const std::string_view mark = CellView(0, ARow);
    int index = -1;
    // Marks "1", "2", "V" and "X" pick glyphs 0 to 3. Any other non-empty mark falls through to
    // the text branch below.
    if (mark == "1")
        index = 0;
    else if (mark == "2")
        index = 1;
    else if (mark == "V")
        index = 2;
    else if (mark == "X")
        index = 3;
    const QPixmap glyph = index >= 0 ? PlayGlyph(index) : QPixmap();
    if (!glyph.isNull()) {
        const QSize size = glyph.size();
        const int x = rect.left() + (rect.width() - size.width()) / 2;
        // The glyph is centred in the default row height from the cell's top, not in the whole
        // cell rect.
        const int y = rect.top() + (DefaultRowHeight() - size.height()) / 2;
        painter.drawPixmap(x, y, glyph);
    } else if (!mark.empty()) {
        painter.setPen(FixedTextColor().isValid() ? FixedTextColor() : pal.color(QPalette::ButtonText));
        painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromUtf8(mark.data(), static_cast<qsizetype>(mark.size())));
    }
    if (OnDrawCell) OnDrawCell(painter, ACol, ARow, rect, state);
}

void TPlaylistGrid::paintEvent(QPaintEvent* event) {
    TSortGrid::paintEvent(event);
    if (!dropLine_) return;
    QPainter painter(viewport());
    // Drawn after the base paint so it lies on top of the cells. A line with x2 left of x1 gets
    // width 0.
    painter.fillRect(QRect(dropX1_, dropY_, std::max(0, dropX2_ - dropX1_), 2), Qt::red);
}

void TPlaylistGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    QPoint cell = MouseCoord(pos);
    // A press in a column but in no row is taken as a press on the last row.
    if (cell.y() < 0 && cell.x() >= 0) cell.setY(RowCount() - 1);
    TSortGrid::mousePressEvent(event);
    if (OnMouseDown) OnMouseDown(cell.y(), event->button(), event->modifiers());
    // A plain left press on a data row may become a drag of that row.
    dragArmed_ = event->button() == Qt::LeftButton && cell.y() >= 1 &&
                 !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    pressPos_ = pos;
}

void TPlaylistGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    dragArmed_ = false;
    TSortGrid::mouseDoubleClickEvent(event);
}

void TPlaylistGrid::mouseMoveEvent(QMouseEvent* event) {
    TSortGrid::mouseMoveEvent(event);
    if (!dragArmed_ || !(event->buttons() & Qt::LeftButton)) return;
    // A manhattan distance under 5 pixels from the press keeps it a click.
    if ((event->position().toPoint() - pressPos_).manhattanLength() < 5) return;
    dragArmed_ = false;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kRowsMime), QByteArray::number(Row()));
    drag->setMimeData(data);
    // exec blocks until the drop or cancel. OnEndDrag runs afterwards whatever the outcome.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    if (OnEndDrag) OnEndDrag(this);
}

void TPlaylistGrid::mouseReleaseEvent(QMouseEvent* event) {
    dragArmed_ = false;
    TSortGrid::mouseReleaseEvent(event);
    if (OnMouseUp) OnMouseUp();
}

// Entering is the first move: the same question, the same answer.
void TPlaylistGrid::dragEnterEvent(QDragEnterEvent* event) {
    // Without this forward an enter would go unanswered, and the drag would not be offered to
    // dragMoveEvent.
    dragMoveEvent(event);
}

void TPlaylistGrid::dragMoveEvent(QDragMoveEvent* event) {
    const bool ok =
        OnDragOver && OnDragOver(event->source(), event->mimeData(), event->position().toPoint().y());
    if (ok)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TPlaylistGrid::dragLeaveEvent(QDragLeaveEvent* event) {
    if (OnDragLeave) OnDragLeave();
    event->accept();
}

void TPlaylistGrid::dropEvent(QDropEvent* event) {
    if (OnDragDrop) OnDragDrop(event->source(), event->mimeData(), event->position().toPoint().y());
    // The drop is accepted even when no OnDragDrop is set.
    event->acceptProposedAction();
}

}  // namespace zv
