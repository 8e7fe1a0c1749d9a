/*
 * Tests LangLines, which keeps the lines of a language file and looks up text by key. Caption
 * matches the exact text before the first '=', takes the first such line and turns %R into a line
 * break; Message falls back to a given text only when the key is missing. Hint takes the text
 * after the key, skipping one character and keeping %R. LoadFromFile accepts several encodings,
 * line ends and long or junk lines, and a failed load keeps the lines already held.
 */
#include "looks/langlines.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

namespace {

using zv::LangLines;

// Builds a LangLines straight from lines, without a file.
LangLines Lines(const QStringList& l) {
    LangLines lines;
    lines.SetLines(l);
    return lines;
}

TEST(LangLines, CaptionLookups) {
    const LangLines lines = Lines({
        QStringLiteral("[Main window]"),
        QStringLiteral("AutoMixX=wrong key"),
        QStringLiteral("automix=wrong case"),
        QStringLiteral("AutoMix=Two%Rlines"),
        QStringLiteral("AutoMix=second line loses"),
        QStringLiteral("Empty="),
        QStringLiteral("Spaced = kept as written "),
        QStringLiteral("Equals=a=b"),
    });
    struct Case {
        const char* key;
        // std::nullopt means no line has the key; an empty QString means the key is present with
        // nothing after '='.
        std::optional<QString> want;
    } cases[] = {
        {"AutoMix", QStringLiteral("Two\nlines")},
        {"Empty", QString()},
        {"Spaced", std::nullopt},  // the key is "Spaced " on that line
        {"Spaced ", QStringLiteral(" kept as written ")},
        {"Equals", QStringLiteral("a=b")},
        {"Missing", std::nullopt},
        {"AUTOMIX", std::nullopt},
        {"[Main window]", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(lines.Caption(QString::fromLatin1(c.key)), c.want) << c.key;
    // Only a missing key falls back to the given text; a key with an empty value returns the empty
    // value.
    EXPECT_EQ(lines.Message(QStringLiteral("Missing"), QStringLiteral("kept")), QStringLiteral("kept"));
    EXPECT_EQ(lines.Message(QStringLiteral("Empty"), QStringLiteral("kept")), QString());
}

TEST(LangLines, HintsSkipWhateverFollowsTheKeyAndKeepPercentR) {
    const LangLines lines = Lines({
        QStringLiteral("HintTime:Time%Rnow"),
        QStringLiteral("HintFade=Fade"),
        QStringLiteral("HintFade=later"),
        QStringLiteral("HintAlone"),
    });
    // The one character after the key is skipped whatever it is, ':' here and '=' below, and %R
    // stays as written.
    EXPECT_EQ(lines.Hint(QStringLiteral("HintTime")), QStringLiteral("Time%Rnow"));
    EXPECT_EQ(lines.Hint(QStringLiteral("HintFade")), QStringLiteral("Fade"));
    // A key with nothing after it gives an empty string, not std::nullopt.
    EXPECT_EQ(lines.Hint(QStringLiteral("HintAlone")), QString());
    EXPECT_EQ(lines.Hint(QStringLiteral("HintPitch")), std::nullopt);
    // A prefix of a longer key matches too: the character after the key is not looked at.
    EXPECT_EQ(lines.Hint(QStringLiteral("HintFad")), QStringLiteral("=Fade"));
}

TEST(LangLines, ReadsWhatPeopleWriteAndRefusesWhatItCannot) {
    const QString dir = zvtest::MakeTempDir(QStringLiteral("lang"));
    struct Case {
        const char* name;
        std::string bytes;
        const char* key;
        QString want;
    } cases[] = {
        {"bom", "\xEF\xBB\xBFTotalPlay=Gesamt\r\n", "TotalPlay", QStringLiteral("Gesamt")},
        {"cp1252", "DBTitle=Ann\xE9\x65 \x80\r\n", "DBTitle",
         QString::fromUtf8("Ann\xC3\xA9\x65 \xE2\x82\xAC")},
        {"utf8", "DBTitle=Pi\xC3\xB1\x61\n", "DBTitle", QString::fromUtf8("Pi\xC3\xB1\x61")},
        {"cr only", "A=1\rDBYear=Jahr\r", "DBYear", QStringLiteral("Jahr")},
        {"junk", std::string("\x00\x01\xFF\xFE=\x00zz\n", 9) + "DBTime=Zeit\n", "DBTime",
         QStringLiteral("Zeit")},
        {"long line", std::string(1 << 20, 'x') + "\nDBTime=" + std::string(1 << 20, 'y') + "\n", "DBTime",
         QString(1 << 20, QLatin1Char('y'))},
    };
    for (const Case& c : cases) {
        const QString path = dir + QString::fromLatin1(c.name) + QStringLiteral(".lng");
        zvtest::WriteFile(path, c.bytes);
        LangLines lines;
        ASSERT_TRUE(lines.LoadFromFile(path)) << c.name;
        EXPECT_EQ(lines.Caption(QString::fromLatin1(c.key)), c.want) << c.name;
    }

    // The loads below all fail, and DBTime still reads "Tijd" afterwards.
    LangLines kept = Lines({QStringLiteral("DBTime=Tijd")});
    EXPECT_FALSE(kept.LoadFromFile(dir + QStringLiteral("missing.lng")));
    EXPECT_FALSE(kept.LoadFromFile(dir));  // a folder
    // One byte over kMaxFileBytes is enough for the file to be refused.
    zvtest::WriteFile(dir + QStringLiteral("huge.lng"), std::string(LangLines::kMaxFileBytes + 1, 'a'));
    EXPECT_FALSE(kept.LoadFromFile(dir + QStringLiteral("huge.lng")));
    EXPECT_EQ(kept.Caption(QStringLiteral("DBTime")), QStringLiteral("Tijd"));
}

}  // namespace
