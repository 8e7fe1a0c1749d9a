/*
 * Checks that JingleList keeps the jingle file list in a SortGridCore and in one file: loading a
 * missing, good or damaged file, adding, removing, and cleaning descriptions. Each test gets a
 * fresh temporary directory, a grid, and a list bound to that grid. Most tests call Load before
 * any change. What was saved is checked by loading the same path into a second grid and list.
 */
#include "decks/jinglelist.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "grid/sortgridcore.h"
#include "support/testenv.h"

namespace {

using zv::JingleList;
using zv::JingleLoadResult;

struct JingleListTest : ::testing::Test {
    zv::SortGridCore grid;
    // The list is bound to grid, so grid is declared first and is constructed before it.
    JingleList list{grid};
    std::string dir = zvtest::MakeTempDir("jingles").toStdString();
    std::string path = JingleList::FilePath(dir);
};

// Row 0 holds the two headers, and one empty data row follows. Descriptions therefore returns one
// empty string while Empty() is still true.
TEST_F(JingleListTest, AMissingFileGivesTheEmptyListWithOneEmptyRow) {
    const auto result = list.Load(path);
    EXPECT_EQ(result.outcome, JingleLoadResult::Outcome::Missing);
    EXPECT_EQ(grid.ColCount(), 2);
    // The two headers share row 0, so the first Cells argument is the column.
    EXPECT_EQ(grid.Cells(0, 0), "File");
    EXPECT_EQ(grid.Cells(1, 0), "Description");
    EXPECT_EQ(list.Descriptions(), std::vector<std::string>{""});
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));  // nothing written yet
}

// The order ignores case: in byte order "Middle" would come before "alpha line", because 'M' is
// below 'a'.
TEST_F(JingleListTest, AddedJinglesAreSortedSavedAndReadBackWhole) {
    list.Load(path);
    // Commas and quotes survive the comma list; a line break becomes a space (one row, one line).
    ASSERT_TRUE(list.Add("/m/zeta.mp3", "Zeta, \"the\" ident"));
    // "\r\n" turns into a single space, not two.
    ASSERT_TRUE(list.Add("/m/alpha.mp3", "alpha\r\nline"));
    ASSERT_TRUE(list.Add("/m/mid.mp3", "Middle"));
    const std::vector<std::string> expected{"alpha line", "Middle", "Zeta, \"the\" ident"};
    EXPECT_EQ(list.Descriptions(), expected);
    EXPECT_EQ(list.File(0), "/m/alpha.mp3");  // row 1 was filled, not a row after the empty one

    const std::string bytes = zvtest::ReadFile(QString::fromStdString(path));
    // The saved file's second line names its kind, and lines end in CRLF (the damaged cases below
    // show the same layout).
    EXPECT_NE(bytes.find("Jingle Database\r\n"), std::string::npos);

    // A separate grid and list read the file, so nothing carries over from memory.
    zv::SortGridCore other;
    JingleList again(other);
    EXPECT_EQ(again.Load(path).outcome, JingleLoadResult::Outcome::Loaded);
    EXPECT_EQ(again.Descriptions(), expected);
    EXPECT_EQ(again.File(2), "/m/zeta.mp3");
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(QString::fromStdString(dir + "/data")).entryList(QDir::Files).size(), 1);
}

// The limit counts characters, not bytes. Example: "é" (two bytes) plus 26 'c' is 27 characters,
// cut to "é" plus 24 'c'. Each of \n, \r and \r\n becomes one space.
TEST_F(JingleListTest, DescriptionsTakeAtMost25Characters) {
    struct Case {
        std::string in, out;
    } cases[] = {{"", ""},
                 {"short", "short"},
                 {std::string(25, 'a'), std::string(25, 'a')},
                 {std::string(30, 'b'), std::string(25, 'b')},
                 {"\xc3\xa9" + std::string(26, 'c'), "\xc3\xa9" + std::string(24, 'c')},  // é is one
                 {"a\nb\rc\r\nd", "a b c d"}};
    for (const auto& c : cases) EXPECT_EQ(JingleList::CleanDescription(c.in), c.out) << c.in;
    list.Load(path);
    // Add refuses an empty description or an empty file, and the list stays empty.
    EXPECT_FALSE(list.Add("/m/a.mp3", ""));
    EXPECT_FALSE(list.Add("", "No file"));
    EXPECT_TRUE(list.Empty());
}

// Remove takes a grid row, where row 0 is the header. File and Description instead count data rows
// from 0.
TEST_F(JingleListTest, RemovingTheLastJingleLeavesOneEmptyRow) {
    list.Load(path);
    list.Add("/m/a.mp3", "A");
    list.Add("/m/b.mp3", "B");
    EXPECT_FALSE(list.Remove(0));  // the header
    EXPECT_FALSE(list.Remove(5));  // past the end
    ASSERT_TRUE(list.Remove(1));
    EXPECT_EQ(list.Descriptions(), std::vector<std::string>{"B"});
    ASSERT_TRUE(list.Remove(1));
    EXPECT_EQ(list.Descriptions(), std::vector<std::string>{""});
    // One header row plus the single empty row.
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_FALSE(list.Remove(1));  // an empty row is not removed again

    zv::SortGridCore other;
    JingleList again(other);
    // The removals were saved: a fresh load sees the empty list.
    again.Load(path);
    EXPECT_TRUE(again.Empty());
    EXPECT_EQ(again.Descriptions(), std::vector<std::string>{""});
}

// Three inputs must each give outcome Rebuilt: bytes that are not a grid file, a grid file whose
// title is not "Jingle Database", and a jingle file with three columns.
TEST_F(JingleListTest, ADamagedOrForeignFileIsKeptAsideAndAnEmptyListIsMade) {
    const std::string foreignGrid = "64,64,64\r\nTrack Database\r\nA,B,C\r\nx,y,z\r\n";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {{"garbage", std::string("\x01\x02not a grid file at all", 23)},
                 {"another grid's file", foreignGrid},
                 {"three columns", "64,64,64\r\nJingle Database\r\nFile,Description,X\r\na,b,c\r\n"}};
    for (const auto& c : cases) {
        // Removing the data folder makes each case start with no earlier file or backup.
        QDir(QString::fromStdString(dir + "/data")).removeRecursively();
        zvtest::WriteFile(QString::fromStdString(path), c.bytes);
        const auto result = list.Load(path);
        EXPECT_EQ(result.outcome, JingleLoadResult::Outcome::Rebuilt) << c.what;
        ASSERT_FALSE(result.backupPath.empty()) << c.what;
        // The backup holds the exact original bytes.
        EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(result.backupPath)), c.bytes) << c.what;
        EXPECT_FALSE(result.message.empty());
        EXPECT_TRUE(list.Empty()) << c.what;
        // The next change writes a good file where the damaged one was.
        ASSERT_TRUE(list.Add("/m/a.mp3", "A")) << c.what;
        zv::SortGridCore other;
        JingleList again(other);
        EXPECT_EQ(again.Load(path).outcome, JingleLoadResult::Outcome::Loaded) << c.what;
        EXPECT_EQ(again.Descriptions(), std::vector<std::string>{"A"}) << c.what;
    }
}

}  // namespace
