// TPlaylistGrid: the sort grid of the playlist (component name "Playlist"). Beyond TSortGrid it
// draws column 0 as a fixed column with the mark glyphs, draws the red drop line, starts a drag
// of its own rows after a 5-pixel move of a plain left press, and hands drag and drop, mouse
// presses and releases to its owner (PlaylistPanel) through the callbacks below.
// UI thread only.
#pragma once

#include <QMimeData>
#include <QPoint>
#include <functional>

#include "grid/ui/sortgrid.h"

namespace zv {

class TPlaylistGrid : public TSortGrid {
    Q_OBJECT
  public:
    explicit TPlaylistGrid(QWidget* parent = nullptr);

    // The MIME type of a drag of playlist rows.
    static const char* const kRowsMime;

    // Drop line: a solid red line 2 pixels wide at height y from x1 to x2 (viewport pixels).
    void SetDropLine(int y, int x1, int x2);
    void ClearDropLine();
    bool HasDropLine() const { return dropLine_; }
    int DropLineY() const { return dropY_; }

    // Owner hooks. Drag over returns whether the drag is accepted; y is in viewport pixels.
    std::function<bool(QObject* source, const QMimeData* data, int y)> OnDragOver;
    std::function<void(QObject* source, const QMimeData* data, int y)> OnDragDrop;
    std::function<void()> OnDragLeave;
    // Press on a cell (row -1 when none), release, and the end of a drag of own rows.
    std::function<void(int row, Qt::MouseButton button, Qt::KeyboardModifiers mods)> OnMouseDown;
    std::function<void()> OnMouseUp;
    std::function<void(QObject* source)> OnEndDrag;

  protected:
    void DrawCell(QPainter& painter, int ACol, int ARow, const QRect& rect, TGridDrawState state) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool dropLine_ = false;
    int dropY_ = 0, dropX1_ = 0, dropX2_ = 0;
    bool dragArmed_ = false;
    QPoint pressPos_;
};

}  // namespace zv
