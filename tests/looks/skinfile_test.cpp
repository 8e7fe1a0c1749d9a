/*
 * Tests reading a skin folder. ParseSkinColour turns six hex digits into a colour or gives the
 * supplied fallback. ReadSkin builds a SkinLook with one image path per image key and eleven
 * button colour pairs. It starts from defaults and overrides only what a readable skin.ini
 * supplies, so a missing or damaged file never fails the whole read and each bad entry falls back
 * on its own.
 */
#include "looks/skinfile.h"

#include <gtest/gtest.h>

#include <QDir>

#include "support/testenv.h"

namespace {

using zv::SkinColour;

TEST(SkinFile, ColourConversion) {
    // A fallback unlike any real case, so a text accepted by mistake shows up as a mismatch.
    const SkinColour fallback{1, 2, 3};
    struct Case {
        const char* text;
        SkinColour want;
    } cases[] = {
        {"B5636B", {0xB5, 0x63, 0x6B}},
        {"737373", {115, 115, 115}},
        {"b5636b", {0xB5, 0x63, 0x6B}},
        {" 00FF00 ", {0, 255, 0}},
        {"000080", {0, 0, 128}},
        {"FFFFF", fallback},
        {"FFFFFFF", fallback},
        {"GG0000", fallback},
        {"0x1234", fallback},
        {"#12345", fallback},
        {"", fallback},
        {"12 456", fallback},
    };
    // Only exactly six hex digits in either case are accepted, with surrounding spaces trimmed.
    // Five or seven digits, non-hex letters, a 0x or # prefix, an empty text or an inner space all
    // give the fallback.
    for (const Case& c : cases)
        EXPECT_EQ(zv::ParseSkinColour(QString::fromLatin1(c.text), fallback), c.want) << c.text;
}

TEST(SkinFile, MissingFileGivesNoImagesAndTheDefaultColours) {
    const zv::SkinLook skin =
        zv::ReadSkin(zvtest::MakeTempDir(QStringLiteral("noskin")) + QStringLiteral("/"));
    // Even without skin.ini the path list has one slot per image key, so it can be indexed by key
    // position.
    ASSERT_EQ(skin.imagePaths.size(), zv::SkinImageKeys().size());
    for (const QString& p : skin.imagePaths) EXPECT_TRUE(p.isEmpty());
    ASSERT_EQ(skin.colours.size(), 11u);
    // Entries 0 and 1 have their own default pairs, and every later entry shares the grey pair
    // checked in the loop.
    EXPECT_EQ(skin.colours[0].button, QStringLiteral("Stop1"));
    EXPECT_EQ(skin.colours[0].light, (SkinColour{0xB5, 0x63, 0x6B}));
    EXPECT_EQ(skin.colours[0].shade, (SkinColour{0x4A, 0x26, 0x26}));
    EXPECT_EQ(skin.colours[1].light, (SkinColour{0x50, 0x95, 0x50}));
    EXPECT_EQ(skin.colours[1].shade, (SkinColour{0x23, 0x3F, 0x23}));
    for (size_t i = 2; i < skin.colours.size(); ++i) {
        EXPECT_EQ(skin.colours[i].light, (SkinColour{0x73, 0x73, 0x73})) << i;
        EXPECT_EQ(skin.colours[i].shade, (SkinColour{0x21, 0x21, 0x21})) << i;
    }
}

TEST(SkinFile, DamagedSkinIniKeepsWhatItCanAndDefaultsTheRest) {
    const QString dir = zvtest::MakeTempDir(QStringLiteral("skin")) + QStringLiteral("/");
    // The file's content is no picture, yet it is still taken, as the first assertion shows:
    // ReadSkin only checks that the path names an existing file.
    zvtest::WriteFile(dir + QStringLiteral("deck.png"), "not really a picture");
    QDir().mkpath(dir + QStringLiteral("sub"));
    zvtest::WriteFile(dir + QStringLiteral("skin.ini"),
                      "[Images]\r\n"
                      "PlayerPanel=deck.png\r\n"
                      "PlayerPanel=other.png\r\n"    // the first line wins
                      "VolumePanel=missing.png\r\n"  // no such file
                      "PitchPanel=sub\r\n"           // a folder
                      "PlayButtonOn=\r\n"            // empty
                      "StopBtnLightColor=FF0000\r\n"
                      "StopBtnShadeColor=zzzzzz\r\n"  // junk: default
                      "PlayBtnLightColor=12345\r\n"   // too short: default
                      "\xFF\xFE\x01junk line\r\n"
                      "FadeBtnShadeClr=000080\r\n");
    const zv::SkinLook skin = zv::ReadSkin(dir);
    EXPECT_EQ(skin.imagePaths[0], dir + QStringLiteral("deck.png"));
    // Every other slot stays empty, because the duplicate key, the missing file, the folder and
    // the empty value are all rejected.
    for (size_t i = 1; i < skin.imagePaths.size(); ++i) EXPECT_TRUE(skin.imagePaths[i].isEmpty()) << i;
    // A valid colour overrides its default, while the junk shade and the too-short light of the
    // next button keep theirs.
    EXPECT_EQ(skin.colours[0].light, (SkinColour{255, 0, 0}));
    EXPECT_EQ(skin.colours[0].shade, (SkinColour{0x4A, 0x26, 0x26}));
    EXPECT_EQ(skin.colours[1].light, (SkinColour{0x50, 0x95, 0x50}));
    // The unreadable line does not stop parsing: the entry after it is still read for entry 8, the
    // Fade1 button, whose light keeps its default.
    EXPECT_EQ(skin.colours[8].button, QStringLiteral("Fade1"));
    EXPECT_EQ(skin.colours[8].shade, (SkinColour{0, 0, 128}));
    EXPECT_EQ(skin.colours[8].light, (SkinColour{0x73, 0x73, 0x73}));
}

}  // namespace
