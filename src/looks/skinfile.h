// A skin: the folder skins/<name>/ with its skin.ini. The file is read as plain "key=value" lines
// with the language lookups (first match wins; sections and other lines are ignored). Image values
// are file names inside the skin folder; colours are RRGGBB. Widget-free; any thread.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "looks/langlines.h"

namespace zv {

// A colour as red, green and blue (0..255 each).
struct SkinColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const SkinColour&) const = default;
};

// "B5636B" is red 0xB5, green 0x63, blue 0x6B. Surrounding spaces are allowed; anything that is
// not exactly six hexadecimal digits then gives `fallback`.
SkinColour ParseSkinColour(const QString& text, SkinColour fallback);

// The image keys in the order they are applied, each with the left deck's control it goes to.
struct SkinImageKey {
    const char* key;
    const char* target;  // PlayerBMP1, Slider1, GainBMP1 ... (the right deck's ends in 2)
};
const std::vector<SkinImageKey>& SkinImageKeys();

// The buttons' light and shade colour keys with their defaults.
struct SkinColourKey {
    const char* lightKey;
    const char* lightDefault;
    const char* shadeKey;
    const char* shadeDefault;
    const char* button;  // the left deck's button (Stop1); the right deck's ends in 2
};
const std::vector<SkinColourKey>& SkinColourKeys();

struct SkinButtonColours {
    QString button;
    SkinColour light;
    SkinColour shade;
};

// What a skin.ini says, resolved against its folder.
struct SkinLook {
    // For each image key in table order: the full path, or empty when the key is missing or
    // empty or names no existing file (that image then stays as it is).
    std::vector<QString> imagePaths;
    std::vector<SkinButtonColours> colours;
};

// Reads `skinDir` + "skin.ini" (skinDir ends with '/'). A missing or unreadable file gives empty
// image paths and the default colours.
SkinLook ReadSkin(const QString& skinDir);
// The same from lines already read.
SkinLook ResolveSkin(const LangLines& lines, const QString& skinDir);

}  // namespace zv
