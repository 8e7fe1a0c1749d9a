// The language applied to every window: a shipped file with every key changes captions, hints,
// column titles and messages; English comes back; bad files change nothing or only what they hold.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include "app/languageapplier.h"
#include "app/mainform.h"
#include "app/proginfo.h"
#include "app/scaninfo.h"
#include "app/xfader.h"
#include "controls/qvled.h"
#include "core/appdir.h"
#include "dialogs/scripteddialogs.h"
#include "editor/ui/editdata.h"
#include "library/ui/editdatabase.h"
#include "options/options.h"
#include "playlist/playlistcolumns.h"
#include "security/ui/changepassword.h"
#include "settings/settingsmodel.h"
#include "support/testenv.h"

namespace {

// Folder of the shipped language files with a slash appended, so SetUp can join a file name to it
// directly.
const QString kShipped = QStringLiteral(ZV_SHIPPED_DIR) + QLatin1Char('/');

// Every window of the program over one program folder.
struct AllWindows {
    // Builds the windows in the order the main form needs: settings loaded first, then the main
    // form and the options under owners of their own. The smaller windows receive the main form as
    // their first argument and are held only by raw pointer, so this struct deletes none of them.
    explicit AllWindows(const QString& appDir) {
        settings.Load();
        // No splash window and no playlist named on the command line.
        form = std::make_unique<TForm1>(nullptr, appDir, QString(), settings);
        options = std::make_unique<TOptions>(settings, appDir);
        editData = new TEditData(form.get());
        editDatabase = new TEditDatabase(form.get());
        changePassword = new TChangePassword(appDir, form.get());
        scanInfo = new TScanInfo(form.get());
        // The set handed to the form leaves out the library maintenance window here; Start adds it
        // after the first activation.
        w.Options = options.get();
        w.EditData = editData;
        w.ChangePassword = changePassword;
        w.ScanInfo = scanInfo;
        w.ProgInfo = &progInfo;
        w.XFader = &xfader;
        form->SetWindows(w);
    }
    // Runs before any member is destroyed. The members then go in reverse order of declaration, so
    // the options and the form are gone before the xfader, the program info and the settings they
    // were given.
    ~AllWindows() { form->FormClose(false); }
    // Shown and activated: the options (and with them the language) are applied. The library
    // maintenance window joins afterwards: an empty library would open it, modal, at activation.
    void Start() {
        form->show();
        form->FormActivate();
        // The set handed over before is completed with the maintenance window and given to the
        // form a second time; w is kept as a member for this.
        w.EditDatabase = editDatabase;
        form->SetWindows(w);
        // The options are set once more, now that the form knows the complete set of windows.
        options->SetState();
    }
    // Returns false for a refused name; the switching test expects every text to stay as it was
    // then.
    bool SetLanguage(const QString& name) { return zv::LanguageApplier::Of(*form).SetLanguage(name); }
    // Row 0 of a grid holds its column titles, so this reads the title of column col; the grid
    // takes the column before the row.
    QString Header(zv::SortGridCore& grid, int col) const {
        return QString::fromStdString(grid.Cells(col, 0));
    }
    template <class T>
    T* In(QWidget* window, const char* name) const {
        // A missing child is recorded as a non-fatal failure that names it, and null is returned
        // to the caller.
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString Tab(const char* page) const {
        // The page is found by object name and its title is read through its index in the Pages
        // tab widget. A page that isn't found gives index -1, and tabText then yields an empty
        // string, so the comparison fails instead of crashing.
        QWidget* w = options->findChild<QWidget*>(QString::fromLatin1(page));
        return options->Pages->tabText(options->Pages->indexOf(w));
    }

    AppWindows w;
    zv::SettingsModel settings;
    TProgInfo progInfo;
    TXFader xfader;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TOptions> options;
    TEditData* editData;
    TEditDatabase* editDatabase;
    TChangePassword* changePassword;
    TScanInfo* scanInfo;
};

// Each test starts from a fresh program folder holding the three shipped language files and from a
// settings file that asks for German.
class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Removed first, so the model below loads defaults rather than what an earlier test saved.
        QFile::remove(zv::SettingsFilePath());
        appDir = zvtest::MakeTempDir("appdir") + '/';
        for (const char* f : {"English.lng", "Deutsch.lng", "Nederlands.lng"})
            ASSERT_TRUE(QFile::copy(kShipped + QLatin1String(f), appDir + QLatin1String(f)));
        zv::SettingsModel m;
        m.Load();
        // Saved before any window exists, so the first activation of the main form is what applies
        // the German file.
        m.Values().Algemeen.Language = QStringLiteral("Deutsch");
        ASSERT_TRUE(m.Save());
    }
    QString appDir;
    // Records every dialog the code asks for in asked, which the last test reads instead of
    // answering a window.
    zv::ScriptedDialogsGuard dialogs;
};

TEST_F(LanguageTest, MainWindowTakesTheChosenLanguageAtTheFirstActivation) {
    AllWindows run(appDir);
    run.Start();
    TForm1& f = *run.form;
    EXPECT_EQ(f.CtrlOptions->text(), QStringLiteral("Optionen"));
    EXPECT_EQ(f.Information->text(), QStringLiteral("Information"));
    EXPECT_EQ(f.UseCueDJing->text(), QStringLiteral("Cue beim Auflegen verwenden"));
    EXPECT_EQ(run.In<QMenu>(&f, "WindowColor")->title(), QStringLiteral("Bildschirmfarbe"));
    EXPECT_EQ(run.In<QAction>(&f, "BlackColor")->text(), QStringLiteral("Schwarz"));
    EXPECT_EQ(f.PlaylistView->TrackInfo->text(), QStringLiteral("Titelinformation"));
    EXPECT_EQ(f.PlaylistView->OpenPlayer->text(), QStringLiteral("In einem Player öffnen   (Doppelklick)"));
    EXPECT_EQ(f.Mix->AutoMixLed->Caption(), QString::fromUtf8("Übergang"));
    EXPECT_EQ(f.PlaylistView->SegueItem->text(), QString::fromUtf8("Übergang..."));
    // Hints: the left control's, copied to the right deck's, and as the status-bar text too.
    EXPECT_EQ(f.ThePlayers->Deck(1).SetCue->toolTip(), QStringLiteral("Cue-Punkt hier setzen"));
    EXPECT_EQ(f.ThePlayers->Deck(2).SetCue->toolTip(), QStringLiteral("Cue-Punkt hier setzen"));
    // The right deck's time display is checked through its status tip, the form in which hints
    // reach the status bar.
    EXPECT_EQ(f.ThePlayers->Deck(2).Times->statusTip(), QStringLiteral("Spielzeit"));
    EXPECT_EQ(f.PlaylistView->Shuffle->toolTip(), QStringLiteral("Die Wiedergabeliste mischen"));
    EXPECT_EQ(f.DBGrid->toolTip(), QStringLiteral("Datenbank"));
    // Column titles of the library and the playlist, and the messages.
    EXPECT_EQ(run.Header(*f.DBGrid, 1), QStringLiteral("Interpret"));
    EXPECT_EQ(run.Header(*f.DBGrid, 14), QStringLiteral("Gespielt"));
    EXPECT_EQ(run.Header(*f.PlaylistView->Playlist, 2), QStringLiteral("Titel"));
    EXPECT_EQ(f.CantClose, QStringLiteral("Beenden erst möglich, wenn beide Player gestoppt sind!"));
    // %P stays in the translated text; it is filled in only when the message is shown, as the last
    // test traces.
    EXPECT_EQ(f.PlaylistView->TrackLoadedErr, QStringLiteral("Der Titel ist schon in Player %P!"));
    EXPECT_EQ(f.PlaylistView->PlayMixErr,
              QStringLiteral("Automix ist AN, Titel werden also automatisch geladen!\nZiehen Sie die Datei "
                             "einfach an die richtige Stelle."));
    // Only the start is compared, since the rest of the total text holds the playlist's time.
    EXPECT_TRUE(f.PlaylistView->TotalText().startsWith(QStringLiteral("Gesamtspielzeit")));
    // Menus built from the seconds texts.
    EXPECT_EQ(f.Segue->actions().first()->text(), QStringLiteral("2 Sekunden"));
    EXPECT_EQ(f.findChild<QAction*>(QStringLiteral("Fade1Sec"))->text(), QStringLiteral("1 Sekunde"));
    // The management entry (open on a fresh start, so hidden) says "close" in the language.
    EXPECT_EQ(f.Openbeheer->text(), QString::fromUtf8("Verwaltung schließen"));
}

TEST_F(LanguageTest, OptionsDialogTakesTheLanguage) {
    AllWindows run(appDir);
    run.Start();
    TOptions& o = *run.options;
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Optionen"));
    // Tab looks pages up by object name, so the titles are checked whatever order the pages have.
    EXPECT_EQ(run.Tab("GeneralOpt"), QStringLiteral("Allgemein"));
    EXPECT_EQ(run.Tab("JinglesPage"), QStringLiteral("Jingles"));
    EXPECT_EQ(run.In<QGroupBox>(&o, "OnStartup")->title(), QStringLiteral(" Beim Start "));
    EXPECT_EQ(run.In<QAbstractButton>(&o, "StartBlackScrn")->text(),
              QStringLiteral("Mit schwarzem Fenster starten"));
    EXPECT_EQ(run.In<QLabel>(&o, "LanguageTxt")->text(), QStringLiteral("Sprache"));
    EXPECT_EQ(run.In<QLabel>(&o, "Translator")->text(),
              QString::fromUtf8("Übersetzung: die Zelvaron-Entwickler"));
    EXPECT_EQ(run.In<QLabel>(&o, "Highest")->text(), QString::fromUtf8("Am höchsten"));
    EXPECT_EQ(run.In<QLabel>(&o, "FileTxt")->text(), QStringLiteral("Datei"));
    EXPECT_EQ(run.In<zv::TQVLed>(&o, "EqLeft")->Caption(), QStringLiteral("Equalizer Linker Player"));
    EXPECT_EQ(o.CancelBtn->text(), QStringLiteral("Abbrechen"));
    // The column switches carry the library's titles, and the options find the columns by them.
    EXPECT_EQ(run.In<QAbstractButton>(&o, "ShowPlTimes")->text(), QStringLiteral("Gespielt"));
    EXPECT_EQ(o.ColumnTitle[0], QStringLiteral("Zeit"));
    // Switching the album column off and applying the options must find that column by its
    // translated title; the test expects the hidden column's width to become -1.
    run.settings.Values().Database.ShowAlbum = 0;
    o.SetState();
    int album = -1;
    // The loop keeps the last column whose title matches and leaves album at -1 if none does,
    // which the ASSERT then stops on.
    for (int c = 0; c < run.form->DBGrid->ColCount(); ++c)
        if (run.Header(*run.form->DBGrid, c) == QStringLiteral("Album")) album = c;
    ASSERT_GE(album, 0);
    EXPECT_EQ(run.form->DBGrid->ColWidths(album), -1);
}

TEST_F(LanguageTest, SmallWindowsTakeTheLanguage) {
    AllWindows run(appDir);
    run.Start();
    TEditDatabase& m = *run.editDatabase;
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Datenbank"));
    EXPECT_EQ(m.AddBtn->text(), QStringLiteral("Dateien hinzufügen"));
    EXPECT_EQ(m.CancelBtn->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(run.In<QLabel>(&m, "Step3")->text(),
              QStringLiteral("Schritt 3: Strukturregeln für Dateien ohne Interpret in den Tags"));
    EXPECT_EQ(m.AddingText, QStringLiteral("Aufnehmen in die Datenbank:"));
    EXPECT_EQ(m.Keywords->actions().at(0)->text(), QStringLiteral("Interpret"));
    EXPECT_EQ(run.editData->SaveBtn->text(), QStringLiteral("Speichern"));
    EXPECT_EQ(run.editData->CloseBtn->text(), QString::fromUtf8("Schließen"));
    EXPECT_EQ(run.changePassword->windowTitle(), QString::fromUtf8("Kennwort ändern"));
    // The label is looked up inside the password window itself, not inside the main form.
    EXPECT_EQ(run.In<QLabel>(run.changePassword, "NewPasswordAgain")->text(),
              QStringLiteral("Geben Sie das neue Kennwort noch einmal ein:"));
    EXPECT_EQ(run.scanInfo->windowTitle(), QStringLiteral("Suche"));
    EXPECT_EQ(run.scanInfo->CancelBtn->text(), QStringLiteral("Abbrechen"));
}

TEST_F(LanguageTest, SwitchingBackRestoresEnglishAndABadNameChangesNothing) {
    AllWindows run(appDir);
    run.Start();
    // English is applied here from its file, while English.lng is still in the folder.
    ASSERT_TRUE(run.SetLanguage(QStringLiteral("English")));
    TForm1& f = *run.form;
    EXPECT_EQ(f.CtrlOptions->text(), QStringLiteral("Options"));
    EXPECT_EQ(run.Header(*f.DBGrid, 1), QStringLiteral("Artist"));
    EXPECT_EQ(f.ThePlayers->Deck(2).SetCue->toolTip(), QStringLiteral("Set the cue point here"));
    EXPECT_EQ(run.options->windowTitle(), QStringLiteral("Options"));
    // Without its file English is still there: it is built in.
    ASSERT_TRUE(run.SetLanguage(QStringLiteral("Deutsch")));
    QFile::remove(appDir + QStringLiteral("English.lng"));
    // SetLanguage still succeeds with the file gone, and the maintenance window's button shows the
    // texts were replaced.
    EXPECT_TRUE(run.SetLanguage(QStringLiteral("English")));
    EXPECT_EQ(run.editDatabase->AddBtn->text(), QStringLiteral("Add files"));
    // Names that are not a language file in the folder: an unknown one, the empty name, a relative
    // path that leaves and re-enters the folder, and an absolute path. Each must return false and
    // leave the English text in place.
    for (const char* bad : {"Klingon", "", "../appdir/Deutsch", "/etc/passwd"}) {
        EXPECT_FALSE(run.SetLanguage(QString::fromLatin1(bad))) << bad;
        EXPECT_EQ(run.editDatabase->AddBtn->text(), QStringLiteral("Add files")) << bad;
    }
}

TEST_F(LanguageTest, APartialOrHostileFileChangesOnlyWhatItHolds) {
    AllWindows run(appDir);
    run.Start();
    // Dutch first, so keys the odd file lacks can be told apart from English: they must keep the
    // Dutch text.
    ASSERT_TRUE(run.SetLanguage(QStringLiteral("Nederlands")));
    // The file mixes a section header, a message full of format signs, a non-UTF-8 value, %R
    // inside a caption, a hint key followed by a colon, an unknown key, a line of control bytes
    // and one line of 1 << 20 = 1,048,576 z characters; SetLanguage must still succeed.
    zvtest::WriteFile(appDir + QStringLiteral("Odd.lng"),
                      "\xEF\xBB\xBF[odd]\r\n"
                      "TrackLoadedErr=%s%n%n%n %P %d\r\n"
                      "CtrlOptions=Opci\xF3n\r\n"  // Windows-1252
                      "AutoMix=Two%Rlines\r\n"
                      "HintSetCue:Cue%Rhint\r\n"  // any character after a hint key
                      "NoSuchKey=whatever\r\n"
                      "\x01\x02\xFF junk\r\n" +
                          std::string(1 << 20, 'z') + "\r\n");
    ASSERT_TRUE(run.SetLanguage(QStringLiteral("Odd")));
    TForm1& f = *run.form;
    // Format signs are kept as plain text when the file is read.
    EXPECT_EQ(f.PlaylistView->TrackLoadedErr, QStringLiteral("%s%n%n%n %P %d"));
    EXPECT_EQ(f.CtrlOptions->text(), QString::fromUtf8("Opci\xC3\xB3n"));
    // In a caption %R becomes a line break.
    EXPECT_EQ(f.Mix->AutoMixLed->Caption(), QStringLiteral("Two\nlines"));
    // In the hint read through a colon the same %R stays as written.
    EXPECT_EQ(f.ThePlayers->Deck(2).SetCue->toolTip(), QStringLiteral("Cue%Rhint"));
    // What the file lacks keeps the previous language's text.
    EXPECT_EQ(f.Information->text(), QStringLiteral("Informatie"));
    EXPECT_EQ(run.Header(*f.DBGrid, 1), QStringLiteral("Artiest"));
    // The hostile message is shown as text when a deck already holds the entry.
    f.PlaylistView->Playlist->SetRowCount(2);
    f.PlaylistView->Playlist->SetCells(0, 1, "2");
    f.PlaylistView->Playlist->SetCells(zv::playlist::kColFile, 1, "/music/a.mp3");
    f.PlaylistView->Playlist->MoveTo(0, 1);
    // No sender is passed; the double click works on the current row.
    f.PlaylistView->PlaylistDblClick(nullptr);
    // Asserted, so that back() below never reads an empty list.
    ASSERT_FALSE(dialogs->asked.empty());
    // Traced: %P is replaced by the 2 from column 0, while %s, %n and %d reach the dialog
    // unchanged, so they are not expanded.
    EXPECT_EQ(dialogs->asked.back().text, QStringLiteral("%s%n%n%n 2 %d"));
}

}  // namespace
