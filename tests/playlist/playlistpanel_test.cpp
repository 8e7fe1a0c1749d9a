// The playlist panel's handlers driven as the operator would: buttons, keys, the menu, drag
// and drop from the library, the file list and the playlist itself, and the dialogs (scripted).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <map>

#include "dialogs/scripteddialogs.h"
#include "fakeprobe.h"
#include "grid/ui/sortgrid.h"
#include "playlist/ui/playlistpanel.h"
#include "support/testenv.h"

using namespace zv;
using namespace zv::playlist;

namespace {

// The main window and decks as the panel sees them.
struct FakeHost : PlaylistHost {
    // Every text passed to ShowTotal, oldest first; the tests compare the last one with the
    // expected total.
    QStringList totals;
    // Indexed directly by deck number, so decks 1 and 2 use entries 1 and 2 and entry 0 stays
    // unused. The open tests set both to non-zero to make the panel refuse an open.
    int states[3] = {0, 0, 0};
    bool automix = false;
    // Appended on every OpenInDeck call, so a test can check the latest pair and also that a
    // refused open added none.
    std::vector<std::pair<int, int>> opened;  // (deck, row)
    // Deck numbers passed to PlayPopClick, in call order; the right-player menu action is expected
    // to add 2.
    std::vector<int> popped;
    // Set in SetUp to the fixture's own library grid; LibraryGrid hands this pointer to the panel.
    TSortGrid* library = nullptr;
    // What FileListVisible reports; the file-list drop test turns it on before dropping.
    bool fileListShown = false;
    // What SelectedFiles returns; a tree drop is expected to append these same files after asking
    // for every file to be selected.
    QStringList files;
    // Counts SelectAllFiles calls; the fake changes no selection, so the returned files stay as
    // set.
    int selectAll = 0;
    // Every file name reported through FileDoesntExists while entries were being added.
    QStringList missing;
    // The last path passed to FindInDatabase; empty until the find key is pressed.
    QString found;

    void ShowTotal(const QString& text) override { totals << text; }
    int DeckState(int deck) const override { return states[deck]; }
    bool AutomixOn() const override { return automix; }
    void OpenInDeck(int deck, int row) override { opened.push_back({deck, row}); }
    void PlayPopClick(int deck) override { popped.push_back(deck); }
    // A fixed answer, so every added entry is expected to show "6" in its segue column.
    std::string SegueSeconds() const override { return "6"; }
    SortGridCore* LibraryGrid() override { return library; }
    bool FileListVisible() const override { return fileListShown; }
    QStringList SelectedFiles() const override { return files; }
    void SelectAllFiles() override { ++selectAll; }
    // The fake only records the name and leaves the caller's string as it was.
    void FileDoesntExists(QString& name) override { missing << name; }
    void FindInDatabase(const QString& path) override { found = path; }
};

// Builds a shown panel over a fake host and a 15-column library grid, with a fresh temporary
// folder per test for track files and saved lists.
class PlaylistPanelTest : public ::testing::Test {
  protected:
    // The host's library pointer and the fake probe are both in place before the panel is
    // constructed, so the panel has them from the start.
    void SetUp() override {
        dir = zvtest::MakeTempDir("panel");
        lists = dir + "/lists";
        // Writing a placeholder creates the lists folder, which the save and open dialogs are
        // expected to start in.
        zvtest::WriteFile(lists + "/.keep", "");
        // The other drag sources in these tests are told apart only by their object names, so the
        // library grid is named as well.
        library.setObjectName("DBGrid");
        library.SetColCount(15);
        // Header texts for row 0, in the column order Library() fills: 0 is the file, 1 artist, 2
        // title, 9 intro, 10 outro, 12 duration, 13 gain.
        const char* headers[] = {"File",    "Artist",  "Title",    "Album", "Year",
                                 "Comment", "Genre 1", "Genre 2",  "Time",  "Intro",
                                 "Outro",   "ID",      "Duration", "Gain",  "Played times"};
        std::vector<std::string> h(std::begin(headers), std::end(headers));
        library.SetRows(0, h);
        // Two rows, the header and one empty track row, until Library() sizes the grid to its
        // names.
        library.SetRowCount(2);
        host.library = &library;
        // The panel takes ownership of the probe; the raw pointer stays valid while the panel
        // lives and lets tests set what it reports for dropped files.
        auto owned = std::make_unique<FakeProbe>();
        probe = owned.get();
        panel = std::make_unique<PlaylistPanel>(host, lists, nullptr, std::move(owned));
        panel->resize(500, 400);
        panel->show();
        // Drop positions, cell rectangles and screenshots all need a laid-out, visible viewport,
        // so the test stops here if the window never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        // The panel's playlist grid, kept as a plain pointer; the panel owns it.
        grid = panel->Playlist;
    }

    // A library of tracks with existing files, one per name; `missing` names get no file.
    void Library(const std::vector<std::string>& names, const std::vector<std::string>& missingNames = {}) {
        // One row per name plus the header, so names[i] lands in row i + 1.
        library.SetRowCount(static_cast<int>(names.size()) + 1);
        int r = 1;
        for (const std::string& n : names) {
            const QString file = dir + "/" + QString::fromStdString(n) + ".mp3";
            // A missing name still gets a library row pointing at a path that was never written,
            // which is how the add tests provoke FileDoesntExists.
            const bool gone = std::find(missingNames.begin(), missingNames.end(), n) != missingNames.end();
            if (!gone) zvtest::WriteFile(file, "x");
            // Every row has the same duration of 6000, which is what the totals count: two entries
            // give 0:02:00 and five give 0:05:00.
            std::vector<std::string> row(15);
            row[0] = file.toStdString();
            row[1] = "Artist " + n;
            row[2] = "Title " + n;
            row[9] = "0:10";
            row[10] = "2:50";
            row[12] = "6000";  // one minute
            // Added entries are expected to carry this gain into the playlist and into the track
            // info text.
            row[13] = "-2";
            library.SetRows(r++, row);
        }
    }
    // Replaces the library's marks with the given rows and makes the first of them current; the
    // list must not be empty, since its first element is read.
    void SelectLibrary(std::initializer_list<int> rows) {
        library.DeSelectAll();
        for (int r : rows) library.SetSelectRow(r, true);
        library.SetRow(*rows.begin());
    }
    // Row 0 is the header, so the list starts at row 1.
    std::vector<std::string> Artists() {
        std::vector<std::string> out;
        for (int r = 1; r < grid->RowCount(); ++r) out.push_back(grid->Cells(kColArtist, r));
        return out;
    }
    // Five entries A..E.
    void FiveEntries() {
        Library({"A", "B", "C", "D", "E"});
        SelectLibrary({1, 2, 3, 4, 5});
        panel->AddToPlaylistClick();
    }
    // The vertical centre of a row in viewport coordinates, which is the y the drag handlers take.
    int RowY(int row) { return grid->CellRect(kColArtist, row).center().y(); }
    // A grab of the viewport only, so pixel coordinates match CellRect.
    QImage Shot() { return grid->viewport()->grab().toImage(); }
    // Loose thresholds so antialiased pixels of the drop line and the cross still count as red.
    static bool IsRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; }

    QString dir, lists;
    FakeHost host;
    TSortGrid library;
    FakeProbe* probe = nullptr;
    std::unique_ptr<PlaylistPanel> panel;
    TPlaylistGrid* grid = nullptr;
};

}  // namespace

TEST_F(PlaylistPanelTest, AddingFromTheLibraryAppendsWarnsForMissingFilesAndShowsTheTotal) {
    Library({"A", "B", "C", "D"}, {"C"});
    // Rows 1, 3 and 4 are A, C and D; C has no file, so only A and D are added and C's path goes
    // to the host.
    SelectLibrary({1, 3, 4});
    panel->AddToPlaylistClick();
    EXPECT_EQ(Artists(), (std::vector<std::string>{"Artist A", "Artist D"}));
    EXPECT_EQ(host.missing, QStringList{dir + "/C.mp3"});
    EXPECT_EQ(library.GetSelectRowCount(), 0);  // the library's marks are gone
    EXPECT_EQ(grid->Cells(kColSegue, 1), "6");
    EXPECT_EQ(grid->Cells(kColGain, 1), "-2");
    // Two durations of 6000 each make two minutes, shown as hours, minutes and seconds.
    EXPECT_EQ(host.totals.last(), "Total playingtime: 0:02:00");
    // TotalText is expected to hold the same text the host was last given.
    EXPECT_EQ(panel->TotalText(), host.totals.last());

    // Only the current row when nothing is marked.
    library.SetRow(2);
    // The previous add cleared every mark, so this adds library row 2, B, at the end.
    panel->AddToPlaylistClick();
    EXPECT_EQ(Artists().back(), "Artist B");
}

TEST_F(PlaylistPanelTest, DropsFromTheLibraryInsertAndMoveTheDeckRows) {
    FiveEntries();
    // The left deck holds C, on row 3, before three library rows are dropped onto row 2.
    panel->Core().LeftDeckRow = 3;
    Library({"x", "y", "z"});
    SelectLibrary({1, 2, 3});
    // A drag row equal to RowCount, one past the last row, is what marks the drag as coming from
    // the library.
    panel->Core().DragRow = grid->RowCount();  // as the library sets it when its drag starts
    // x, y and z go in at the insert row, which moves down one per entry, so they land on rows 2
    // to 4; each insert is at or above the deck's row, so 3 becomes 4, 5, then 6.
    panel->PlaylistDragDrop(&library, RowY(2));
    EXPECT_EQ(Artists(), (std::vector<std::string>{"Artist A", "Artist x", "Artist y", "Artist z", "Artist B",
                                                   "Artist C", "Artist D", "Artist E"}));
    EXPECT_EQ(panel->Core().LeftDeckRow, 6);
    // Dropped on the header or below the last row: appended.
    SelectLibrary({1});
    // y 400 lies below the last row of this grid (the whole panel is 400 high), so the single
    // marked row x is appended.
    panel->PlaylistDragDrop(&library, 400);
    EXPECT_EQ(Artists().back(), "Artist x");
}

TEST_F(PlaylistPanelTest, DropsFromTheFileListLandInReverseAndTheTreeAppends) {
    FiveEntries();
    QObject fileList;
    fileList.setObjectName("FileList");
    QObject tree;
    tree.setObjectName("BrowseTree");
    // The host now reports a visible file list with the three files below selected.
    host.fileListShown = true;
    for (const char* n : {"f1", "f2", "f3"}) {
        const QString f = dir + "/" + n + ".mp3";
        zvtest::WriteFile(f, "x");
        // Each file is probed with its own name as artist, which is what Artists() then shows.
        probe->tracks[f.toStdString()] = ProbedTrack{1000, n, "t", "", "", ""};
        host.files << f;
    }
    // The file list's entries go in at row 2 in reverse order: f1, f2, f3 end up as f3, f2, f1.
    panel->PlaylistDragDrop(&fileList, RowY(2));
    EXPECT_EQ(Artists(), (std::vector<std::string>{"Artist A", "f3", "f2", "f1", "Artist B", "Artist C",
                                                   "Artist D", "Artist E"}));
    // The tree drop ignores the drop row: the host is asked once to select every file and the same
    // three are appended in their own order, giving 1 + 8 + 3 = 12 rows.
    panel->PlaylistDragDrop(&tree, RowY(2));  // a tree appends, after selecting every file
    EXPECT_EQ(host.selectAll, 1);
    EXPECT_EQ(grid->RowCount(), 12);
    EXPECT_EQ(Artists().back(), "f3");
}

TEST_F(PlaylistPanelTest, DraggingAnEntryInsideThePlaylist) {
    FiveEntries();
    // With mark "1" on row 3, the left deck's entry is C.
    panel->Core().LeftDeckRow = 3;
    grid->SetCells(kColMark, 3, "1");
    // Press on row 5 (the drag row), drop on row 2.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(60, RowY(5)));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(60, RowY(5)));
    EXPECT_EQ(panel->Core().DragRow, 5);
    EXPECT_TRUE(panel->PlaylistDragOver(grid, RowY(2)));
    // E leaves row 5 and goes in at row 2; C, above the old row and at or below the new one, moves
    // from 3 to 4.
    panel->PlaylistDragDrop(grid, RowY(2));
    EXPECT_EQ(Artists(),
              (std::vector<std::string>{"Artist A", "Artist E", "Artist B", "Artist C", "Artist D"}));
    EXPECT_EQ(panel->Core().LeftDeckRow, 4);
    // The loaded entry itself dragged to the top gives the deck its new row.
    panel->PlaylistMouseDown(4, Qt::LeftButton, {});
    // The moved entry is the deck's own, so the deck row follows it to 1 and its mark "1" travels
    // with the row.
    panel->PlaylistDragDrop(grid, RowY(1));
    EXPECT_EQ(panel->Core().LeftDeckRow, 1);
    EXPECT_EQ(grid->Cells(kColMark, 1), "1");
}

TEST_F(PlaylistPanelTest, DragOverDrawsTheRedLineAndListEndDragRemovesIt) {
    FiveEntries();
    QObject other;  // neither a grid nor the file list: refused
    EXPECT_FALSE(panel->PlaylistDragOver(&other, RowY(2)));

    // From the library (drag row = RowCount): the line is above the candidate row.
    panel->Core().DragRow = grid->RowCount();
    // The marker names row 3 and the line is one pixel above its top; red at both that y and the
    // row's top, near the left and 250 px in, means a line at least two pixels thick across the
    // row.
    ASSERT_TRUE(panel->PlaylistDragOver(&library, RowY(3)));
    EXPECT_EQ(panel->Core().DropMarkerRow, 3);
    const QRect cell3 = grid->CellRect(kColArtist, 3);
    EXPECT_EQ(grid->DropLineY(), cell3.top() - 1);
    QImage shot = Shot();
    EXPECT_TRUE(IsRed(shot.pixel(cell3.left() + 5, cell3.top() - 1)));
    EXPECT_TRUE(IsRed(shot.pixel(cell3.left() + 250, cell3.top())));

    // Below the last row: the line goes under the last row and the past-end flag is set.
    ASSERT_TRUE(panel->PlaylistDragOver(&library, 390));
    EXPECT_TRUE(panel->Core().PastEndDrag);
    EXPECT_EQ(panel->Core().DropMarkerRow, 5);
    EXPECT_EQ(grid->DropLineY(), grid->CellRect(kColArtist, 5).bottom() - 1);

    // Back over a row: the flag goes, the drag row is the library's again.
    ASSERT_TRUE(panel->PlaylistDragOver(&library, RowY(2)));
    EXPECT_FALSE(panel->Core().PastEndDrag);
    EXPECT_EQ(panel->Core().DropMarkerRow, 2);

    // A library mark set just before the drag ends, to show that ListEndDrag clears library marks,
    // the line and the marker together.
    library.SetSelectRow(1, true);
    panel->ListEndDrag(&library);
    EXPECT_FALSE(grid->HasDropLine());
    EXPECT_EQ(library.GetSelectRowCount(), 0);
    EXPECT_EQ(panel->Core().DropMarkerRow, 0);

    // A drag of the playlist itself over its own row shows no line; below it, under the row.
    panel->PlaylistMouseDown(2, Qt::LeftButton, {});
    panel->PlaylistDragOver(grid, RowY(2));
    EXPECT_EQ(panel->Core().DropMarkerRow, 0);
    EXPECT_FALSE(grid->HasDropLine());
    // Over row 4, below the dragged row, the line sits under the target row, one pixel above its
    // bottom edge.
    panel->PlaylistDragOver(grid, RowY(4));
    EXPECT_EQ(grid->DropLineY(), grid->CellRect(kColArtist, 4).bottom() - 1);

    // Ending the drag must also repaint: the pixel where the line was is checked in a fresh
    // screenshot.
    panel->ListEndDrag(grid);
    EXPECT_FALSE(grid->HasDropLine());
    shot = Shot();
    EXPECT_FALSE(IsRed(shot.pixel(cell3.left() + 5, grid->CellRect(kColArtist, 4).bottom() - 1)));
}

TEST_F(PlaylistPanelTest, DragOverScrollsAtTheTopAndTheBottom) {
    // 36 library rows plus the header give 37 playlist rows; the panel is then shrunk to 200 px so
    // far fewer rows fit.
    Library({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
             "S", "T", "U", "V", "W", "X", "Y", "Z", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    library.DeSelectAll();
    for (int r = 1; r < library.RowCount(); ++r) library.SetSelectRow(r, true);
    panel->AddToPlaylistClick();
    ASSERT_EQ(grid->RowCount(), 37);
    panel->resize(500, 200);
    // Lets the resize reach the layout before the visible row count is read.
    QApplication::processEvents();
    grid->SetTopRow(1);
    // The drag comes from the library, as in the other drag tests.
    panel->Core().DragRow = grid->RowCount();
    const int visible = grid->VisibleRowCount();
    // The scroll checks need rows hidden below the view.
    ASSERT_LT(visible, 30);
    // Over the partly shown row below the last full one: one row down per move.
    const int partlyY = grid->CellRect(kColArtist, visible).bottom() + 3;
    // With row 1 on top, rows 1 to visible are fully shown, so 3 px under the last full row is
    // inside row visible + 1.
    ASSERT_EQ(grid->MouseCoord(QPoint(20, partlyY)).y(), visible + 1);
    panel->PlaylistDragOver(&library, partlyY);
    EXPECT_EQ(grid->TopRow(), 2);
    panel->PlaylistDragOver(&library, partlyY);
    EXPECT_EQ(grid->TopRow(), 3);
    // Over the header: one row up per move, no line.
    panel->PlaylistDragOver(&library, 3);
    EXPECT_EQ(grid->TopRow(), 2);
    // While the view scrolls up over the header, no row is marked.
    EXPECT_EQ(panel->Core().DropMarkerRow, 0);
    panel->PlaylistDragOver(&library, 3);
    panel->PlaylistDragOver(&library, 3);  // at the top: the header counts as row 1
    EXPECT_EQ(grid->TopRow(), 1);
    // Once row 1 is on top there is nothing left to scroll, so the header is treated as row 1 and
    // marked.
    EXPECT_EQ(panel->Core().DropMarkerRow, 1);
}

TEST_F(PlaylistPanelTest, FilesDroppedFromAFileManagerAreInsertedAsFiles) {
    FiveEntries();
    // Two probed .mp3 files and a .txt file, dropped from outside the program with no source
    // object.
    QStringList files;
    for (const char* n : {"m1", "m2"}) {
        const QString f = dir + "/" + n + ".mp3";
        zvtest::WriteFile(f, "x");
        probe->tracks[f.toStdString()] = ProbedTrack{1000, n, "t", "", "", ""};
        files << f;
    }
    files << dir + "/refused.txt";
    // With no source object, the files flag alone decides whether the drag is accepted.
    EXPECT_TRUE(panel->PlaylistDragOver(nullptr, RowY(3), /*files=*/true));
    EXPECT_FALSE(panel->PlaylistDragOver(nullptr, RowY(3), /*files=*/false));
    // The .txt path is skipped; m1 and m2 go in at row 3 in reverse, as with the file list.
    panel->PlaylistDragDrop(nullptr, RowY(3), files);
    EXPECT_EQ(Artists(), (std::vector<std::string>{"Artist A", "Artist B", "m2", "m1", "Artist C", "Artist D",
                                                   "Artist E"}));
}

TEST_F(PlaylistPanelTest, OpeningAnEntryChoosesTheDeckOrSaysWhy) {
    // Dialogs are scripted for the rest of the test: each request is recorded in asked and
    // answered from answers.
    ScriptedDialogsGuard dialogs;
    FiveEntries();
    grid->SetRow(2);
    grid->SetSelectRow(3, true);
    // The grid's current row, not its marked row, is what is opened, and the marks are cleared
    // afterwards.
    panel->PlaylistDblClick(grid);
    EXPECT_EQ(host.opened, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(grid->GetSelectRowCount(), 0);

    QObject play2;
    play2.setObjectName("Play2");
    // A double click coming from the object named Play2 opens in deck 2.
    panel->PlaylistDblClick(&play2);
    EXPECT_EQ(host.opened.back(), (std::pair<int, int>{2, 2}));

    // With both decks in a non-zero state the entry is not opened and the load error is shown
    // instead.
    host.states[1] = 1;
    host.states[2] = 2;
    panel->PlaylistDblClick(grid);
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].text, panel->LoadTrackErr);

    // Row 2 carries mark "2", so the message names that player instead.
    grid->SetCells(kColMark, 2, "2");
    panel->PlaylistDblClick(grid);
    EXPECT_EQ(dialogs->asked.back().text, "Track is already in player 2!");

    // With automix on the panel refuses with a warning; none of the three refused tries reached
    // OpenInDeck, so only two opens are recorded.
    host.automix = true;
    panel->PlaylistDblClick(grid);
    EXPECT_EQ(dialogs->asked.back().text, panel->PlayMixErr);
    EXPECT_EQ(dialogs->asked.back().kind, DialogRequest::Kind::Warning);
    EXPECT_EQ(host.opened.size(), 2u);

    // Double click on a row and Enter open the entry as well.
    host.automix = false;
    host.states[1] = host.states[2] = 0;
    // Both decks are free again, so the double click on row 4 opens it in deck 1.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(60, RowY(4)));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(60, RowY(4)));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(60, RowY(4)));
    EXPECT_EQ(host.opened.back(), (std::pair<int, int>{1, 4}));
    grid->setFocus();
    grid->SetRow(5);
    // Enter on the focused grid opens its current row, 5.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(host.opened.back(), (std::pair<int, int>{1, 5}));
}

TEST_F(PlaylistPanelTest, DeleteKeyRemovesTheSelectionButNotTheLoadedEntry) {
    FiveEntries();
    // Rows 1 and 2 are marked and row 3 is current; row 2 is the loaded entry, with mark "1" and
    // left deck row 2.
    grid->SetCells(kColMark, 2, "1");
    panel->Core().LeftDeckRow = 2;
    grid->SetSelectRow(1, true);
    grid->SetSelectRow(2, true);
    grid->SetRow(3);
    grid->setFocus();
    // A and C go and B stays as the loaded entry; with A gone above it, the deck row drops from 2
    // to 1, and three one-minute entries remain.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(Artists(), (std::vector<std::string>{"Artist B", "Artist D", "Artist E"}));
    EXPECT_EQ(panel->Core().LeftDeckRow, 1);
    EXPECT_EQ(host.totals.last(), "Total playingtime: 0:03:00");

    // Clearing leaves the list empty with a zero total.
    panel->ClearListClick();
    EXPECT_TRUE(panel->Core().IsEmpty());
    EXPECT_EQ(host.totals.last(), "Total playingtime: 0:00:00");
    panel->DeleteRow();  // nothing to remove
    // An empty list still has two rows, the header and one blank row.
    EXPECT_EQ(grid->RowCount(), 2);
}

TEST_F(PlaylistPanelTest, MarksThroughKeysButtonsAndTheMenu) {
    FiveEntries();
    grid->setFocus();
    grid->SetRow(2);
    // Shift+X on row 2 writes the X mark.
    QTest::keyClick(grid, Qt::Key_X, Qt::ShiftModifier);
    EXPECT_EQ(grid->Cells(kColMark, 2), "X");
    // The popup sets its actions from the current row: an X-marked entry can only have its X
    // removed, not be played or opened.
    panel->PlaylistMenuPopup();
    EXPECT_TRUE(panel->RemoveX->isEnabled());
    EXPECT_FALSE(panel->DontPlay->isEnabled());
    EXPECT_FALSE(panel->OpenPlayer->isEnabled());
    EXPECT_FALSE(panel->OpenLeftPlayer->isEnabled());
    // Shift+R removes the mark, and the play and open actions come back.
    QTest::keyClick(grid, Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(grid->Cells(kColMark, 2), "");
    panel->PlaylistMenuPopup();
    EXPECT_FALSE(panel->RemoveX->isEnabled());
    EXPECT_TRUE(panel->DontPlay->isEnabled());
    EXPECT_TRUE(panel->OpenRightPlayer->isEnabled());

    grid->SetCells(kColMark, 1, "V");
    grid->SetCells(kColMark, 3, "X");
    grid->SetCells(kColMark, 4, "V");
    // ClearV removes only V marks, ClearX only X marks.
    QTest::mouseClick(panel->ClearV, Qt::LeftButton);
    EXPECT_EQ(grid->Cells(kColMark, 1), "");
    EXPECT_EQ(grid->Cells(kColMark, 3), "X");
    EXPECT_EQ(grid->Cells(kColMark, 4), "");
    QTest::mouseClick(panel->ClearX, Qt::LeftButton);
    EXPECT_EQ(grid->Cells(kColMark, 3), "");

    // The right-player action asks the host to play deck 2.
    panel->OpenRightPlayer->trigger();
    EXPECT_EQ(host.popped, std::vector<int>{2});
    // Shift+F looks up the file of the current row, still row 2 (B).
    QTest::keyClick(grid, Qt::Key_F, Qt::ShiftModifier);
    EXPECT_EQ(host.found, dir + "/B.mp3");
}

TEST_F(PlaylistPanelTest, GlyphsAreDrawnInColumnZero) {
    FiveEntries();
    // Mark X on row 1 is expected to draw a red cross in column 0, mark "1" on row 2 a green
    // glyph; unmarked row 3 has no red at all.
    grid->SetCells(kColMark, 1, "X");
    grid->SetCells(kColMark, 2, "1");
    const QImage shot = Shot();
    // Counts pixels of a row's column-0 cell that match a predicate; more than 8 is taken as a
    // drawn glyph.
    auto count = [&](int row, auto pred) {
        const QRect r = grid->CellRect(0, row);
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += pred(shot.pixel(x, y));
        return n;
    };
    EXPECT_GT(count(1, [](QRgb c) { return IsRed(c); }), 8);  // the red cross
    EXPECT_GT(count(2, [](QRgb c) { return qGreen(c) > 120 && qRed(c) < 80 && qBlue(c) < 100; }), 8);
    EXPECT_EQ(count(3, [](QRgb c) { return IsRed(c); }), 0);
}

TEST_F(PlaylistPanelTest, SaveAndOpenThroughTheDialogs) {
    ScriptedDialogsGuard dialogs;
    FiveEntries();
    // The M3U entry of the filter chosen for a name ending in .bak: only that extension goes.
    const QString m3uFilter = PlaylistPanel::ListFilter().split(";;").value(2);
    // Answers are used in order by the next dialogs; this one returns a file name and the chosen
    // filter, so party.m3u.bak is saved as party.m3u.m3u.
    dialogs->answers.push_back({DialogAnswer::Ok, lists + "/party.m3u.bak", m3uFilter});
    QTest::mouseClick(panel->SaveList, Qt::LeftButton);
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].kind, DialogRequest::Kind::SaveFile);
    // The save dialog opens in the lists folder given to the panel, with a default name and the
    // combined filter.
    EXPECT_EQ(dialogs->asked[0].folder, lists);
    EXPECT_EQ(dialogs->asked[0].fileName, "Speellijst1.npl");
    EXPECT_TRUE(dialogs->asked[0].filter.startsWith("All supported Playlists"));
    // The M3U file is expected to begin with its header line ended by CR LF.
    EXPECT_EQ(zvtest::ReadFile(lists + "/party.m3u.m3u").substr(0, 9), "#EXTM3U\r\n");

    // The .npl entry and a name without extension; then cancelled.
    dialogs->answers.push_back({DialogAnswer::Ok, lists + "/party", "Zelvaron Playlist (*.npl *.NPL)"});
    panel->SaveListClick();
    // The name without extension gets .npl, and the file starts with its own header line and CR
    // LF.
    EXPECT_EQ(zvtest::ReadFile(lists + "/party.npl").substr(0, 19), "Zelvaron Playlist\r\n");
    panel->SaveListClick();  // no answer: cancelled, nothing written

    panel->ClearListClick();
    dialogs->answers.push_back({DialogAnswer::Ok, lists + "/party.npl"});
    // After clearing, opening the saved .npl brings back all five entries and their five minutes.
    QTest::mouseClick(panel->OpenList, Qt::LeftButton);
    EXPECT_EQ(dialogs->asked.back().kind, DialogRequest::Kind::OpenFile);
    EXPECT_EQ(dialogs->asked.back().folder, lists);
    EXPECT_EQ(Artists().size(), 5u);
    EXPECT_EQ(host.totals.last(), "Total playingtime: 0:05:00");
}

TEST_F(PlaylistPanelTest, AFailedSaveIsReportedAndTheOldFileStays) {
    ScriptedDialogsGuard dialogs;
    FiveEntries();
    // blocked is a folder holding a file, so saving onto that path fails.
    zvtest::WriteFile(dir + "/blocked/keep", "old");
    // Save returns false and a dialog reports it; the folder and its file are untouched.
    EXPECT_FALSE(panel->SavePlaylist(dir + "/blocked"));
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_TRUE(dialogs->asked[0].text.startsWith("Can't save the playlist"));
    EXPECT_EQ(zvtest::ReadFile(dir + "/blocked/keep"), "old");
    // With reporting turned off the save still fails but no further dialog is asked.
    panel->ReportSaveFailure = false;
    EXPECT_FALSE(panel->SavePlaylist(dir + "/blocked"));
    EXPECT_EQ(dialogs->asked.size(), 1u);
}

TEST_F(PlaylistPanelTest, TrackInfoShuffleAndColumnWidthLimits) {
    ScriptedDialogsGuard dialogs;
    FiveEntries();
    // Duration counts hundredths of a second, as the 6000-per-minute rows show: 18734 is 187 s,
    // shown as 3:07.
    grid->SetCells(kColDuration, 2, "18734");
    grid->setFocus();
    grid->SetRow(2);
    QTest::keyClick(grid, Qt::Key_I, Qt::ShiftModifier);
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].text, "Duration: 18734\nTime: 3:07\nGain: -2");

    // Turning shuffle on builds a new order of 6, the five entries plus the header row, with the
    // cursor at -1 before any pick.
    QTest::mouseClick(panel->Shuffle, Qt::LeftButton);
    EXPECT_TRUE(panel->Shuffle->isChecked());
    EXPECT_TRUE(panel->Core().ShuffleOn);
    EXPECT_EQ(panel->Core().Shuffle.Order().size(), 6u);
    EXPECT_EQ(panel->Core().Shuffle.Cursor(), -1);
    // Turning it off clears both the button and the core flag.
    QTest::mouseClick(panel->Shuffle, Qt::LeftButton);
    EXPECT_FALSE(panel->Shuffle->isChecked());
    EXPECT_FALSE(panel->Core().ShuffleOn);

    // Widths outside the limits, corrected on the next click into the grid: artist is cut to 230,
    // title raised to 100.
    grid->SetColWidths(kColArtist, 400);
    grid->SetColWidths(kColTitle, 20);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(60, RowY(1)));
    EXPECT_EQ(grid->ColWidths(kColArtist), 230);
    EXPECT_EQ(grid->ColWidths(kColTitle), 100);

    // The segue column is 30 wide when shown and -1 when hidden.
    panel->SetSegueShown(true);
    EXPECT_EQ(grid->ColWidths(kColSegue), 30);
    panel->SetSegueShown(false);
    EXPECT_EQ(grid->ColWidths(kColSegue), -1);
}
