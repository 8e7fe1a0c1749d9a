// Where the font box gets its families from: the screen's installed families, and the default
// printer's (none here: printers on this platform add no families of their own, which the box
// treats like a machine without a printer). Tests put in sources of their own. UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "controls/fontlist.h"

namespace zv {

class FontSource {
  public:
    virtual ~FontSource() = default;
    // The families, or an empty list when the source is not available.
    virtual std::vector<FontFamily> Families() = 0;
};

// The installed families: outline-scalable ones count as TrueType, the others as raster.
class ScreenFontSource : public FontSource {
  public:
    std::vector<FontFamily> Families() override;
};

}  // namespace zv
