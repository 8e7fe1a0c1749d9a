// The main window's life: creation from the settings, first activation, close and its settings.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/mainform.h"
#include "app/proginfo.h"
#include "app/splashform.h"
#include "app/xfader.h"
#include "core/appdir.h"
#include "dialogs/scripteddialogs.h"
#include "options/options.h"
#include "settings/settingsmodel.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"

namespace {

// Each test gets a program folder of its own and no settings file, so the main window starts from
// defaults unless the test saves some first.
class MainFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QFile::remove(zv::SettingsFilePath());
        appDir = zvtest::MakeTempDir("appdir") + '/';
    }

    // Creates the main window with its fellow windows, as the program does.
    std::unique_ptr<TForm1> MakeForm(TSplashForm* splash = nullptr) {
        // A new settings model on each call, loaded from the file, so a second form in the same
        // test starts from what the first one saved; assigning new owners destroys the previous
        // options, program info and xfader.
        settings = std::make_unique<zv::SettingsModel>();
        settings->Load();
        auto form = std::make_unique<TForm1>(splash, appDir, QString(), *settings);
        options = std::make_unique<TOptions>(*settings, appDir);
        progInfo = std::make_unique<TProgInfo>();
        xfader = std::make_unique<TXFader>();
        // Only the options, the program info and the xfader are handed over; the other windows
        // stay unset.
        AppWindows w;
        w.Options = options.get();
        w.ProgInfo = progInfo.get();
        w.XFader = xfader.get();
        form->SetWindows(w);
        return form;
    }

    // What a new start would read from the settings file.
    static zv::Settings Stored() {
        // A model of its own, so the check sees the file and not the live model the form holds.
        zv::SettingsModel m;
        m.Load();
        return m.Values();
    }

    QString appDir;
    std::unique_ptr<zv::SettingsModel> settings;
    std::unique_ptr<TOptions> options;
    std::unique_ptr<TProgInfo> progInfo;
    std::unique_ptr<TXFader> xfader;
};

TEST_F(MainFormTest, CreatesFoldersCaptionAndDefaults) {
    zv::ScriptedDialogsGuard dialogs;
    auto form = MakeForm();
    EXPECT_EQ(form->windowTitle(), "Zelvaron v1.7.2");
    EXPECT_TRUE(QDir(appDir + "data").exists());
    EXPECT_TRUE(QDir(appDir + "lists").exists());
    // A normal start asks nothing.
    EXPECT_TRUE(dialogs->asked.empty());
    // A new library: saved at once, empty, and seen as empty.
    EXPECT_TRUE(QFileInfo(appDir + "data/data.dat").isFile());
    // 15 library columns, and CellView(0, 1) being empty shows that the new library has no data in
    // its first row.
    EXPECT_EQ(form->DBGrid->ColCount(), 15);
    EXPECT_TRUE(form->DBGrid->CellView(0, 1).empty());
    EXPECT_EQ(form->SecSwitch->count(), 15);
    // AutomixSec stores the list index, not the seconds: index 4 shows 5.
    EXPECT_EQ(form->SecSwitch->currentText(), "5");  // index 4 by default
    EXPECT_EQ(form->size(), QSize(640, 440));
    // Entries for 2 to 15 seconds: 15 - 2 + 1 = 14, and the first text and the last entry's data
    // bound that range.
    EXPECT_EQ(form->Segue->actions().size(), 14);
    EXPECT_EQ(form->Segue->actions().first()->text(), "2 seconds");
    EXPECT_EQ(form->Segue->actions().last()->data().toInt(), 15);
    EXPECT_EQ(form->PlayedMark, "V");
    EXPECT_EQ(form->CantClose, "Can't close unless both players are stopped!");
}

TEST_F(MainFormTest, FolderThatCannotBeMadeIsReportedAndStartGoesOn) {
    // A file where the folders should be: neither can be created (this holds even for root).
    zvtest::WriteFile(appDir + "data", "not a folder");
    zvtest::WriteFile(appDir + "lists", "not a folder");
    zv::ScriptedDialogsGuard dialogs;
    auto form = MakeForm();
    // At least one warning per folder, in the order data then lists.
    ASSERT_GE(dialogs->asked.size(), 2u);
    EXPECT_EQ(dialogs->asked.front().kind, zv::DialogRequest::Kind::Warning);
    EXPECT_EQ(dialogs->asked.front().text, "Can't create \"data\" directory!");
    EXPECT_EQ(dialogs->asked.back().text, "Can't create \"lists\" directory!");
    // The empty library could not be written either, and that is said rather than hidden.
    if (dialogs->asked.size() == 3) {
        EXPECT_TRUE(dialogs->asked[1].text.contains("library could not be written"));
    }
    EXPECT_LE(dialogs->asked.size(), 3u);
    // The start goes on despite the warnings.
    EXPECT_EQ(form->windowTitle(), "Zelvaron v1.7.2");
}

TEST_F(MainFormTest, DamagedLibraryIsKeptAndTheOperatorIsTold) {
    // The explicit length keeps the leading zero byte, where a plain C string would stop.
    zvtest::WriteFile(appDir + "data/data.dat", std::string("\x00\x01garbage\xff", 11));
    zv::ScriptedDialogsGuard dialogs;
    auto form = MakeForm();
    ASSERT_EQ(dialogs->asked.size(), 1u);
    // The damaged file is moved aside under a name starting with data.dat.bak-, exactly one such
    // file, and the single message names it.
    const QStringList backups = QDir(appDir + "data").entryList({"data.dat.bak-*"});
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(dialogs->asked[0].text.contains(backups[0])) << dialogs->asked[0].text.toStdString();
    // The backup holds the damaged bytes unchanged, and the form still opens on a new library of
    // 15 columns.
    EXPECT_EQ(zvtest::ReadFile(appDir + "data/" + backups[0]), std::string("\x00\x01garbage\xff", 11));
    EXPECT_EQ(form->DBGrid->ColCount(), 15);
}

TEST_F(MainFormTest, SavedSizeIsCutToTheScreenAndSettingsAreRead) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    {
        zv::SettingsModel ini;
        ini.Load();
        // Saved at 100, 50 with a size 500 larger than the screen each way.
        ini.Values().Window = {100, 50, screen.width() + 500, screen.height() + 500, 0, 0};
        ini.Values().Algemeen.AutomixSec = 9;
        ini.Values().Algemeen.RandNum = 42;
        ASSERT_TRUE(ini.Save());
    }
    auto form = MakeForm();
    // The size is cut so the window ends at the screen's right and bottom edges from where it
    // stands: a 1920 by 1080 screen gives 1820 by 1030, and the position is kept.
    EXPECT_EQ(form->width(), screen.width() - 100);
    EXPECT_EQ(form->height(), screen.height() - 50);
    EXPECT_EQ(form->pos(), QPoint(100, 50));
    // AutomixSec 9 selects index 9 directly.
    EXPECT_EQ(form->SecSwitch->currentIndex(), 9);
    EXPECT_EQ(form->RandNum, 42);
}

TEST_F(MainFormTest, DamagedSettingsFallBackToDefaults) {
    // Width isn't a number, Height is empty, AutomixSec 99 lies beyond the 15 entries, and a junk
    // line follows; the expectations are the defaults of 640 by 440 and index 4.
    zvtest::WriteFile(zv::SettingsFilePath(),
                      "[Window]\nWidth=wide\nHeight=\n[Algemeen]\nAutomixSec=99\n\x01\x02garbage\n");
    auto form = MakeForm();
    EXPECT_EQ(form->size(), QSize(640, 440));
    EXPECT_EQ(form->SecSwitch->currentIndex(), 4);
}

TEST_F(MainFormTest, CloseWritesSettingsWithNegativePositionsAsZero) {
    auto form = MakeForm();
    form->show();
    form->FormActivate();
    // A position beyond the screen's top left, stored as 0, 0.
    form->move(-40, -25);
    form->SecSwitch->setCurrentIndex(7);
    // RandNum is saved from the playlist's shuffle count, here 5.
    form->PlaylistView->Core().Shuffle.SetCount(5);
    ASSERT_TRUE(form->FormClose());
    const zv::Settings stored = Stored();
    EXPECT_EQ(stored.Window.Left, 0);
    EXPECT_EQ(stored.Window.Top, 0);
    EXPECT_EQ(stored.Window.Width, form->width());
    EXPECT_EQ(stored.Window.Height, form->height());
    EXPECT_EQ(stored.Algemeen.AutomixSec, 7);
    EXPECT_EQ(stored.Algemeen.RandNum, 5);
    // The playlist panel's width is saved as well.
    EXPECT_GT(stored.Window.Playlist, 0);
}

TEST_F(MainFormTest, SafeCloseRefusesWhileADeckIsNotStopped) {
    zv::ScriptedDialogsGuard dialogs;
    auto form = MakeForm();
    settings->Values().Algemeen.SafeClose = 1;
    // Each case sets both deck states. Any non-zero state in either deck refuses the close, and
    // the one case that closes comes last because ShutDown stays true after it.
    struct Case {
        int left, right;
        bool closes;
    } cases[] = {{1, 0, false}, {0, 2, false}, {4, 4, false}, {0, 0, true}};
    for (const auto& c : cases) {
        dialogs->asked.clear();
        form->Decks().Core(1).SetState(c.left);
        form->Decks().Core(2).SetState(c.right);
        EXPECT_EQ(form->FormClose(), c.closes) << c.left << "," << c.right;
        if (!c.closes) {
            // A refused close shows the CantClose text once and does not mark the form as shut
            // down.
            ASSERT_EQ(dialogs->asked.size(), 1u);
            EXPECT_EQ(dialogs->asked[0].text, form->CantClose);
            EXPECT_FALSE(form->ShutDown());
        }
    }
    EXPECT_TRUE(form->ShutDown());
}

TEST_F(MainFormTest, SystemCloseIsNeverRefused) {
    zv::ScriptedDialogsGuard dialogs;
    auto form = MakeForm();
    settings->Values().Algemeen.SafeClose = 1;
    form->Decks().Core(1).SetState(1);
    bool closed = false;
    QObject::connect(form.get(), &TForm1::Closed, [&] { closed = true; });
    // ShutdownNow passes over SafeClose and the playing deck: it emits Closed, asks nothing and
    // still writes the settings, as the stored width shows.
    form->ShutdownNow();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(form->ShutDown());
    EXPECT_TRUE(dialogs->asked.empty());
    EXPECT_EQ(Stored().Window.Width, form->width());
}

TEST_F(MainFormTest, CloseBeforeThePlaylistIsReadLeavesItsFileAndPanelWidthsAlone) {
    const std::string playlist = "Zelvaron Playlist\r\nBand,Song,100,0,0:00,0:00,5\r\n/music/song.mp3\r\n";
    zvtest::WriteFile(appDir + "zelvaron.npl", playlist);
    {
        zv::SettingsModel stored;
        stored.Load();
        // A width that only the saved settings hold, to see whether the close overwrites it.
        stored.Values().Window.Playlist = 333;
        ASSERT_TRUE(stored.Save());
    }
    zv::ScriptedDialogsGuard dialogs;
    auto form = MakeForm();
    form->ShutdownNow();  // a signal before the first activation
    EXPECT_EQ(zvtest::ReadFile(appDir + "zelvaron.npl"), playlist);
    // The playlist file is left byte for byte, and the saved panel width stays 333.
    EXPECT_EQ(Stored().Window.Playlist, 333);
    // Nor does the activation that may still come afterwards load or save anything.
    form->FormActivate();
    EXPECT_EQ(zvtest::ReadFile(appDir + "zelvaron.npl"), playlist);
}

TEST_F(MainFormTest, PlaylistFileThatCannotBeReadIsNeverReplaced) {
    // A FIFO where the playlist should be: the start does not wait on it, the close keeps it.
    ASSERT_EQ(::mkfifo((appDir + "zelvaron.npl").toLocal8Bit().constData(), 0600), 0);
    zv::ScriptedDialogsGuard dialogs;
    auto form = MakeForm();
    form->FormActivate();
    ASSERT_TRUE(form->FormClose());
    // After the close the path is still the FIFO and not a regular file, so no playlist was
    // written over it.
    EXPECT_FALSE(QFileInfo(appDir + "zelvaron.npl").isFile());
    EXPECT_TRUE(QFileInfo(appDir + "zelvaron.npl").exists());
}

TEST_F(MainFormTest, SystemCloseEndsAShowingMessageBoxAndEveryLaterOne) {
    auto form = MakeForm();
    form->FormActivate();
    bool closed = false;
    QObject::connect(form.get(), &TForm1::Closed, [&] { closed = true; });
    // The real message box: the close comes from the event loop the box runs.
    QTimer::singleShot(0, form.get(), [&] { form->ShutdownNow(); });
    zv::Dialogs::Warning(form.get(), "The library could not be written");
    EXPECT_TRUE(closed);
    // Later questions get the answer that changes nothing, without a window.
    EXPECT_FALSE(zv::Dialogs::YesNo(form.get(), "Delete?"));
    EXPECT_EQ(zv::Dialogs::YesNoCancel(form.get(), "Save?"), zv::DialogAnswer::Cancel);
    EXPECT_TRUE(zv::Dialogs::OpenFile(form.get(), "Open", appDir, "*").isEmpty());
    // Ends the state in which dialogs give way, which is reached through these same static calls
    // rather than through the form.
    zv::Dialogs::StopGivingWay();
}

TEST_F(MainFormTest, FirstActivationOnlyRemovesSplashAndFillsAbout) {
    auto* splash = new TSplashForm;
    QPointer<TSplashForm> watch(splash);
    auto form = MakeForm(splash);
    // The first activation marks the form as activated and fills the about window's version label
    // and picture.
    form->FormActivate();
    EXPECT_TRUE(form->Activated);
    EXPECT_EQ(progInfo->Label1->text(), "v1.7.2");
    EXPECT_FALSE(progInfo->Image1->pixmap().isNull());
    // The splash goes through a posted deferred delete, so the QPointer turns null only once those
    // events are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    // A later activation changes nothing.
    const QPoint faderAt = xfader->pos();
    // The label is changed by hand so that a second fill would show; the xfader's position is the
    // other witness.
    progInfo->Label1->setText("changed");
    form->FormActivate();
    EXPECT_EQ(progInfo->Label1->text(), "changed");
    EXPECT_EQ(xfader->pos(), faderAt);
}

TEST_F(MainFormTest, ResizeLaysOutDecksSymmetrically) {
    auto form = MakeForm();
    form->resize(1000, 500);
    form->FormResize();
    const int client = form->centralWidget()->width();
    // For a client width of 1000, q = 250 and r = 749, so the left volume control sits at 102 and
    // the right one at 600.
    const int q = client / 4, r = client - q - 1;
    const zv::DeckControls& left = form->ThePlayers->Deck(1);
    const zv::DeckControls& right = form->ThePlayers->Deck(2);
    EXPECT_EQ(left.VolCtrl->x(), q - 148);
    EXPECT_EQ(left.WindowPlayer->x(), q - 107);
    EXPECT_EQ(left.PitchCtrl->x(), q + 109);
    // Each right-hand offset is its left-hand offset minus one: -148 becomes -149, -107 becomes
    // -108, +109 becomes +108.
    EXPECT_EQ(right.VolCtrl->x(), r - 149);
    EXPECT_EQ(right.WindowPlayer->x(), r - 108);
    EXPECT_EQ(right.PitchCtrl->x(), r + 108);
}

TEST_F(MainFormTest, PlaylistIsKeptBetweenRuns) {
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 1500;
    recipe.title = "Song";
    recipe.artist = "Band";
    const std::string track = zvtest::CopyFixture(zvtest::MakeMp3(recipe), appDir.toStdString(), "song.mp3");
    {
        // The first form is closed and destroyed inside this block before the second is made, so
        // the second reads only what the first wrote.
        auto form = MakeForm();
        form->FormActivate();
        ASSERT_TRUE(form->PlaylistView->AddFileToPlaylist(QString::fromStdString(track), 1));
        ASSERT_TRUE(form->FormClose());
    }
    ASSERT_TRUE(QFileInfo(appDir + "zelvaron.npl").isFile());
    auto form = MakeForm();
    form->FormActivate();
    const auto& grid = *form->PlaylistView->Playlist;
    ASSERT_EQ(grid.RowCount(), 2);
    // Row 0 is the title row; row 1 must hold the tag's artist and the track's path somewhere
    // among its cells.
    const std::vector<std::string> row = grid.Rows(1);
    EXPECT_NE(std::find(row.begin(), row.end(), "Band"), row.end());
    EXPECT_NE(std::find(row.begin(), row.end(), track), row.end());
}

TEST_F(MainFormTest, EnterAndDoubleClickInTheLibraryAddToThePlaylist) {
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 1200;
    const std::string track = zvtest::CopyFixture(zvtest::MakeMp3(recipe), appDir.toStdString(), "lib.mp3");
    auto form = MakeForm();
    // Row 1 of the library is filled directly and made current, so Enter in the grid acts on it.
    form->Library->SetDBField("File", 1, track);
    form->Library->SetDBField("Artist", 1, "Library Artist");
    form->Library->SetDBField("Title", 1, "Library Title");
    form->Library->SetDBField("Time", 1, "0:01");
    form->DBGrid->MoveTo(1, 1);
    form->show();
    auto& playlist = *form->PlaylistView->Playlist;
    QTest::keyClick(form->DBGrid, Qt::Key_Return);
    ASSERT_EQ(playlist.RowCount(), 2);
    std::vector<std::string> row = playlist.Rows(1);
    EXPECT_NE(std::find(row.begin(), row.end(), "Library Artist"), row.end());
    // A double click on the track appends it once more.
    const QRect cell = form->DBGrid->CellRect(1, 1);
    ASSERT_FALSE(cell.isEmpty());
    // The cell's centre in viewport coordinates, since the grid receives its mouse events there.
    QTest::mouseDClick(form->DBGrid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(playlist.RowCount(), 3);
}

TEST_F(MainFormTest, CommandLinePlaylistOpensItsFirstEntryInADeck) {
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 1500;
    const std::string track = zvtest::CopyFixture(zvtest::MakeMp3(recipe), appDir.toStdString(), "a.mp3");
    zvtest::WriteFile(appDir + "lists/party.m3u", "#EXTM3U\n" + track + "\n");
    // Settings not loaded and an empty set of windows: the command-line path alone drives the
    // start.
    zv::SettingsModel settings;
    auto form = std::make_unique<TForm1>(nullptr, appDir, appDir + "lists/party.m3u", settings);
    AppWindows w;
    form->SetWindows(w);
    std::vector<std::pair<int, int>> loads;
    // Records each deck load request; only its row is checked.
    QObject::connect(form.get(), &TForm1::DeckLoadRequested, [&](int deck, int row) {
        loads.push_back({deck, row});
    });
    form->FormActivate();
    // The title row plus the one track from the list.
    EXPECT_EQ(form->PlaylistView->Playlist->RowCount(), 2);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].second, 1);
}

TEST_F(MainFormTest, CommandLinePlaylistThatDoesNotExistIsToldAndTheLastOneLoads) {
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 1500;
    const std::string track = zvtest::CopyFixture(zvtest::MakeMp3(recipe), appDir.toStdString(), "a.mp3");
    const std::string playlist = "Zelvaron Playlist\r\nBand,Song,0:01,0,0:00,0:00,5\r\n" + track + "\r\n";
    zvtest::WriteFile(appDir + "zelvaron.npl", playlist);
    zv::ScriptedDialogsGuard dialogs;
    zv::SettingsModel settings;
    // A command-line playlist that does not exist.
    auto form = std::make_unique<TForm1>(nullptr, appDir, appDir + "lists/gone.npl", settings);
    AppWindows w;
    form->SetWindows(w);
    int loads = 0;
    QObject::connect(form.get(), &TForm1::DeckLoadRequested, [&](int, int) { ++loads; });
    form->FormActivate();
    int told = 0;
    // The missing name must be reported exactly once.
    for (const auto& r : dialogs->asked)
        if (r.text.contains("gone.npl") && r.text.contains("does not exist")) ++told;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(form->PlaylistView->Playlist->RowCount(), 2);  // the last playlist, not opened in a deck
    EXPECT_EQ(form->PlaylistView->Playlist->Cells(3, 1), track);
    EXPECT_EQ(loads, 0);
    // The close saves the fallback playlist back, still holding the track.
    ASSERT_TRUE(form->FormClose());
    EXPECT_NE(zvtest::ReadFile(appDir + "zelvaron.npl").find(track), std::string::npos);
}

TEST(SplashForm, LooksAsDesigned) {
    TSplashForm splash;
    EXPECT_EQ(splash.size(), QSize(324, 197));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash.VersionText(), "v1.7.2");
    const QImage shot = splash.grab().toImage();
    // The panel is black at its edge and the picture is not empty.
    EXPECT_EQ(QColor(shot.pixel(5, 100)).lightness() < 60, true);
    // Every fourth pixel each way is sampled, 81 by 50 = 4050 points for 324 by 197, and more than
    // 20 of them must be bright.
    int lit = 0;
    for (int x = 0; x < shot.width(); x += 4)
        for (int y = 0; y < shot.height(); y += 4) lit += QColor(shot.pixel(x, y)).lightness() > 120;
    EXPECT_GT(lit, 20);
}

TEST(ProgInfo, LinksAndScroller) {
    // Kind 0 prefixes http, kind 1 mailto, kind 2 keeps the text as it is, and an empty text stays
    // empty.
    EXPECT_EQ(TProgInfo::LinkAddress("zelvaron.example.org", 0), "http://zelvaron.example.org");
    EXPECT_EQ(TProgInfo::LinkAddress("dj@example.org", 1), "mailto:dj@example.org");
    EXPECT_EQ(TProgInfo::LinkAddress("file:///x", 2), "file:///x");
    EXPECT_EQ(TProgInfo::LinkAddress("", 0), "");

    TProgInfo info;
    // The scroller's timer runs only while the About tab is current, so starting on the WWW tab
    // keeps it off.
    info.Tabs->setCurrentWidget(info.WWW);
    info.show();
    EXPECT_FALSE(info.Timer1->isActive());
    info.Tabs->setCurrentWidget(info.About);
    EXPECT_TRUE(info.Timer1->isActive());
    const int top = info.Memo1->y();
    // Each tick moves the text up one pixel.
    info.Timer1Timer();
    EXPECT_EQ(info.Memo1->y(), top - 1);
    info.Tabs->setCurrentWidget(info.Controls);
    EXPECT_FALSE(info.Timer1->isActive());
    // Leaving the About tab stops the timer and puts the text back at y 190.
    EXPECT_EQ(info.Memo1->y(), 190);
}

}  // namespace
