/*
 * Draws font box rows. SetGlyphs keys any glyph without alpha by its bottom-left colour so the row
 * colour shows through. SetMetrics fixes the glyph column and row height. paint picks palette
 * colours by selection state, then DrawItem fills the row, places the kind glyph and writes the
 * name.
 */
#include "controls/fontitemdelegate.h"

#include <QPainter>

#include "controls/controlpictures.h"
#include "controls/fontlist.h"

namespace zv {

namespace {

QImage Keyed(const QImage& glyph) {
    // Pictures with alpha are used as they are; the ratio is copied back so the keyed copy keeps
    // the glyph's logical size.
    if (glyph.isNull() || glyph.hasAlphaChannel()) return glyph;
    QImage keyed = WithColorTransparent(glyph, TransparentColorOf(glyph));
    keyed.setDevicePixelRatio(glyph.devicePixelRatio());
    return keyed;
}

}  // namespace

void FontItemDelegate::SetGlyphs(const QImage& trueType, const QImage& raster, const QImage& device) {
    trueType_ = Keyed(trueType);
    raster_ = Keyed(raster);
    device_ = Keyed(device);
}

void FontItemDelegate::SetMetrics(int glyphColumn, int itemHeight) {
    glyphColumn_ = glyphColumn;
    itemHeight_ = itemHeight;
}

void FontItemDelegate::DrawItem(QPainter& p, const QRect& r, const QString& name, int flags,
                                const QColor& back, const QColor& text, const QFont& font) const {
    p.fillRect(r, back);
    const QImage* glyph = nullptr;
    switch (KindOf(flags)) {
        case TrueTypeFonts:
            glyph = &trueType_;
            break;
        case DeviceFonts:
            glyph = &device_;
            break;
        case RasterFonts:
            glyph = &raster_;
            break;
        // Other kinds, including a row with no flags data (toInt gives 0), get no glyph.
        default:
            break;
    }
    if (glyph && !glyph->isNull()) {
        const QSize gs = glyph->deviceIndependentSize().toSize();
        // Centred by integer halving: a 12-high glyph in a 16-high row is drawn 2 below its top.
        p.drawImage(QPointF(r.left() + 2, r.top() + (r.height() - gs.height()) / 2), *glyph);
    }
    p.setPen(text);
    p.setFont(font);
    const QRect textRect(r.left() + glyphColumn_ + 4, r.top(), r.width() - glyphColumn_ - 4, r.height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
}

void FontItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    DrawItem(*p, option.rect, index.data(Qt::DisplayRole).toString(), index.data(kFlagsRole).toInt(),
             pal.color(selected ? QPalette::Highlight : QPalette::Base),
             pal.color(selected ? QPalette::HighlightedText : QPalette::Text), option.font);
}

QSize FontItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // Height is always itemHeight_, whatever the font; width adds the glyph column and 4-pixel gap
    // to the text's own hint.
    return QSize(base.width() + glyphColumn_ + 4, itemHeight_);
}

}  // namespace zv
