// Draws one family of the font box: the row filled, the kind glyph 2 pixels from the left and
// centred vertically (its transparent colour showing the row), the name after the glyph column,
// single line, vertically centred, without accelerators. UI thread only.
#pragma once

#include <QImage>
#include <QStyledItemDelegate>

#include <array>

namespace zv {

class FontItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kFlagsRole = Qt::UserRole + 1;  // the family's font-type flags

    explicit FontItemDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    // The glyphs for TrueType, raster and device families (null: none), the glyph column width
    // and the fixed item height.
    void SetGlyphs(const QImage& trueType, const QImage& raster, const QImage& device);
    void SetMetrics(int glyphColumn, int itemHeight);

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Draws an item into a rectangle (also used for the closed box's field).
    void DrawItem(QPainter& p, const QRect& r, const QString& name, int flags, const QColor& back,
                  const QColor& text, const QFont& font) const;

  private:
    QImage trueType_, raster_, device_;
    int glyphColumn_ = 12;
    int itemHeight_ = 16;
};

}  // namespace zv
