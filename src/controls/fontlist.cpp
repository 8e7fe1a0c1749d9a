/*
 * Chooses, orders and reselects the font box's families and places its preview, with no widgets
 * involved.
 */
#include "controls/fontlist.h"

#include <QString>

#include <algorithm>

namespace zv {

TFontsTypeBit KindOf(int flags) {
    // Tested in this order, so flags 5 (raster and TrueType) count as TrueType.
    if (flags & kTrueTypeFontType) return TrueTypeFonts;
    if (flags & kDeviceFontType) return DeviceFonts;
    if (flags & kRasterFontType) return RasterFonts;
    return OtherFonts;
}

std::vector<FontFamily> BuildFontList(const std::vector<std::vector<FontFamily>>& sources, int fontsType,
                                      const std::vector<std::string>& noFonts) {
    std::vector<FontFamily> list;
    for (const auto& source : sources) {
        for (const FontFamily& f : source) {
            auto listed = [&](const FontFamily& g) { return g.name == f.name; };
            // A listed name is skipped before its kind is tested, so a later report never replaces
            // the first.
            if (std::any_of(list.begin(), list.end(), listed)) continue;  // the first report stays
            if (!(KindOf(f.flags) & fontsType)) continue;
            if (std::find(noFonts.begin(), noFonts.end(), f.name) != noFonts.end()) continue;
            list.push_back(f);
        }
    }
    // Names compare exactly, so Arial and arial are both listed; stable sorting keeps such pairs
    // in the order they were added.
    std::stable_sort(list.begin(), list.end(), [](const FontFamily& a, const FontFamily& b) {
        return QString::compare(QString::fromStdString(a.name), QString::fromStdString(b.name),
                                Qt::CaseInsensitive) < 0;
    });
    return list;
}

int IndexAfterUpdate(const std::vector<FontFamily>& list, const std::string& remembered) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == remembered) return static_cast<int>(i);
    return list.empty() ? -1 : 0;
}

QPoint PreviewOffset(TPreviewPosition position, QSize box, QSize preview, int margin) {
    const bool left = position == ppLeftTop || position == ppLeftBottom;
    const bool top = position == ppLeftTop || position == ppRightTop;
    // Box 150 x 22, preview 200 wide, margin 2: ppRightTop gives (152, 0), ppLeftBottom gives
    // (-202, 22).
    return QPoint(left ? -preview.width() - margin : box.width() + margin, top ? 0 : box.height());
}

}  // namespace zv
