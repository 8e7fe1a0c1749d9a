// The closest Windows-1252 form of texts for ID3v1 fields.
#include <gtest/gtest.h>

#include "library/id3v1tag.h"

namespace {

TEST(Id3v1Closest, LettersLoseOnlyWhatWindows1252Lacks) {
    const std::pair<const char*, std::string> cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"Café", "Caf\xE9"},                                  // Latin-1 as it is
        {"€ “quoted” – Œ", "\x80 \x93quoted\x94 \x96 \x8C"},  // Windows-1252's own letters
        {"Dvořák", "Dvor\xE1k"},                              // a caron dropped, the acute kept
        {"Łódź Đorđe",
         "L\xF3"
         "dz Dorde"},          // letters without a decomposition
        {"ﬁne", "fine"},       // a ligature spelt out
        {"Москва", "??????"},  // nothing close: one '?' a letter
        {"日本", "??"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(zv::ClosestWindows1252(in), out);
    }
    // Bytes that are not UTF-8 (older Windows-1252 text) are kept as they are.
    EXPECT_EQ(zv::ClosestWindows1252("Caf\xE9"), "Caf\xE9");
    // The tag holds the closest form, cut to the field's 30 bytes.
    zv::Id3v1Texts t;
    t.artist = "Antonín Dvořák";
    t.title = std::string(40, 'x') + "ř";
    const std::string tag = zv::RenderId3v1Tag(t);
    EXPECT_EQ(tag.substr(33, 15), std::string("Anton\xEDn Dvor\xE1k\0", 15));
    EXPECT_EQ(tag.substr(3, 30), std::string(30, 'x'));
}

}  // namespace
