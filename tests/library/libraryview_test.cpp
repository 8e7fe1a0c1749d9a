// The library view widget: the search and filter bars with their keys and enabling, the track
// count it reports, removing tracks through the Yes/No/Cancel question, the pop-up menu's groups,
// and the folder tree switching to the file list, which lists a folder without holding up the
// window and keeps names that are not UTF-8.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QTest>

#include "core/pathform.h"
#include "dialogs/scripteddialogs.h"
#include "library/ui/libraryview.h"
#include "support/testenv.h"
#include "support/waitfor.h"

using zv::LibraryView;

namespace {

// Host records the view's calls: it counts adds and drag starts and keeps the last track-count
// text. The other calls do nothing.
struct Host : zv::LibraryViewHost {
    int added = 0;
    int dragging = 0;
    QString count;
    void AddToPlaylist(QObject*) override { ++added; }
    void DragStarting() override { ++dragging; }
    void DragEnded(QObject*) override {}
    void ShowTrackCount(const QString& text) override { count = text; }
    void EditTrack() override {}
};

// Builds a scripted dialog result with only its answer set.
zv::DialogResult Answer(zv::DialogAnswer a) {
    zv::DialogResult r;
    r.answer = a;
    return r;
}

// Member order matters: host and folders must exist before view is built from them. db is made in
// the constructor because it wraps the view's own grid.
struct View {
    Host host;
    std::string folders = zvtest::MakeTempDir("folders").toStdString() + "/";
    LibraryView view{host, nullptr, {{"Top", folders}}};
    std::unique_ptr<zv::LibraryDatabase> db;
    QString appDir = zvtest::MakeTempDir("app") + "/";

    View() {
        db = std::make_unique<zv::LibraryDatabase>(*view.DBGrid);
        db->ConfigureGrid();
        view.SetLibrary(*db);
        // LoadLibrary runs with a scripted-dialog guard in scope and no answers queued.
        zv::ScriptedDialogsGuard quiet;
        view.LoadLibrary(appDir);
        const std::vector<std::array<std::string, 3>> rows = {
            {"Abba", "Waterloo", "Pop"}, {"Queen", "Innuendo", "Rock"}, {"Cream", "Sunshine", "Rock"}};
        // Four rows: the header and three tracks.
        view.DBGrid->SetRowCount(4);
        for (int r = 1; r <= 3; ++r) {
            db->SetDBField("File", r, "/m/" + rows[r - 1][0] + ".mp3");
            db->SetDBField("Artist", r, rows[r - 1][0]);
            db->SetDBField("Title", r, rows[r - 1][1]);
            db->SetDBField("Genre 1", r, rows[r - 1][2]);
        }
        // After the sort the rows are Abba 1, Cream 2, Queen 3.
        db->SaveDatabase();  // sorted: Abba, Cream, Queen
        view.resize(600, 400);
        view.show();
        // The view must be shown and exposed before key clicks reach its widgets.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    std::string DataFile() const { return zv::LibraryDatabase::DataFilePath(appDir.toStdString()); }
};

}  // namespace

TEST(LibraryView, SearchBarKeysAndNextEnabling) {
    View v;
    EXPECT_FALSE(v.view.FindNext->isEnabled());  // at start
    // The typed ";" is dropped, leaving "in".
    QTest::keyClicks(v.view.SearchBox, "i;n");
    EXPECT_EQ(v.view.SearchBox->text(), "in");  // ";" is never typed
    QTest::keyClick(v.view.SearchBox, Qt::Key_Return);
    EXPECT_EQ(v.view.SearchBox->text(), "in");  // nor Enter
    EXPECT_TRUE(v.view.FindNext->isEnabled());
    // Enter ran the first search. Abba's fields hold no "in", so the first match is Cream's
    // "Sunshine" at row 2.
    EXPECT_EQ(v.db->GetDBField("Artist", v.view.DBGrid->Row()), "Cream");
    v.view.FindNext->click();
    // Next then matches Queen's "Innuendo", so the search ignores case.
    EXPECT_EQ(v.db->GetDBField("Artist", v.view.DBGrid->Row()), "Queen");
    EXPECT_TRUE(v.view.FindNext->isEnabled());
    v.view.FindNext->click();
    // A Next with no further match turns itself off, and the current row stays put.
    EXPECT_FALSE(v.view.FindNext->isEnabled());  // no further row
    EXPECT_EQ(v.db->GetDBField("Artist", v.view.DBGrid->Row()), "Queen");
    // A fresh first search enables Next again.
    v.view.FindFirst->click();
    EXPECT_TRUE(v.view.FindNext->isEnabled());
    QTest::keyClick(v.view.SearchBox, Qt::Key_X);  // typing switches Next off
    EXPECT_FALSE(v.view.FindNext->isEnabled());
    EXPECT_EQ(v.host.added, 0);  // Enter in the box searches; it adds nothing
}

TEST(LibraryView, FilterBarFiltersAndAnyChangeRemovesTheFilter) {
    View v;
    // The fixture's three tracks are counted at once.
    EXPECT_EQ(v.host.count, "3 tracks in database");
    EXPECT_FALSE(v.view.FilterIt->isEnabled());
    // Index 0 is taken by something other than a genre, which is why findText must return more
    // than 0.
    EXPECT_GT(v.view.FilterTxt->findText("Rock"), 0);  // the genre names are its choices
    v.view.FilterCol->setCurrentIndex(3);              // "Genre 1"
    EXPECT_FALSE(v.view.FilterIt->isEnabled());        // no text yet
    QTest::keyClicks(v.view.FilterTxt->lineEdit(), "rock");
    ASSERT_TRUE(v.view.FilterIt->isEnabled());
    // Enter in the filter text applies the filter, just as "Filter it" does.
    QTest::keyClick(v.view.FilterTxt->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(v.view.DBGrid->SearchOptions().Filtered());
    // Header plus the two Rock tracks.
    EXPECT_EQ(v.view.DBGrid->RowCount(), 3);
    EXPECT_EQ(v.host.count, "2 rock tracks in database");
    // Changing the column removes the filter at once, before "Filter it".
    v.view.FilterCol->setCurrentIndex(1);
    EXPECT_FALSE(v.view.DBGrid->SearchOptions().Filtered());
    EXPECT_EQ(v.host.count, "3 tracks in database");
    v.view.FilterIt->click();
    // No artist holds "rock". That leaves the header and one placeholder row, counted as 0.
    EXPECT_EQ(v.view.DBGrid->RowCount(), 2);  // no artist holds "rock": the placeholder row
    EXPECT_EQ(v.host.count, "0 rock tracks in database");
    // So does editing the text.
    QTest::keyClick(v.view.FilterTxt->lineEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(v.view.DBGrid->SearchOptions().Filtered());
    // Item 0 ("None") disables the button.
    v.view.FilterCol->setCurrentIndex(0);
    EXPECT_FALSE(v.view.FilterIt->isEnabled());
}

TEST(LibraryView, RemoveAsksYesNoCancelAndNoWritesNothing) {
    View v;
    // The inode is recorded so the test can tell whether any save replaced the file.
    struct stat before {};
    ASSERT_EQ(::stat(v.DataFile().c_str(), &before), 0);
    // Row 2 is Cream after the fixture's sort.
    v.view.DBGrid->SetRow(2);
    {
        zv::ScriptedDialogsGuard dialogs;
        // Only a "No" is queued, and the one question asked must be the Yes/No/Cancel kind.
        dialogs->answers.push_back(Answer(zv::DialogAnswer::No));
        v.view.DeleteTrack->trigger();
        ASSERT_EQ(dialogs->asked.size(), 1u);
        EXPECT_EQ(dialogs->asked[0].kind, zv::DialogRequest::Kind::YesNoCancel);
        EXPECT_EQ(dialogs->asked[0].text, "Delete Cream - Sunshine from the database?");
        EXPECT_EQ(dialogs->asked[0].caption, "Delete?");
    }
    struct stat after {};
    ASSERT_EQ(::stat(v.DataFile().c_str(), &after), 0);
    // The same inode means the file was not rewritten.
    EXPECT_EQ(after.st_ino, before.st_ino);
    {
        zv::ScriptedDialogsGuard dialogs;
        dialogs->answers.push_back(Answer(zv::DialogAnswer::Yes));
        v.view.DeleteTrack->trigger();
    }
    // Header plus the two tracks left.
    EXPECT_EQ(v.view.DBGrid->RowCount(), 3);
    EXPECT_EQ(v.host.count, "2 tracks in database");
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(v.DataFile())).find("Cream"), std::string::npos);
}

TEST(LibraryView, MenuGroupsKeepTheirPlaces) {
    View v;
    QAction pre("Pre-listen track");
    pre.setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_P));
    // The entry goes into the player group, between the two separators.
    v.view.AddMenuEntry(&pre, LibraryView::MenuGroup::Player);
    const QList<QAction*> items = v.view.FileDataMenu->actions();
    // Six items: add, a separator, the player entry, a separator, edit, and delete.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0], v.view.AddToPlaylist);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2], &pre);
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_EQ(items[4], v.view.EditTrack);
    EXPECT_EQ(items[5], v.view.DeleteTrack);
    // The caption is checked exactly as it stands.
    EXPECT_EQ(v.view.AddToPlaylist->text(), "Add to playlist   (dubbleclick)");
    EXPECT_EQ(v.view.DeleteTrack->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    // Adding the entry to the grid's actions too lets its shortcut fire while the grid has focus.
    EXPECT_TRUE(v.view.DBGrid->actions().contains(&pre));  // its shortcut works on the grid
}

TEST(LibraryView, TreeSwitchesToTheFileListOfAFolder) {
    View v;
    const std::string music = v.folders + "Music/";
    QDir().mkpath(QString::fromStdString(music));
    // One name is raw bytes that are not UTF-8, written straight through fopen.
    for (const std::string& name : {std::string("b.mp3"), std::string("a.MP3"), std::string("Caf\xe9.mp3")}) {
        FILE* f = std::fopen((music + name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    zv::TDirTreeView& tree = *v.view.BrowseTree;
    const int top = tree.Tree().At(zv::FolderTree::kComputerNode).children[0];
    // Expanding reads the root's folder, which holds only Music.
    tree.Item(top)->setExpanded(true);
    ASSERT_EQ(tree.Item(top)->childCount(), 1);
    // Selecting a folder node shows the file list and switches off removing tracks, which applies
    // only to the library grid.
    tree.setCurrentItem(tree.Item(top)->child(0));
    EXPECT_TRUE(v.view.FileListVisible());
    EXPECT_FALSE(v.view.DeleteTrack->isEnabled());
    // The listing runs in the background, so the test waits until it has finished.
    ASSERT_TRUE(zvtest::WaitFor([&] { return !v.view.FileList->Listing(); }));
    ASSERT_EQ(v.view.FileList->Count(), 3);
    v.view.FileList->SelectAll();
    // Selected files come in byte order: the Latin-1 name, then "a.MP3", then "b.mp3".
    const QStringList files = v.view.SelectedFiles();
    ASSERT_EQ(files.size(), 3);
    // The Latin-1 name is shown and still names its file.
    const std::string latin = zv::PathFromStoredForm(files[0].toStdString());
    EXPECT_EQ(latin, music + "Caf\xe9.mp3");
    EXPECT_EQ(files[1].toStdString(), music + "a.MP3");
    // Enter adds the selection.
    v.view.FileList->setFocus();
    QTest::keyClick(v.view.FileList, Qt::Key_Return);
    // Enter adds the whole selection in one call.
    EXPECT_EQ(v.host.added, 1);
    // Going back to the library node hides the file list and enables removing again.
    tree.setCurrentItem(tree.Item(zv::FolderTree::kLibraryNode));
    EXPECT_FALSE(v.view.FileListVisible());
    EXPECT_TRUE(v.view.DeleteTrack->isEnabled());
}

TEST(LibraryView, LargeFolderArrivesInBatchesAndAVanishedOneListsNothing) {
    View v;
    const std::string big = v.folders + "Big/";
    QDir().mkpath(QString::fromStdString(big));
    // Three full batches plus a part batch of 7, so the last delivery is short.
    const int n = 3 * zv::TFileList::kBatch + 7;
    for (int i = 0; i < n; ++i) {
        FILE* f = std::fopen((big + "t" + std::to_string(i) + ".mp3").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    v.view.FileList->SetFolder(big);
    // SetFolder returns before anything is read: the listing is marked busy and still empty.
    EXPECT_TRUE(v.view.FileList->Listing());  // read on a thread: nothing yet, nothing blocked
    EXPECT_EQ(v.view.FileList->Count(), 0);
    // Each turn of the event loop adds at most one batch.
    int most = 0;
    ASSERT_TRUE(zvtest::WaitFor([&] {
        const int before = v.view.FileList->Count();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        most = std::max(most, v.view.FileList->Count() - before);
        return !v.view.FileList->Listing();
    }));
    EXPECT_EQ(v.view.FileList->Count(), n);
    // The bound of two batches leaves room for a batch already queued before the call.
    EXPECT_LE(most, 2 * zv::TFileList::kBatch);
    // Another folder while one is still being read: only the new one shows.
    v.view.FileList->SetFolder(big);
    // The second SetFolder replaces the first while Big is still being read. The new folder does
    // not exist, so none of Big's names may appear and the listing ends unreadable.
    v.view.FileList->SetFolder(v.folders + "vanished/");
    ASSERT_TRUE(zvtest::WaitFor([&] { return !v.view.FileList->Listing(); }));
    EXPECT_EQ(v.view.FileList->Count(), 0);
    EXPECT_FALSE(v.view.FileList->Readable());
}
