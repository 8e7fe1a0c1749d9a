// Widget-free part of the font box: which installed families are listed and how they are kinds,
// sorted and kept selected, and where the floating preview goes. Plain values; any thread.
#pragma once

#include <QPoint>
#include <QSize>

#include <string>
#include <vector>

namespace zv {

// The platform's font-type flags of a family.
enum FontTypeFlag { kRasterFontType = 1, kDeviceFontType = 2, kTrueTypeFontType = 4 };

// FontsType: the kinds of fonts listed (a set).
enum TFontsTypeBit { TrueTypeFonts = 1, RasterFonts = 2, DeviceFonts = 4, OtherFonts = 8 };
constexpr int kAllFontsTypes = TrueTypeFonts | RasterFonts | DeviceFonts | OtherFonts;

struct FontFamily {
    std::string name;
    int flags = 0;  // FontTypeFlag bits
    bool operator==(const FontFamily&) const = default;
};

// The kind of a family: TrueType flag, else device flag, else raster flag, else other.
TFontsTypeBit KindOf(int flags);

// The list: the families of every source in turn (the screen, then the printer), each added when
// its name is not yet listed, its kind is in fontsType and it is not in noFonts (so a name is
// listed once, with the kind of the report that listed it); sorted by name without regard to case.
std::vector<FontFamily> BuildFontList(const std::vector<std::vector<FontFamily>>& sources, int fontsType,
                                      const std::vector<std::string>& noFonts);

// The item to select after re-reading: the remembered name's, else the first (-1 when empty).
int IndexAfterUpdate(const std::vector<FontFamily>& list, const std::string& remembered);

// Where the preview's top-left goes relative to the box's top-left.
enum TPreviewPosition { ppLeftTop = 0, ppLeftBottom = 1, ppRightTop = 2, ppRightBottom = 3 };
QPoint PreviewOffset(TPreviewPosition position, QSize box, QSize preview, int margin);

}  // namespace zv
