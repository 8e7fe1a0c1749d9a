// The grid file: exact round trips, hidden rows, identification, damaged and unreadable files,
// one-row and widths rewrites, play counts.
#include <gtest/gtest.h>

#include <QFile>

#include "grid/sortgridcore.h"
#include "gridtesthelpers.h"
#include "support/testenv.h"

using gridtest::Column;
using gridtest::Fill;
using zv::SortGridCore;
using Texts = std::vector<std::string>;

namespace {

// Returns the path of grid.dat inside a temporary folder made by MakeTempDir under the given name.
std::string TempFile(const char* name) {
    return (zvtest::MakeTempDir(name) + "/grid.dat").toStdString();
}

// Writer and reader grids get the same file id, file and secondary index. LoadFromFile compares
// the id with the file's second line and refuses the file with WrongId when it differs.
void Prepare(SortGridCore& g, const std::string& path) {
    g.SetFileID("Test Grid");
    g.SetDataFile(path);
    g.SetSecondaryIndex("1,2");
}

}  // namespace

// The expected file is the widths line, the id line and the header, then one CRLF-ended line per
// data row. The third column has no width set and is written as 64. A cell with a space or a quote
// is quoted with its inner quotes doubled, and "x,y" is quoted for its comma. The row with an
// empty first cell, "no key", is not written, and the empty last cell leaves a trailing comma.
TEST(SortGridFile, WritesTheDocumentedLines) {
    SortGridCore g;
    const std::string path = TempFile("lines");
    Prepare(g, path);
    Fill(g, {{"File", "Artist", "Extra"},
             {"/m/a b.mp3", "Say \"Hi\"", ""},
             {"", "no key", "x"},
             {"/m/c.mp3", "x,y", "z"}});
    g.SetColWidths(0, -1);
    g.SetColWidths(1, 150);
    ASSERT_TRUE(g.SaveToFile());
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)),
              "-1,150,64\r\nTest Grid\r\nFile,Artist,Extra\r\n\"/m/a b.mp3\",\"Say \"\"Hi\"\"\",\r\n"
              "/m/c.mp3,\"x,y\",z\r\n");
}

// The texts cover outer spaces, commas, quotes, UTF-8, a tab and a control byte, and all three
// kinds of line break inside one cell. Sorting is off on the reader, so each row is compared at
// the index it was saved from. The widths saved are -1, 41, 42 and 43.
TEST(SortGridFile, RoundTripsEveryKindOfText) {
    SortGridCore g;
    const std::string path = TempFile("roundtrip");
    Prepare(g, path);
    const gridtest::Table t{{"File", "Artist", "Title", "Note"},
                            {"/m/1.mp3", "  spaced  ", "comma, inside", ""},
                            {"/m/2.mp3", "\"quoted\"", "", ""},
                            {"/m/3.mp3", "caf\xC3\xA9 \xE2\x99\xAB", "tab\tand\x01", "cr\rlf\ncrlf\r\nend"},
                            {"/m/4.mp3", "", "", "last"},
                            {"/m/5.mp3", "'", ",", "\"\""}};
    Fill(g, t);
    for (int c = 0; c < 4; ++c) g.SetColWidths(c, c == 0 ? -1 : 40 + c);
    ASSERT_TRUE(g.SaveToFile());
    SortGridCore h;
    Prepare(h, path);
    h.SortOptions().SortActive = false;
    ASSERT_TRUE(h.LoadFromFile());
    ASSERT_EQ(h.ColCount(), 4);
    ASSERT_EQ(h.RowCount(), 6);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(h.Rows(r), g.Rows(r)) << r;
    for (int c = 0; c < 4; ++c) EXPECT_EQ(h.ColWidths(c), g.ColWidths(c));
}

// The header line is written as "File," and loading must count the empty item after the comma as a
// column, which gives ColCount 2.
TEST(SortGridFile, AnEmptyLastColumnKeepsItsPlace) {
    SortGridCore g;
    const std::string path = TempFile("emptylast");
    Prepare(g, path);
    Fill(g, {{"File", ""}, {"/a", ""}});
    ASSERT_TRUE(g.SaveToFile());
    SortGridCore h;
    Prepare(h, path);
    ASSERT_TRUE(h.LoadFromFile());
    EXPECT_EQ(h.ColCount(), 2);
}

// The same file with LF, CRLF and bare CR line ends must load the same way each time. Loading
// sorts by artist with only A to Z folded, so "abba" comes before "Zappa". The row "/b" ends up at
// row 2.
TEST(SortGridFile, LoadsLfAndCrLfAndSorts) {
    for (const std::string eol : {"\n", "\r\n", "\r"}) {
        const std::string path = TempFile("eol");
        zvtest::WriteFile(QString::fromStdString(path), "-1,100" + eol + "Test Grid" + eol + "File,Artist" +
                                                            eol + "/b,Zappa" + eol + "/a,abba" + eol);
        SortGridCore g;
        Prepare(g, path);
        ASSERT_TRUE(g.LoadFromFile());
        EXPECT_EQ(g.RowCount(), 3);
        EXPECT_EQ(Column(g, 1), (Texts{"abba", "Zappa"}));
        EXPECT_EQ(g.ColWidths(0), -1);
        EXPECT_EQ(g.Cells(0, g.Row()), "/b");  // the row current before the sort is found again
    }
}

// With only an empty data row, just the three fixed lines are written. Loading that file replaces
// h's three rows with the header and one empty row.
TEST(SortGridFile, HeaderOnlyFileLoadsAsAnEmptyGrid) {
    SortGridCore g;
    const std::string path = TempFile("headeronly");
    Prepare(g, path);
    Fill(g, {{"File", "Artist"}, {"", ""}});
    ASSERT_TRUE(g.SaveToFile());
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)), "64,64\r\nTest Grid\r\nFile,Artist\r\n");
    SortGridCore h;
    Prepare(h, path);
    Fill(h, {{"x", "y"}, {"1", "2"}, {"3", "4"}});
    ASSERT_TRUE(h.LoadFromFile());
    EXPECT_EQ(h.RowCount(), 2);
    EXPECT_EQ(h.Rows(1), (Texts{"", ""}));
}

TEST(SortGridFile, HeaderWithAnEmptyFirstCellKeepsItsLine) {
    // Left out, the first row would become the header on the next load and be lost from the rows.
    SortGridCore g;
    const std::string path = TempFile("emptyheader");
    Prepare(g, path);
    Fill(g, {{"", "Artist"}, {"/a.mp3", "A"}, {"/b.mp3", "B"}});
    ASSERT_TRUE(g.SaveToFile());
    // The header line starts with a comma for its empty first cell, and the data lines after it
    // are unaffected.
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)),
              "64,64\r\nTest Grid\r\n,Artist\r\n/a.mp3,A\r\n/b.mp3,B\r\n");
    SortGridCore h;
    Prepare(h, path);
    ASSERT_TRUE(h.LoadFromFile());
    EXPECT_EQ(h.RowCount(), 3);
    EXPECT_EQ(h.Rows(0), (Texts{"", "Artist"}));
    EXPECT_EQ(h.Rows(1), (Texts{"/a.mp3", "A"}));
}

// The "rock" filter leaves one match shown, yet the file gets all four data rows, so the reload
// has RowCount 5. The second half filters with no match at all, and the file still reads back as
// four data rows.
TEST(SortGridFile, HiddenRowsAreSavedToo) {
    SortGridCore g;
    const std::string path = TempFile("hidden");
    Prepare(g, path);
    Fill(g, {{"File", "Genre"}, {"/1", "Pop"}, {"/2", "Rock"}, {"/3", "Pop"}, {"/4", "Jazz"}});
    g.SearchOptions().FilterCol = 1;
    g.SearchOptions().FilterText = "rock";
    g.SetFiltered(true);
    ASSERT_EQ(g.RowCount(), 2);
    ASSERT_TRUE(g.SaveToFile());
    SortGridCore h;
    Prepare(h, path);
    ASSERT_TRUE(h.LoadFromFile());
    EXPECT_EQ(h.RowCount(), 5);
    // And with nothing matching (the placeholder is not written).
    g.SetFiltered(false);
    g.SearchOptions().FilterText = "polka";
    g.SetFiltered(true);
    ASSERT_TRUE(g.SaveToFile());
    ASSERT_TRUE(h.LoadFromFile());
    EXPECT_EQ(h.RowCount(), 5);
}

// A wrong id line, a file with only a widths line and an empty file all give WrongId. A right id
// with no header line gives NoHeader. After each refusal the grid keeps its one column and the
// "kept" cell, and no update is left open. A path that does not exist gives Unreadable.
TEST(SortGridFile, RefusesFilesItCannotUseAndStaysUnchanged) {
    struct Case {
        std::string contents;
        SortGridCore::FileError error;
    };
    const Case cases[] = {
        {"-1,100\r\nOther Grid\r\nFile,Artist\r\n/a,b\r\n", SortGridCore::FileError::WrongId},
        {"-1,100\r\n", SortGridCore::FileError::WrongId},
        {"", SortGridCore::FileError::WrongId},
        {"-1,100\r\nTest Grid\r\n", SortGridCore::FileError::NoHeader},
    };
    for (const auto& c : cases) {
        const std::string path = TempFile("bad");
        zvtest::WriteFile(QString::fromStdString(path), c.contents);
        SortGridCore g;
        Prepare(g, path);
        Fill(g, {{"H"}, {"kept"}});
        EXPECT_FALSE(g.LoadFromFile());
        EXPECT_EQ(g.LastFileErrorKind(), c.error) << c.contents;
        EXPECT_EQ(g.Cells(0, 1), "kept");
        EXPECT_EQ(g.ColCount(), 1);
        EXPECT_FALSE(g.Updating());
    }
    SortGridCore g;
    Prepare(g, TempFile("missing") + ".none");
    EXPECT_FALSE(g.LoadFromFile());
    EXPECT_EQ(g.LastFileErrorKind(), SortGridCore::FileError::Unreadable);
}

// Each case checks that the damaged row is counted in LastLoadBadRows and left out, while all
// three good rows still load whole, including those after a stray quote. A width that cannot be
// used falls back to 64 for its column and valid widths are kept. A line of words gives 64 for
// every column, and a line that is too short fills the missing columns with 64.
TEST(SortGridFile, BadRowsAreLeftOutAndEveryGoodRowIsKept) {
    // Header and rows of three columns; each case damages one row or the widths line.
    const std::string widths = "-1,150,64\r\nTest Grid\r\nFile,Artist,Title\r\n";
    const std::string before = "/m/a.mp3,Abba,Waterloo\r\n";
    const std::string after = "/m/c.mp3,\"The Cure\",\"A Forest\"\r\n/m/d.mp3,Dido,\"White Flag\"\r\n";
    struct Case {
        const char* what;
        std::string file;
        int badRows;
        bool badWidths;
        std::vector<int> widths;
    } cases[] = {
        {"stray quote that runs into the rows after it",
         widths + before + "/m/b.mp3,\"Bad,Row\r\n" + after,
         1,
         false,
         {-1, 150, 64}},
        {"extra comma: more items than columns",
         widths + before + "/m/b.mp3,Bad,Row,Extra\r\n" + after,
         1,
         false,
         {-1, 150, 64}},
        {"text after a closing quote",
         widths + before + "/m/b.mp3,\"Bad\"Row,x\r\n" + after,
         1,
         false,
         {-1, 150, 64}},
        {"two rows run together without a comma",
         widths + before + "/m/b.mp3 Bad Row\r\n" + after,
         1,
         false,
         {-1, 150, 64}},
        {"width of 10^20",
         "-1,100000000000000000000,64\r\nTest Grid\r\nFile,Artist,Title\r\n" + before + after,
         0,
         true,
         {-1, 64, 64}},
        {"width beyond any screen",
         "-1,3000000000,64\r\nTest Grid\r\nFile,Artist,Title\r\n" + before + after,
         0,
         true,
         {-1, 64, 64}},
        {"widths line of words",
         "wide\r\nTest Grid\r\nFile,Artist,Title\r\n" + before + after,
         0,
         true,
         {64, 64, 64}},
        {"widths line too short",
         "-1\r\nTest Grid\r\nFile,Artist,Title\r\n" + before + after,
         0,
         true,
         {-1, 64, 64}},
    };
    for (const Case& c : cases) {
        const std::string path = TempFile("badrow");
        zvtest::WriteFile(QString::fromStdString(path), c.file);
        SortGridCore g;
        Prepare(g, path);
        ASSERT_TRUE(g.LoadFromFile()) << c.what;
        EXPECT_EQ(g.LastLoadBadRows(), c.badRows) << c.what;
        EXPECT_EQ(g.LastLoadBadWidths(), c.badWidths) << c.what;
        EXPECT_EQ(g.ColCount(), 3) << c.what;
        // Sorted by artist (Abba, Dido, The Cure): every good row, each whole, and nothing of the bad one.
        EXPECT_EQ(Column(g, 0), (Texts{"/m/a.mp3", "/m/d.mp3", "/m/c.mp3"})) << c.what;
        EXPECT_EQ(Column(g, 2), (Texts{"Waterloo", "White Flag", "A Forest"})) << c.what;
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(g.ColWidths(col), c.widths[col]) << c.what << " column " << col;
    }
    // A cell that really holds a line break still reads back as one row.
    const std::string path = TempFile("linebreak");
    // The quoted third cell holds a CRLF, so the reader must continue it across the physical line
    // end instead of counting a bad row.
    zvtest::WriteFile(QString::fromStdString(path), widths + "/m/a.mp3,Abba,\"Water\r\nloo\"\r\n" + after);
    SortGridCore g;
    Prepare(g, path);
    ASSERT_TRUE(g.LoadFromFile());
    EXPECT_EQ(g.LastLoadBadRows(), 0);
    EXPECT_EQ(Column(g, 2), (Texts{"Water\r\nloo", "White Flag", "A Forest"}));
}

TEST(SortGridFile, PathsThatAreNotUtf8RoundTripByteForByte) {
    const std::string latin1 = "/m/Caf\xE9 del Mar.mp3";  // a Latin-1 name on a Linux disk
    const std::string looksEscaped = "file:///m/x.mp3";   // a real relative name that looks like the escape
    SortGridCore g;
    const std::string path = TempFile("latin1");
    Prepare(g, path);
    Fill(g, {{"File", "Artist"},
             {latin1, "Caf\xC3\xA9"},
             {"/m/\xC3\xA9t\xC3\xA9.mp3", "UTF-8"},
             {looksEscaped, "z"}});
    ASSERT_TRUE(g.SaveToFile());
    const std::string text = zvtest::ReadFile(QString::fromStdString(path));
    EXPECT_NE(text.find("file:///m/Caf%E9%20del%20Mar.mp3,Caf\xC3\xA9"), std::string::npos) << text;
    EXPECT_NE(text.find("/m/\xC3\xA9t\xC3\xA9.mp3,UTF-8"),
              std::string::npos);  // readable names stay as they are
    SortGridCore h;
    Prepare(h, path);
    ASSERT_TRUE(h.LoadFromFile());
    EXPECT_EQ(Column(h, 0), (Texts{latin1, "/m/\xC3\xA9t\xC3\xA9.mp3", looksEscaped}));
    // Rewriting one row finds it by its real name.
    h.SetCells(1, 1, "Changed");
    // SaveRowToFile finds the line by the decoded key, so the row with the Latin-1 name is matched
    // and rewritten.
    ASSERT_TRUE(h.SaveRowToFile(1));
    SortGridCore k;
    Prepare(k, path);
    ASSERT_TRUE(k.LoadFromFile());
    EXPECT_EQ(k.Cells(0, 1), latin1);
    EXPECT_EQ(k.Cells(1, 1), "Changed");
}

// The line is not valid UTF-8, so it is read as Windows-1252 and byte E9 becomes the UTF-8 pair C3
// A9.
TEST(SortGridFile, ReadsWindows1252Lines) {
    const std::string path = TempFile("cp1252");
    zvtest::WriteFile(QString::fromStdString(path), "-1,64\r\nTest Grid\r\nFile,Artist\r\n/a,Beyonc\xE9\r\n");
    SortGridCore g;
    Prepare(g, path);
    ASSERT_TRUE(g.LoadFromFile());
    EXPECT_EQ(g.Cells(1, 1), "Beyonc\xC3\xA9");
}

// SaveRowToFile(1) rewrites only the line whose key equals row 1's first cell, "/a b", and the new
// text of row 2 is not written. A key that is not in the file, or a grid whose id differs from the
// file's, returns true and leaves the file unchanged, for a row and for widths alike. A missing
// file makes both calls return false.
TEST(SortGridFile, SaveRowReplacesOnlyThatKeysLine) {
    SortGridCore g;
    const std::string path = TempFile("row");
    Prepare(g, path);
    Fill(g, {{"File", "Artist"}, {"/a b", "one"}, {"/c", "two"}});
    ASSERT_TRUE(g.SaveToFile());
    g.SetCells(1, 1, "changed, \"quoted\"");
    g.SetCells(1, 2, "not saved");
    ASSERT_TRUE(g.SaveRowToFile(1));
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)),
              "64,64\r\nTest Grid\r\nFile,Artist\r\n\"/a b\",\"changed, \"\"quoted\"\"\"\r\n/c,two\r\n");
    // A key that is not in the file changes nothing.
    g.SetCells(0, 2, "/unknown");
    const std::string before = zvtest::ReadFile(QString::fromStdString(path));
    EXPECT_TRUE(g.SaveRowToFile(2));
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)), before);
    // Another grid's file is never touched.
    g.SetFileID("Other");
    g.SetCells(0, 2, "/c");
    EXPECT_TRUE(g.SaveRowToFile(2));
    EXPECT_TRUE(g.SaveColWidthsToFile());
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)), before);
    // A file that cannot be read.
    g.SetDataFile(path + ".missing");
    EXPECT_FALSE(g.SaveRowToFile(1));
    EXPECT_FALSE(g.SaveColWidthsToFile());
}

// Row 1's cell spans two physical lines in the file. Rewriting row 2 must not split it, so the
// reload still finds three rows with both breaks intact.
TEST(SortGridFile, SaveRowKeepsCellsWithLineBreaksWhole) {
    SortGridCore g;
    const std::string path = TempFile("rowbreaks");
    Prepare(g, path);
    Fill(g, {{"File", "Comment"}, {"/a", "first\r\nsecond"}, {"/b", "x"}});
    ASSERT_TRUE(g.SaveToFile());
    g.SetCells(1, 2, "line\nbreak");
    ASSERT_TRUE(g.SaveRowToFile(2));
    SortGridCore h;
    Prepare(h, path);
    ASSERT_TRUE(h.LoadFromFile());
    ASSERT_EQ(h.RowCount(), 3);
    EXPECT_EQ(h.Cells(1, 1), "first\r\nsecond");
    EXPECT_EQ(h.Cells(1, 2), "line\nbreak");
}

// Only the first line changes, to "-1,230", and every later line is kept as it was.
TEST(SortGridFile, SaveColWidthsRewritesLineOne) {
    SortGridCore g;
    const std::string path = TempFile("widths");
    Prepare(g, path);
    Fill(g, {{"File", "Artist"}, {"/a", "x"}});
    ASSERT_TRUE(g.SaveToFile());
    g.SetColWidths(0, -1);
    g.SetColWidths(1, 230);
    ASSERT_TRUE(g.SaveColWidthsToFile());
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)),
              "-1,230\r\nTest Grid\r\nFile,Artist\r\n/a,x\r\n");
}

// IncPlayedTimes(key, col) adds one to column col of the row with that key, in the grid and in the
// file, and returns false when no row has the key. "/b" is hidden by the filter, yet its count
// still rises from 41 to 42 in the file and shows once the filter is off.
TEST(SortGridFile, IncPlayedTimesCountsInGridAndFileIncludingHiddenRows) {
    SortGridCore g;
    const std::string path = TempFile("played");
    Prepare(g, path);
    Fill(g, {{"File", "Genre", "Played"}, {"/a", "Pop", "0"}, {"/b", "Rock", "41"}});
    ASSERT_TRUE(g.SaveToFile());
    EXPECT_TRUE(g.IncPlayedTimes("/a", 2));
    EXPECT_EQ(g.Cells(2, 1), "1");
    g.SearchOptions().FilterCol = 1;
    g.SearchOptions().FilterText = "pop";
    g.SetFiltered(true);  // "/b" is now hidden
    EXPECT_TRUE(g.IncPlayedTimes("/b", 2));
    EXPECT_FALSE(g.IncPlayedTimes("/c", 2));
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)),
              "64,64,64\r\nTest Grid\r\nFile,Genre,Played\r\n/a,Pop,1\r\n/b,Rock,42\r\n");
    g.SetFiltered(false);
    EXPECT_EQ(g.Cells(2, 2), "42");
}

// A path below a regular file cannot be created, so SaveToFile fails with WriteFailed and leaves
// no update open. The folder is then made read-only, and the save must fail while the old file
// keeps its earlier text. Write permission is restored before any check so that the folder can
// still be removed. If the save succeeds anyway, the test is skipped.
TEST(SortGridFile, AFailedWriteLeavesTheOldFile) {
    SortGridCore g;
    const QString dir = zvtest::MakeTempDir("readonly");
    const std::string path = (dir + "/grid.dat").toStdString();
    Prepare(g, path);
    Fill(g, {{"File"}, {"/a"}});
    ASSERT_TRUE(g.SaveToFile());
    // A path below a plain file can never be written.
    g.SetDataFile(path + "/below");
    EXPECT_FALSE(g.SaveToFile());
    EXPECT_EQ(g.LastFileErrorKind(), SortGridCore::FileError::WriteFailed);
    EXPECT_FALSE(g.Updating());
    g.SetDataFile(path);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    g.SetCells(0, 1, "/changed");
    const bool saved = g.SaveToFile();
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (saved) GTEST_SKIP() << "the folder stayed writable (running as root)";
    EXPECT_EQ(g.LastFileErrorKind(), SortGridCore::FileError::WriteFailed);
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)), "64\r\nTest Grid\r\nFile\r\n/a\r\n");
    EXPECT_FALSE(g.Updating());
}
