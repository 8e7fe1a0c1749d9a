// The comma list in both directions: what is quoted, how blanks, quotes and commas read back.
#include <gtest/gtest.h>

#include "grid/commalist.h"

using zv::CommaText;
using zv::ParseCommaText;
using Items = std::vector<std::string>;

struct WriteCase {
    Items items;
    std::string text;
};

TEST(CommaList, WritesItemsQuotedOnlyWhenNeeded) {
    const WriteCase cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"", ""}, ","},
        {{"a", "b", "c"}, "a,b,c"},
        {{"a", "", "c"}, "a,,c"},
        {{"a", "", ""}, "a,,"},
        {{"The Beatles"}, "\"The Beatles\""},
        {{"a,b"}, "\"a,b\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"\"", "x"}, "\"\"\"\",x"},
        {{"tab\there"}, "\"tab\there\""},
        {{"line\r\nbreak"}, "\"line\r\nbreak\""},
        {{"caf\xC3\xA9", "na\xC3\xAFve"}, "caf\xC3\xA9,na\xC3\xAFve"},
        {{"/music/a.mp3", "3:07", "0"}, "/music/a.mp3,3:07,0"},
        {{"it's", "x;y"}, "it's,x;y"},
        // A NUL would end the line for the reader and lose the items after it: the item ends there.
        {{"a", std::string("b\0tail", 6), "c"}, "a,b,c"},
        {{std::string("\0\x13 ,", 4), "next"}, ",next"},
        {{std::string("\0tail", 5)}, "\"\""},  // one item, empty up to its NUL
    };
    for (const auto& c : cases) EXPECT_EQ(CommaText(c.items), c.text) << c.text;
}

struct ReadCase {
    std::string text;
    Items items;
};

TEST(CommaList, ReadsByTheRules) {
    const ReadCase cases[] = {
        {"", {}},
        {"   ", {}},
        {"\"\"", {""}},
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},
        {",a", {"", "a"}},
        {",", {""}},
        {"a,", {"a"}},             // a comma at the end gives no item after it
        {"a,,", {"a", ""}},        // so trailing empty cells come back one short
        {"  a ,  b", {"a", "b"}},  // blanks around items are skipped
        {"a b", {"a", "b"}},       // an unquoted blank separates items
        {"a\tb", {"a", "b"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},  // text after a closing quote is the next item
        {"ab\"cd", {"ab\"cd"}},             // a quote inside an unquoted item is plain
        {"\"unclosed, still", {"unclosed, still"}},
        {"\"a\" , \"b\"", {"a", "b"}},
        {"caf\xC3\xA9,x", {"caf\xC3\xA9", "x"}},
        {std::string("a,b\0c", 5), {"a", "b"}},  // NUL ends the line
    };
    for (const auto& c : cases) EXPECT_EQ(ParseCommaText(c.text), c.items) << c.text;
}

TEST(CommaList, RoundTripsEveryItemThatIsNotTrailingEmpty) {
    const Items lists[] = {
        {"a"},
        {"", "x"},
        {" leading", "trailing ", "  "},
        {"\"", "\"\"", "a\"b", ","},
        {"\x01\x02\x1f", "\x7f", "tab\t", "cr\r", "lf\n"},
        {"caf\xC3\xA9 \xE2\x99\xAB", "\xF0\x9F\x8E\xB5"},
        {"C:\\Music\\A b.mp3", "", "", "z"},
    };
    for (const auto& items : lists) EXPECT_EQ(ParseCommaText(CommaText(items)), items) << CommaText(items);
}
