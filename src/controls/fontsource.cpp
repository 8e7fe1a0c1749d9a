/*
 * Lists installed families for the font box, leaving out private ones and marking each TrueType or
 * raster by whether it scales smoothly.
 */
#include "controls/fontsource.h"

#include <QFontDatabase>
#include <QStringList>

namespace zv {

std::vector<FontFamily> ScreenFontSource::Families() {
    std::vector<FontFamily> out;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        const int flags = QFontDatabase::isSmoothlyScalable(family) ? kTrueTypeFontType : kRasterFontType;
        out.push_back({family.toStdString(), flags});
    }
    return out;
}

}  // namespace zv
