#include "core/textfile.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

namespace {

TEST(TextFile, SplitsEveryLineEndAndDropsBom) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"\xEF\xBB\xBF"
         "a\r\n\r\nb",
         {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(zv::SplitLines(c.text), c.lines) << c.text;
}

TEST(TextFile, InvalidUtf8LineIsReadAsWindows1252) {
    // "Café" in Windows-1252, then the same word in UTF-8, then a euro sign in Windows-1252.
    const auto lines = zv::SplitLines("Caf\xE9\nCaf\xC3\xA9\n\x80 5");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Caf\xC3\xA9");
    EXPECT_EQ(lines[1], "Caf\xC3\xA9");
    EXPECT_EQ(lines[2], "\xE2\x82\xAC 5");
}

TEST(TextFile, Windows1252RoundTripAndReplacement) {
    std::string all;
    for (int b = 0x20; b < 0x100; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        all += static_cast<char>(b);
    }
    EXPECT_EQ(zv::Utf8ToWindows1252(zv::Windows1252ToUtf8(all)), all);
    EXPECT_EQ(zv::Utf8ToWindows1252("\xE4\xB8\xAD x"), "? x");  // a CJK letter has no byte
}

TEST(TextFile, Utf8Validation) {
    EXPECT_TRUE(zv::IsValidUtf8("plain"));
    EXPECT_TRUE(zv::IsValidUtf8("\xF0\x9F\x8E\xB5"));
    EXPECT_FALSE(zv::IsValidUtf8("\xC0\xAF"));      // overlong
    EXPECT_FALSE(zv::IsValidUtf8("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(zv::IsValidUtf8("\xE2\x82"));      // cut short
}

TEST(TextFile, AtomicWriteReplacesWholeFileAndLeavesOldOneOnFailure) {
    const QString dir = zvtest::MakeTempDir("atomic");
    const std::string path = (dir + "/list.txt").toStdString();
    ASSERT_TRUE(zv::WriteFileAtomically(path, zv::JoinLinesCrLf({"one", "two"})));
    EXPECT_EQ(zvtest::ReadFile(dir + "/list.txt"), "one\r\ntwo\r\n");
    auto lines = zv::ReadTextLines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 2u);

    // A target whose folder cannot hold it (its "folder" is a file): the write fails and says why,
    // and the file that stood in the way is untouched.
    std::string error;
    EXPECT_FALSE(zv::WriteFileAtomically(path + "/inner.txt", "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(zvtest::ReadFile(dir + "/list.txt"), "one\r\ntwo\r\n");
}

TEST(TextFile, UnreadableFileIsNullopt) {
    EXPECT_FALSE(zv::ReadTextLines("/nonexistent/zelvaron/file"));
    EXPECT_FALSE(zv::ReadWholeFile(zvtest::MakeTempDir("dir").toStdString()));
}

}  // namespace
