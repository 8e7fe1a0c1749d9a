// The library view on the main window: its layout at the default size, the caption, the Setup
// menu's place, the close that leaves an unchanged library alone, and the library's rows kept
// under the mouse when Enter or a double click adds them to the playlist.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "app/mainform.h"
#include "app/proginfo.h"
#include "app/xfader.h"
#include "core/appdir.h"
#include "dialogs/scripteddialogs.h"
#include "options/options.h"
#include "settings/settingsmodel.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"
#include "support/waitfor.h"

#include <sys/stat.h>

namespace {

class LibraryOnMainWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        QFile::remove(zv::SettingsFilePath());
        appDir = zvtest::MakeTempDir("appdir") + '/';
    }
    std::unique_ptr<TForm1> MakeForm() {
        settings = std::make_unique<zv::SettingsModel>();
        settings->Load();
        auto form = std::make_unique<TForm1>(nullptr, appDir, QString(), *settings);
        options = std::make_unique<TOptions>(*settings, appDir);
        progInfo = std::make_unique<TProgInfo>();
        xfader = std::make_unique<TXFader>();
        AppWindows w;
        w.Options = options.get();
        w.ProgInfo = progInfo.get();
        w.XFader = xfader.get();
        form->SetWindows(w);
        return form;
    }
    QString appDir;
    std::unique_ptr<zv::SettingsModel> settings;
    std::unique_ptr<TOptions> options;
    std::unique_ptr<TProgInfo> progInfo;
    std::unique_ptr<TXFader> xfader;
};

// A library of `rows` tracks saved in the program folder (their files need not exist).
void FillLibrary(TForm1& form, int rows) {
    form.DBGrid->SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        char n[8];
        std::snprintf(n, sizeof n, "%03d", r);
        form.Library->SetDBField("File", r, std::string("/nowhere/") + n + ".mp3");
        form.Library->SetDBField("Artist", r, std::string("Artist ") + n);
        form.Library->SetDBField("Title", r, std::string("Title ") + n);
    }
    ASSERT_TRUE(form.Library->SaveDatabase());
}

ino_t Inode(const QString& path) {
    struct stat st {};
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(LibraryOnMainWindow, DefaultSizeLeavesAUsableLibraryAndTheExactCaption) {
    zv::ScriptedDialogsGuard dialogs;
    auto form = MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(zvtest::WaitFor([&] { return form->Activated; }));
    QApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(640, 440));
    EXPECT_EQ(form->windowTitle(), "Zelvaron v1.7.2");
    // Room for the artist column and part of the title, and the tree beside it.
    EXPECT_GE(form->DBGrid->width(), 200);
    EXPECT_GT(form->DBGrid->width(), 2 * form->BrowseTree->width());
    EXPECT_GE(form->PlaylistView->width(), 250);
    EXPECT_EQ(form->StatusPanel[2]->text(), "0 tracks in database");
}

TEST_F(LibraryOnMainWindow, SetupMenuOpensBesideItsButton) {
    zv::ScriptedDialogsGuard dialogs;
    auto form = MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->SetupClick();
    ASSERT_TRUE(form->SetupMenu->isVisible());
    const QRect button(form->Setup->mapToGlobal(QPoint(0, 0)), form->Setup->size());
    const QRect menu = form->SetupMenu->geometry();
    EXPECT_GE(menu.top(), button.top());  // never above the button, over the decks
    EXPECT_LE(menu.top(), button.bottom());
    EXPECT_GE(menu.left(), button.right());
    form->SetupMenu->close();
}

TEST_F(LibraryOnMainWindow, CloseRewritesTheLibraryOnlyWhenItsWidthsChanged) {
    zv::ScriptedDialogsGuard dialogs;
    {
        auto form = MakeForm();
        FillLibrary(*form, 50);
    }
    const QString data = appDir + "data/data.dat";
    {
        auto form = MakeForm();
        const ino_t before = Inode(data);
        ASSERT_NE(before, 0u);
        ASSERT_TRUE(form->FormClose());
        EXPECT_EQ(Inode(data), before);  // neither read again nor rewritten
    }
    {
        auto form = MakeForm();
        form->DBGrid->SetColWidths(2, 99);  // as the operator's drag leaves it
        ASSERT_TRUE(form->FormClose());
    }
    const std::string text = zvtest::ReadFile(data);
    EXPECT_EQ(text.rfind("-1,150,99,", 0), 0u) << text.substr(0, 40);
    EXPECT_NE(text.find("Artist 050"), std::string::npos);
}

TEST_F(LibraryOnMainWindow, AddingFromTheLibraryKeepsItsRowsWhereTheyAre) {
    zv::ScriptedDialogsGuard dialogs;  // the tracks' files are missing: warned, not added
    auto form = MakeForm();
    FillLibrary(*form, 100);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    zv::TSortGrid& grid = *form->DBGrid;
    grid.SetTopRow(40);
    const QRect cell = grid.CellRect(1, 45);
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.Row(), 45);
    EXPECT_EQ(grid.TopRow(), 40);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.TopRow(), 40);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.Row(), 45);
    EXPECT_EQ(grid.TopRow(), 40);
    // Both were tried (the missing file told each time), and the message names the file.
    ASSERT_GE(dialogs->asked.size(), 2u);
    EXPECT_EQ(dialogs->asked.back().text, "\"/nowhere/045.mp3\" doesn't exist!");
}

TEST_F(LibraryOnMainWindow, FindInDatabaseFromThePlaylistAndTheTrackCount) {
    zv::ScriptedDialogsGuard dialogs;
    auto form = MakeForm();
    FillLibrary(*form, 30);
    QApplication::processEvents();
    EXPECT_EQ(form->StatusPanel[2]->text(), "30 tracks in database");
    form->FindInDatabase("/nowhere/027.mp3");
    EXPECT_EQ(form->Library->GetDBField("Artist", form->DBGrid->Row()), "Artist 027");
}

TEST_F(LibraryOnMainWindow, FileListFeedsThePlaylistAndTheDecks) {
    zv::ScriptedDialogsGuard dialogs;
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 1200;
    const std::string folder = (zvtest::MakeTempDir("music") + "/").toStdString();
    zvtest::CopyFixture(zvtest::MakeMp3(recipe), folder, "one.mp3");
    auto form = MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The tree's path change as a folder node reports it.
    form->LibraryPanel->BrowseTreePathChange(QString::fromStdString(folder));
    form->LibraryPanel->FileList->SetFolder(folder);
    ASSERT_TRUE(zvtest::WaitFor([&] { return !form->LibraryPanel->FileList->Listing(); }));
    ASSERT_TRUE(form->FileListVisible());
    form->SelectAllFiles();
    ASSERT_EQ(form->SelectedFiles(), QStringList{QString::fromStdString(folder + "one.mp3")});
    auto& playlist = *form->PlaylistView->Playlist;
    form->AddLibraryToPlaylist();  // Enter or double click in the list
    ASSERT_EQ(playlist.RowCount(), 2);
    EXPECT_EQ(playlist.Cells(zv::playlist::kColFile, 1), folder + "one.mp3");
    // A deck takes a drop from the list as it takes one from the library: added once more.
    EXPECT_TRUE(form->PlayerDragOver(form->LibraryPanel->FileList));
    EXPECT_FALSE(form->PlayerDragOver(form->LibraryPanel));
    form->PlayerDragDrop(1, form->LibraryPanel->FileList);
    EXPECT_EQ(playlist.RowCount(), 3);
}

}  // namespace
