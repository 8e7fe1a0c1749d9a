// Structure rules: matching a rule against a relative path, the rule order, the rules file.
#include <gtest/gtest.h>

#include "library/structurerules.h"
#include "support/testenv.h"

namespace {

// One row of the match table; the fields start as "=", so a test can tell a field the rule never
// touched from one it set, even to an empty string.
struct MatchCase {
    const char* name;
    const char* rule;
    const char* path;  // relative path, '\' between levels
    bool matches;
    const char* artist;  // "=" means: left as it was
    const char* title;
    // Only a Genre keyword in the rule writes this field.
    const char* genre2;
};

// In "adjacent keywords" Artist gets "" because with nothing between the two keywords the shortest
// piece is empty; in "literal characters are not compared", "CD" matches "XY" because literal text
// only counts characters and levels.
const MatchCase kMatchCases[] = {
    {"folder per artist", "Ignore\\Artist\\Title.mp3", "Pop\\Some Artist\\Some Title.mp3", true,
     "Some Artist", "Some Title", "="},
    {"artist dash title in a genre folder", "Ignore\\Artist - Title.mp3", "Pop\\Some Artist - Some Title.mp3",
     true, "Some Artist", "Some Title", "="},
    {"two levels in the rule, one in the path", "Ignore\\Ignore\\Artist - Title.mp3",
     "Pop\\Some Artist - Some Title.mp3", false, "=", "=", "="},
    {"fewer levels in the path than the rule", "Artist\\Title.mp3", "Song.mp3", false, "=", "=", "="},
    {"more levels in the path than the rule", "Artist - Title.mp3", "Pop\\A - B.mp3", false, "=", "=", "="},
    {"file directly in the folder", "Artist - Title.mp3", "A - B.mp3", true, "A", "B", "="},
    {"the keyword takes the shortest piece", "Artist - Title.mp3", "A - B - C.mp3", true, "A", "B - C", "="},
    {"literal text before .mp3 stays in the value", "Artist - Title (live).mp3", "A - B (live).mp3", true,
     "A", "B (live)", "="},
    {"genre from the folder", "Genre\\Artist\\Title.mp3", "Rock\\X\\Y.mp3", true, "X", "Y", "Rock"},
    {"a failing rule keeps what it stored", "Genre\\Artist - Title.mp3", "Rock\\NoDash.mp3", false, "=", "=",
     "Rock"},
    {"no separator in the path", "Artist - Title.mp3", "NoDash.mp3", false, "=", "=", "="},
    {"extension in capitals", "Artist - Title.mp3", "A - B.MP3", true, "A", "B", "="},
    {"literal characters are not compared", "CD\\Artist.mp3", "XY\\Name.mp3", true, "Name", "=", "="},
    {"adjacent keywords: empty separator", "ArtistTitle.mp3", "AB.mp3", true, "", "AB", "="},
    {"ignore stores nothing", "Ignore - Title.mp3", "Side A - Tune.mp3", true, "=", "Tune", "="},
    {"keyword without anything after it", "Artist", "Whatever.mp3", true, "=", "=", "="},
    {"empty rule", "", "A - B.mp3", false, "=", "=", "="},
    {"empty path", "Artist - Title.mp3", "", false, "=", "=", "="},
    {"UTF-8 names", "Artist\\Title.mp3", "Björk\\Jóga.mp3", true, "Björk", "Jóga", "="},
    {"keywords are case-sensitive", "artist - title.mp3", "A - B.mp3", false, "=", "=", "="},
};

// Lets gtest print a failing case as its rule and path instead of the struct's raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.rule << " on " << c.path;
}

class CheckStructureTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(CheckStructureTest, MatchesAndStores) {
    const MatchCase& c = GetParam();
    StructureFields f{"=", "=", "="};
    EXPECT_EQ(TStructureRules::CheckStructure(c.rule, c.path, f), c.matches);
    EXPECT_EQ(f.artist, c.artist);
    EXPECT_EQ(f.title, c.title);
    EXPECT_EQ(f.genre2, c.genre2);
}

// gtest names allow only letters, digits and underscores, so every other character becomes '_':
// "folder per artist" becomes "folder_per_artist"; the cast keeps bytes above 127 from reaching
// isalnum as negative values.
INSTANTIATE_TEST_SUITE_P(Table, CheckStructureTest, ::testing::ValuesIn(kMatchCases),
                         [](const ::testing::TestParamInfo<MatchCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(StructureRulesTest, CountDirsAndKeywords) {
    // A backslash in the last position is not counted: "a\b\" gives 1 and "\" gives 0, while "\a"
    // gives 1 and "a\\b" gives 2.
    const std::pair<const char*, int> dirs[] = {{"", 0},   {"a", 0},      {"a\\b", 1}, {"a\\b\\", 1},
                                                {"\\", 0}, {"a\\\\b", 2}, {"\\a", 1}};
    for (const auto& [text, n] : dirs) EXPECT_EQ(TStructureRules::CountDirs(text), n) << text;

    // The keyword is taken from the start of the text and is case-sensitive: "Artist - x" gives
    // Artist, but "Artis" and "title" give Literal.
    const std::pair<const char*, int> keywords[] = {
        {"Artist - x", TStructureRules::kArtist}, {"Title", TStructureRules::kTitle},
        {"Genre\\", TStructureRules::kGenre},     {"Ignore", TStructureRules::kIgnore},
        {".mp3", TStructureRules::kMp3},          {"Artis", TStructureRules::kLiteral},
        {"title", TStructureRules::kLiteral},     {"", TStructureRules::kLiteral},
    };
    for (const auto& [text, code] : keywords) EXPECT_EQ(TStructureRules::FindStructure(text), code) << text;
}

TEST(StructureRulesTest, DefaultRulesSortLongestFirst) {
    TStructureRules rules;
    const auto& d = TStructureRules::DefaultRules();
    ASSERT_EQ(d.size(), 5u);
    rules.SortStruct();
    // Sorting the defaults only swaps the second and third rules; the others keep their places.
    EXPECT_EQ(rules.Items(), (std::vector<std::string>{d[0], d[2], d[1], d[3], d[4]}));
}

TEST(StructureRulesTest, SortIsLongestFirstAndStableForAnyList) {
    // Also a list that a swap-with-the-first-shorter pass would leave out of order.
    TStructureRules rules;
    rules.SetItems({"a", "bb", "ccc", "xx", "Åå"});
    rules.SortStruct();
    // Ties keep their input order ("bb" before "xx"), and "Åå" counts as two characters, not four
    // UTF-8 bytes, so it sorts with them rather than before "ccc".
    EXPECT_EQ(rules.Items(), (std::vector<std::string>{"ccc", "bb", "xx", "Åå", "a"}));
}

TEST(StructureRulesTest, ApplyStopsAtTheFirstMatchingRule) {
    TStructureRules rules;
    rules.SortStruct();
    struct Case {
        const char* path;
        // -1 means no rule matched.
        int rule;  // index in the sorted default list
        const char* artist;
        const char* title;
    };
    const Case cases[] = {
        // The two-level rule is tried first and fails on the level count.
        {"Pop/Some Artist - Some Title.mp3", 1, "Some Artist", "Some Title"},
        {"Dance/2001/Some Artist - Some Title.mp3", 0, "Some Artist", "Some Title"},
        {"Pop/Some Artist/Some Title.mp3", 2, "Some Artist", "Some Title"},
        {"Some Artist - Some Title.mp3", 3, "Some Artist", "Some Title"},
        {"Some Artist/Some Title.mp3", 4, "Some Artist", "Some Title"},
        {"NoRule.mp3", -1, "x", "x"},
        {"a/b/c/d/e.mp3", -1, "x", "x"},
    };
    for (const Case& c : cases) {
        // The fields start as "x", so the two unmatched paths show that the rules they try leave
        // artist and title untouched.
        StructureFields f{"x", "x", ""};
        EXPECT_EQ(rules.Apply(c.path, f), c.rule) << c.path;
        EXPECT_EQ(f.artist, c.artist) << c.path;
        EXPECT_EQ(f.title, c.title) << c.path;
    }
}

TEST(StructureRulesTest, LaterRulesOverwriteWhatEarlierOnesStored) {
    TStructureRules rules;
    rules.SetItems({"Genre\\Artist - Title.mp3", "Artist\\Title.mp3"});
    StructureFields f;
    // Apply does not reset the fields between rules: the first rule fails on the missing " - " but
    // has already stored "House" as the genre, and the second then matches with "House" as the
    // artist.
    EXPECT_EQ(rules.Apply("House/Only A Title.mp3", f), 1);
    EXPECT_EQ(f.genre2, "House");  // left by the first rule, which failed
    EXPECT_EQ(f.artist, "House");
    EXPECT_EQ(f.title, "Only A Title");
}

TEST(StructureRulesTest, FileRoundTripAndMissingFile) {
    const QString dir = zvtest::MakeTempDir("rules");
    const std::string path = (dir + "/struct.dat").toStdString();

    TStructureRules rules;
    // A missing file makes LoadFromFile return false and leaves the default rules in place.
    EXPECT_FALSE(rules.LoadFromFile(path));
    EXPECT_EQ(rules.Items(), TStructureRules::DefaultRules());

    rules.Add("Genre\\Artist\\Title.mp3");
    // Add appends the new rule, so Remove(0) drops the first default rule and leaves the added one
    // last.
    rules.Remove(0);
    rules.Remove(99);  // out of range: nothing happens
    ASSERT_TRUE(rules.SaveToFile(path));
    const std::string bytes = zvtest::ReadFile(QString::fromStdString(path));
    EXPECT_EQ(bytes.substr(0, 25), "Ignore\\Artist\\Title.mp3\r\n");
    // The last rule is followed by CR LF too.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    TStructureRules loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.Items(), rules.Items());

    // A file from an older installation: Windows-1252 text and bare LF line ends.
    zvtest::WriteFile(QString::fromStdString(path),
                      "Ignore\\Artist\\Title.mp3\nCaf\xe9\\Artist\\Title.mp3\n");
    // The test expects bytes that are not UTF-8 to be read as Windows-1252, and bare LF to end a
    // line like CR LF.
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.Items(),
              (std::vector<std::string>{"Ignore\\Artist\\Title.mp3", "Café\\Artist\\Title.mp3"}));
}

}  // namespace
