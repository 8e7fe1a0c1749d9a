/*
 * Turns a skin.ini's key=value lines into image paths and button colours. ReadSkin loads the file
 * into LangLines, and ResolveSkin looks up every key of the two fixed tables in table order. As a
 * result, imagePaths and colours line up index by index with SkinImageKeys and SkinColourKeys. A
 * missing or invalid value falls back to an empty path or to the table's default colour.
 */
#include "looks/skinfile.h"

#include <QFileInfo>

namespace zv {

namespace {
// Returns the value 0..15 of one hexadecimal digit, or -1 for any other character, which makes
// ParseSkinColour return its fallback.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}
}  // namespace

SkinColour ParseSkinColour(const QString& text, SkinColour fallback) {
    const QString t = text.trimmed();
    // Only exactly six characters are accepted after trimming, so "#B5636B" or "FFF" give the
    // fallback.
    if (t.size() != 6) return fallback;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = HexDigit(t.at(i));
        if (v[i] < 0) return fallback;
    }
    // Each pair of digits makes one channel. "B5636B" gives 11*16+5 = 181 red, 6*16+3 = 99 green
    // and 6*16+11 = 107 blue.
    return {v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]};
}

const std::vector<SkinImageKey>& SkinImageKeys() {
    // The function-local static is built once, on the first call, and every later call returns the
    // same vector.
    static const std::vector<SkinImageKey> keys = {
        {"PlayerPanel", "PlayerBMP1"},    {"PositionThumbImage", "Slider1"},
        {"VolumePanel", "GainBMP1"},      {"VolumeThumbImage", "Volume1"},
        {"PitchPanel", "PitchBMP1"},      {"PitchThumbImage", "Pitch1"},
        {"StopButtonOn", "Stop1"},        {"StopButtonOff", "Stop1"},
        {"PlayButtonOn", "Play1"},        {"PlayButtonOff", "Play1"},
        {"TrackBButton", "TrackBack1"},   {"TrackFButton", "TrackForw1"},
        {"SetButton", "SetCue1"},         {"CueButton", "ToCue1"},
        {"CuePosBButton", "SearchBack1"}, {"CuePosFButton", "SearchForw1"},
        {"FadeButton", "Fade1"},          {"PitchDownButton", "PitchDown1"},
        {"PitchUpButton", "PitchUp1"},
    };
    return keys;
}

const std::vector<SkinColourKey>& SkinColourKeys() {
    static const std::vector<SkinColourKey> keys = {
        {"StopBtnLightColor", "B5636B", "StopBtnShadeColor", "4A2626", "Stop1"},
        {"PlayBtnLightColor", "509550", "PlayBtnShadeColor", "233F23", "Play1"},
        {"TrackBBtnLightClr", "737373", "TrackBBtnShadeClr", "212121", "TrackBack1"},
        {"TrackFBtnLightClr", "737373", "TrackFBtnShadeClr", "212121", "TrackForw1"},
        {"SetCueBtnLightClr", "737373", "SetCueBtnShadeClr", "212121", "SetCue1"},
        {"ToCueBtnLightClr", "737373", "ToCueBtnShadeClr", "212121", "ToCue1"},
        {"CuePosBBtnLightClr", "737373", "CuePosBBtnShadeClr", "212121", "SearchBack1"},
        {"CuePosFBtnLightClr", "737373", "CuePosFBtnShadeClr", "212121", "SearchForw1"},
        {"FadeBtnLightClr", "737373", "FadeBtnShadeClr", "212121", "Fade1"},
        {"PitchDownBtnLightClr", "737373", "PitchDownBtnShadeClr", "212121", "PitchDown1"},
        {"PitchUpBtnLightClr", "737373", "PitchUpBtnShadeClr", "212121", "PitchUp1"},
    };
    return keys;
}

SkinLook ResolveSkin(const LangLines& lines, const QString& skinDir) {
    SkinLook skin;
    for (const SkinImageKey& k : SkinImageKeys()) {
        // A missing key gives an empty name, the same as an empty value.
        const QString name = lines.Message(QString::fromLatin1(k.key), QString());
        // The path is a plain concatenation, so skinDir must already end with '/'.
        const QString path = skinDir + name;
        // Only a file: a key naming the folder itself (an empty value) or a sub-folder loads nothing.
        skin.imagePaths.push_back(!name.isEmpty() && QFileInfo(path).isFile() ? path : QString());
    }
    for (const SkinColourKey& k : SkinColourKeys()) {
        // A light or shade value that is missing, or is not six hexadecimal digits, falls back to
        // the table's default for that button.
        const SkinColour light = ParseSkinColour(QString::fromLatin1(k.lightDefault), {});
        const SkinColour shade = ParseSkinColour(QString::fromLatin1(k.shadeDefault), {});
        skin.colours.push_back({QString::fromLatin1(k.button),
                                ParseSkinColour(lines.Message(QString::fromLatin1(k.lightKey), {}), light),
                                ParseSkinColour(lines.Message(QString::fromLatin1(k.shadeKey), {}), shade)});
    }
    return skin;
}

SkinLook ReadSkin(const QString& skinDir) {
    LangLines lines;
    // The load result is ignored. If the load fails, the lines stay empty, every lookup misses,
    // and the skin gets empty image paths and the default colours.
    lines.LoadFromFile(skinDir + QStringLiteral("skin.ini"));
    return ResolveSkin(lines, skinDir);
}

}  // namespace zv
