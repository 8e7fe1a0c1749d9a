// The main window: the two decks, the playlist and the library view, and the life of the program
// from the first activation to the ordered shut-down. UI thread only.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStringList>
#include <QTreeView>

#include <memory>
#include "app/audiowarninggate.h"
#include "app/languageapplier.h"
#include "app/modeldecksettings.h"
#include "audio/qvcxaudio.h"
#include "decks/deckhost.h"
#include "decks/mpris/mprisservice.h"
#include "decks/onair.h"
#include "decks/remotecontrol.h"
#include "decks/ui/deckhandlers.h"
#include "decks/ui/jingledesk.h"
#include "decks/ui/mixcontrols.h"
#include "grid/ui/sortgrid.h"
#include "library/librarydatabase.h"
#include "library/ui/libraryview.h"
#include "playlist/ui/playlisthost.h"
#include "playlist/ui/playlistpanel.h"
#include "security/ui/managemententries.h"
#include "settings/settingsmodel.h"

class TSplashForm;
class TOptions;
class TEditData;
class TEditDatabase;
class TChangePassword;
class TPassword;
class TScanInfo;
class TProgInfo;
class TXFader;
class LibraryHost;

namespace zv {
class MainKeyboard;
class MainPreListen;
class MainOptionsHost;
class MainWindowStart;
class MixWiring;
class OrderedClose;
class SetupMenu;
}  // namespace zv

// The windows created after the main window; each lives until the program ends.
struct AppWindows {
    TOptions* Options = nullptr;
    TEditData* EditData = nullptr;
    TEditDatabase* EditDatabase = nullptr;
    TChangePassword* ChangePassword = nullptr;
    TPassword* Password = nullptr;
    TScanInfo* ScanInfo = nullptr;
    TProgInfo* ProgInfo = nullptr;
    TXFader* XFader = nullptr;
};

class TForm1 : public QMainWindow, public zv::PlaylistHost, public zv::DeckHost, public zv::DeckHandlers {
    Q_OBJECT
  public:
    // Runs the constructor's set-up and FormCreate. `playlistParameter` is the first command-line
    // parameter that is not an option (may be empty). The settings are read through `settings`,
    // which outlives the window. The decks' players get their engines from `engines` (the real
    // engine when empty).
    TForm1(TSplashForm* splash, const QString& appDir, const QString& playlistParameter,
           zv::SettingsModel& settings, const TQVCXAudio::EngineFactory& engines = {});
    ~TForm1() override;

    // The fellow windows; the options dialog is given this window as its host and the device
    // list the left deck's player reports.
    void SetWindows(const AppWindows& windows);
    const AppWindows& Windows() const { return windows_; }

    void FormCreate();
    // Does its work on the first activation only.
    void FormActivate();
    void FormResize();
    // The close handler. With `mayRefuse` false (a signal from the system) it never refuses.
    // Returns true when the program shuts down.
    bool FormClose(bool mayRefuse = true);
    void ShowHintBar();
    void SetupClick();
    void InformationClick();
    void CtrlOptionsClick();
    void EditDatabaseClick();
    // "Edit info track(s)": the track editor on the library's selected rows or the file list's file.
    void EditTrackClick();
    // The management functions: open ("Open") or close them; the set-up menu's open/close entry.
    int Beheer(const QString& mode) { return Management->Beheer(mode); }
    void OpenbeheerClick();
    void SegueClick(int seconds);

    // The key handlers (key preview: they see every key of the main and crossfader windows first).
    void FormKeyDown(int key, unsigned shift);
    void FormKeyUp(int key, unsigned shift);
    // The key map, the key handler, the key preview and the Alt hot keys.
    std::unique_ptr<zv::MainKeyboard> Keyboard;

    // Closes the program now in the usual order, whatever window is open (SIGTERM, SIGINT,
    // SIGHUP): open dialogs are cancelled, nothing is refused.
    void ShutdownNow();

    // Set before the first activation: automix on at start with the playlist's first entry
    // playing (zelvaron --automix), and no window nor modal dialog (no display).
    bool AutomixAtStart = false;
    bool Unattended = false;

    // Shell state
    QString AppDir;
    QString SkinDir;
    QStringList LangLines;
    bool Activated = false;
    QString CantClose;
    QString PlayedMark;
    QString NotPlayMark;
    int RandNum = 1;
    QStringList FileLines;
    QStringList DeckLines;

    // Controls (the decks are ThePlayers, see DeckHandlers)
    QSplitter* Splitter1;
    QWidget* PlaylistPanel;
    QWidget* Panel2;
    // The playlist: its grid "Playlist", bar buttons, menu and handlers.
    zv::PlaylistPanel* PlaylistView;
    // Automix, Break, the crossfader and the fade buttons.
    zv::MixControls* Mix = nullptr;
    void SetAutomix(bool on);
    QWidget* DataPanel;
    // The library view: search and filter bars, DBGrid or the file list, the folder tree.
    zv::LibraryView* LibraryPanel;
    QTreeView* BrowseTree;
    zv::TSortGrid* DBGrid;
    // The decks on the session bus for media keys and desktop widgets (idle without a bus).
    zv::MprisService* Mpris = nullptr;
    // The jingle drop-down and its play button, with the jingles behind them.
    zv::JingleDesk* Jingles = nullptr;
    // The as-run log and the dead-air guard.
    std::unique_ptr<zv::OnAir> OnAirLog;
    // The pre-listen player (the decks' players are DeckHandlers').
    TQVCXAudio* DataPlayer;
    // The pre-listen panel over DataPlayer and its library pop-up entries.
    std::unique_ptr<zv::MainPreListen> PreListen;
    QAction* PreListenTrack = nullptr;
    QAction* PreListenStop = nullptr;
    void PlayRecordClick();
    void StopRecordClick();
    // The track library over DBGrid.
    std::unique_ptr<zv::LibraryDatabase> Library;
    QComboBox* SecSwitch;
    QPushButton* Setup;
    QMenu* SetupMenu;
    QMenu* Segue;
    QAction* CtrlDatabase;
    QAction* CtrlOptions;
    QAction* Openbeheer;
    QAction* N1;
    // The lock of the management functions: the visibility of their entries.
    zv::ManagementEntries* Management;
    QAction* UseCueDJing;
    QAction* Information;
    QAction* EditTrack;
    QLabel* StatusPanel[3] = {};

    bool ShutDown() const { return shutDown_; }

    // What the playlist needs from the main window.
    void ShowTotal(const QString& text) override;
    int DeckState(int deck) const override;
    bool AutomixOn() const override { return Mix && Mix->Mix().On(); }
    void OpenInDeck(int deck, int row) override;
    std::string SegueSeconds() const override;
    bool SegueFromOutro() const override { return settings_.Values().Analysis.SegueFromOutro == 1; }
    zv::SortGridCore* LibraryGrid() override { return DBGrid; }
    bool FileListVisible() const override { return LibraryPanel->FileListVisible(); }
    QStringList SelectedFiles() const override { return LibraryPanel->SelectedFiles(); }
    void SelectAllFiles() override { LibraryPanel->FileList->SelectAll(); }
    void FindInDatabase(const QString& path) override { LibraryPanel->FindInDbaseClick(path); }
    void PlayPopClick(int deck) override { PlayClick(ThePlayers->Deck(deck).Play); }
    void FileDoesntExists(QString& name) override { zv::ShowFileDoesntExist(*this, name); }

    // What the decks need from the main window.
    void OpenSelectedEntry(int deck) override { PlaylistView->PlaylistDblClick(ThePlayers->Deck(deck).Play); }
    void AddLibraryToPlaylist() override { PlaylistView->AddToPlaylistClick(nullptr); }
    void CountPlay(const std::string& file) override;
    bool LoadJingle(const std::string& file, int volume, const std::string& title) override {
        return Jingles->LoadJingle(file, volume, title);
    }
    // The decks may call before the mixing controls exist (while they are built).
    bool BreakOn() const override { return Mix && Mix->Mix().BreakOn(); }
    void SwitchBreakOff() override {
        if (Mix) Mix->Mix().SwitchBreakOff();
    }
    void AutomixStep(int deck, int e, int s, int f) override {
        if (Mix) Mix->Mix().Step(deck, e, s, f);
    }
    bool CrossfaderShown() const override { return Mix && Mix->Fader().Shown(); }
    void FadeSlideChange(const std::string& sender) override {
        if (Mix) Mix->Fader().FadeSlideChange(sender);
    }
    void FaderToDeck(int deck) override {
        if (Mix) Mix->Fader().FaderToDeck(deck);
    }
    void StopFade(int deck) override {
        if (Mix) Mix->Fades().StopFade(deck);
    }

    // Both decks' pitch sliders get this range (1000 is normal speed), as the options set it.
    void SetPitchRange(int low, int high);
    // The deck pitch sliders' range (1000 is normal speed), as the options set it.
    int PitchLow = 800;
    int PitchHigh = 1200;

  signals:
    // Emitted once the shut-down steps have run; the program entry ends the message loop.
    void Closed();
    // A playlist row is to be loaded into deck 1 or 2 (the deck takes it from here).
    void DeckLoadRequested(int deck, int row);
    // The options changed the pitch range; the decks' pitch sliders follow.
    void PitchRangeChanged(int low, int high);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The wiring classes that set up and close this window work on its private state.
    friend class zv::MainKeyboard;
    friend class zv::MainOptionsHost;
    friend class zv::MainPreListen;
    friend class zv::MainWindowStart;
    friend class zv::MixWiring;
    friend class zv::OrderedClose;
    friend class zv::SetupMenu;

    void BuildPlaylistAndLibrary();
    void BuildStatusBar();
    void BuildMenus();

    TSplashForm* splash_;
    AppWindows windows_;
    QPointer<QWidget> xfaderWindow_;  // the crossfader window, while it exists
    QString playlistParameter_;
    zv::SettingsModel& settings_;
    zv::ModelDeckSettings deckSettings_;
    std::unique_ptr<zv::RemoteControl> remote_;
    std::unique_ptr<zv::MainOptionsHost> optionsHost_;
    std::unique_ptr<zv::AudioWarningGate> audioWarnings_;
    bool shutDown_ = false;
    bool playlistLoaded_ = false;  // the start playlist has been read: the close may save it
    bool activationFinished_ = false;
    bool hintsOn_ = false;
    std::unique_ptr<LibraryHost> libraryHost_;
};
