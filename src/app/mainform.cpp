#include "app/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/mainwindowoptions.h"
#include "app/proginfo.h"
#include "app/splashform.h"
#include "app/startplaylist.h"
#include "app/trackeditorhost.h"
#include "app/windowgeometry.h"
#include "app/xfader.h"
#include "audio/audiowarnings.h"
#include "core/fileio.h"
#include "core/qtticksource.h"
#include "decks/ui/jinglespage.h"
#include "dialogs/dialogservice.h"
#include "editor/ui/editdata.h"
#include "library/ui/editdatabase.h"
#include "options/options.h"
#include "security/ui/changepassword.h"
#include "security/ui/password.h"

namespace {
constexpr int kStatusPanel0Width = 160;
}  // namespace

TForm1::TForm1(TSplashForm* splash, const QString& appDir, const QString& playlistParameter,
               zv::SettingsModel& settings, const TQVCXAudio::EngineFactory& engines)
    : QMainWindow(nullptr),
      AppDir(appDir),
      splash_(splash),
      playlistParameter_(playlistParameter),
      settings_(settings),
      deckSettings_(settings) {
    setObjectName(QStringLiteral("Form1"));
    // Constructor set-up: the played marks and the English message texts the language file
    // replaces; both decks stopped; not yet activated.
    PlayedMark = QStringLiteral("V");
    NotPlayMark = QStringLiteral("X");
    CantClose = QStringLiteral("Can't close unless both players are stopped!");
    Activated = false;

    // Sound problems (no sound card, a card that went away) are told once, on this thread.
    zv::audio::SetAudioWarningHook([this](const std::string& text) {
        const QString message = QString::fromStdString(text);
        QMetaObject::invokeMethod(
            this, [this, message] { zv::Dialogs::Warning(this, message); }, Qt::QueuedConnection);
    });
    DataPlayer = new TQVCXAudio(this, engines);
    DataPlayer->setObjectName(QStringLiteral("DataPlayer"));
    BuildPlaylistAndLibrary();
    BuildDecks(centralWidget(), *this, deckSettings_, PlaylistView->Core(), zv::DefaultTickSource(), engines);
    static_cast<QVBoxLayout*>(centralWidget()->layout())->insertWidget(0, ThePlayers);
    Jingles = new zv::JingleDesk(settings_, Decks(), zv::DefaultTickSource(), engines, Panel2);
    static_cast<QHBoxLayout*>(Panel2->layout())->insertWidget(1, Jingles);
    BuildMix();
    connect(&settings_, &zv::SettingsModel::Changed, this, [this] { Decks().ApplySettings(); });
    remote_ = std::make_unique<zv::RemoteControl>(Decks());
    Mpris = new zv::MprisService(
        *remote_, zv::DefaultTickSource(), [this] { ShutdownNow(); },
        [this] {
            showNormal();
            raise();
            activateWindow();
        },
        QDBusConnection::sessionBus(), this);
    BuildStatusBar();
    BuildMenus();
    qApp->installEventFilter(this);  // hints: shown or hidden as the options say
    WireLibraryToPlaylist();
    FormCreate();
}

TForm1::~TForm1() {
    delete Mpris;  // before the decks it reads
    zv::audio::SetAudioWarningHook({});
    qApp->removeEventFilter(this);
}

void TForm1::BuildPlaylistAndLibrary() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    PlaylistPanel = new QWidget(Splitter1);
    PlaylistPanel->setObjectName(QStringLiteral("PlaylistPanel"));
    auto* playlistLayout = new QVBoxLayout(PlaylistPanel);
    playlistLayout->setContentsMargins(0, 0, 0, 0);
    Panel2 = new QWidget(PlaylistPanel);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* bar = new QHBoxLayout(Panel2);
    bar->setContentsMargins(2, 2, 2, 2);
    Setup = new QPushButton(QStringLiteral("Setup"), Panel2);
    Setup->setObjectName(QStringLiteral("Setup"));
    SecSwitch = new QComboBox(Panel2);
    SecSwitch->setObjectName(QStringLiteral("SecSwitch"));
    for (int n = 1; n <= 15; ++n) SecSwitch->addItem(QString::number(n));
    bar->addWidget(Setup);
    bar->addStretch();
    bar->addWidget(SecSwitch);
    playlistLayout->addWidget(Panel2);
    PlaylistView = new zv::PlaylistPanel(*this, AppDir + QStringLiteral("lists"), PlaylistPanel);
    PlaylistView->setObjectName(QStringLiteral("PlaylistView"));
    playlistLayout->addWidget(PlaylistView, 1);

    DataPanel = new QWidget(Splitter1);
    DataPanel->setObjectName(QStringLiteral("DataPanel"));
    auto* dataLayout = new QHBoxLayout(DataPanel);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    BrowseTree = new QTreeView(DataPanel);
    BrowseTree->setObjectName(QStringLiteral("BrowseTree"));
    BrowseTree->setFixedWidth(160);
    dataLayout->addWidget(BrowseTree);
    DBGrid = new zv::TSortGrid(DataPanel);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    dataLayout->addWidget(DBGrid, 1);
    Library = std::make_unique<zv::LibraryDatabase>(*DBGrid);
    Library->ConfigureGrid();
    // Small minimums: the window must fit its default 640 pixels and small screens.
    PlaylistPanel->setMinimumWidth(120);
    DataPanel->setMinimumWidth(200);
    DBGrid->setMinimumWidth(40);
    Splitter1->addWidget(PlaylistPanel);
    Splitter1->addWidget(DataPanel);
    Splitter1->setStretchFactor(1, 1);
    layout->addWidget(Splitter1, 1);
    setCentralWidget(central);
    connect(Setup, &QPushButton::clicked, this, &TForm1::SetupClick);
}

void TForm1::BuildStatusBar() {
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(this);
        StatusPanel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(StatusPanel[i], i == 1 ? 1 : 0);
    }
    StatusPanel[0]->setFixedWidth(kStatusPanel0Width);
    statusBar()->setSizeGripEnabled(true);
}

void TForm1::BuildMenus() {
    SetupMenu = new QMenu(this);
    SetupMenu->setObjectName(QStringLiteral("SetupMenu"));
    CtrlDatabase = SetupMenu->addAction(QStringLiteral("Database"), this, &TForm1::EditDatabaseClick);
    CtrlOptions = SetupMenu->addAction(QStringLiteral("Options"), this, &TForm1::CtrlOptionsClick);
    Openbeheer = SetupMenu->addAction(QStringLiteral("Open control"), this, &TForm1::OpenbeheerClick);
    N1 = SetupMenu->addSeparator();
    // The management functions start closed.
    Management = new zv::ManagementEntries(Openbeheer, N1, this);
    Management->AddEntry(CtrlDatabase);
    Management->AddEntry(CtrlOptions);
    QMenu* colours = SetupMenu->addMenu(QStringLiteral("Screencolor"));
    colours->addAction(QStringLiteral("Windows"));
    colours->addAction(QStringLiteral("Black"));
    SetupMenu->addSeparator();
    UseCueDJing = SetupMenu->addAction(QStringLiteral("Use cue for DJ'ing"));
    UseCueDJing->setCheckable(true);
    UseCueDJing->setChecked(deckSettings_.CueVisible());
    connect(UseCueDJing, &QAction::toggled, this, [this](bool on) { Decks().SetCueRowShown(on); });
    SetupMenu->addSeparator();
    Information = SetupMenu->addAction(QStringLiteral("Information"), this, &TForm1::InformationClick);

    // The library's pop-up; the management functions show and hide this entry with the others.
    EditTrack = new QAction(QStringLiteral("Edit info track(s)"), this);
    EditTrack->setObjectName(QStringLiteral("EditTrack"));
    EditTrack->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_3));
    EditTrack->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(EditTrack, &QAction::triggered, this, &TForm1::EditTrackClick);
    DBGrid->addAction(EditTrack);
    Management->AddEntry(EditTrack, true);
    DBGrid->setContextMenuPolicy(Qt::ActionsContextMenu);

    Segue = new QMenu(this);
    Segue->setObjectName(QStringLiteral("Segue"));
    for (int n = 2; n <= 15; ++n) {
        QAction* item = Segue->addAction(QString::number(n) + QStringLiteral(" seconds"));
        item->setData(n);  // the item's tag
        connect(item, &QAction::triggered, this, [this, n] { SegueClick(n); });
    }
}

void TForm1::FormCreate() {
    setWindowTitle(QStringLiteral("Zelvaron ") +
                   (splash_ ? splash_->VersionText() : QStringLiteral("v1.7.2")));
    SecSwitch->setCurrentIndex(4);

    if (!settings_.ReadError().isEmpty())
        zv::Dialogs::Warning(
            this, QStringLiteral("The settings file %1 could not be read (%2); the defaults are used.")
                      .arg(settings_.FileName(), settings_.ReadError()));

    // Geometry: placed at once, the size cut to the screen.
    const QSize screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry().size()
                             : QSize(1024, 768);
    const zv::Settings& stored = settings_.Values();
    const zv::WindowSettings& win = stored.Window;
    const QRect box = zv::FitWindowToScreen(QRect(win.Left, win.Top, win.Width, win.Height), screen);
    move(box.topLeft());
    resize(box.size());
    SecSwitch->setCurrentIndex(stored.Algemeen.AutomixSec);
    RandNum = stored.Algemeen.RandNum;
    PlaylistView->Core().Shuffle.SetCount(RandNum);

    // Border: sizeable or fixed, with or without a minimise icon.
    const bool sizeable = stored.Algemeen.Sizeable == 1;
    const bool minimize = stored.Algemeen.Minimize != 0;
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    if (sizeable) {
        flags |= Qt::WindowMaximizeButtonHint;
        if (minimize) flags |= Qt::WindowMinimizeButtonHint;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        if (minimize) flags |= Qt::WindowMinimizeButtonHint;
        setFixedSize(size());
    }
    setWindowFlags(flags);

    LoadLibrary();
    EnsureFolder(QStringLiteral("lists"), QStringLiteral("Can't create \"lists\" directory!"));

    // The key hook that turns global hot keys into deck keys is installed here once keyboard
    // control exists.

    // Players: the output devices are listed (the options fill their device boxes from the
    // notices), and the position ranges match the position sliders.
    Player1->OutputModulesList();
    DataPlayer->SetInputPositionRange(30);
    Player1->SetInputPositionRange(164);
    Player2->SetInputPositionRange(164);
}

void TForm1::EnsureFolder(const QString& name, const QString& failureMessage) {
    const QString path = AppDir + name;
    if (QFileInfo(path).isDir()) return;
    if (!QDir().mkdir(path)) zv::Dialogs::Warning(this, failureMessage);
}

void TForm1::LoadLibrary() {
    // Loaded, upgraded, created or rebuilt; whatever happened to an old file is told.
    const zv::LibraryLoadResult result = Library->LoadDatabase(AppDir.toStdString());
    for (const QString& message : result.messages) {
        if (message == QLatin1String(zv::LibraryDatabase::kNoDataDirMessage))
            zv::Dialogs::Warning(this, message);
        else
            zv::Dialogs::Information(this, message);
    }
    if (!result.saved && !result.oldFileLeftInPlace) {
        zv::Dialogs::Warning(this, QStringLiteral("The library could not be written: %1")
                                       .arg(QString::fromStdString(Library->LastError())));
    }
}

bool TForm1::LibraryIsEmpty() const {
    return DBGrid->CellView(0, 1).empty();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first showing counts as the first activation even where the window system never
    // activates the window (a virtual display).
    if (!Activated) QTimer::singleShot(0, this, &TForm1::FormActivate);
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TForm1::FormActivate() {
    if (Activated || shutDown_) return;
    Activated = true;  // set first: the steps below may open modal windows that re-activate us

    // The skin's images and colours are applied first, once skins exist.

    // Crossfader window: centred over the main window's client area, 60 pixels below its top.
    if (windows_.XFader) {
        windows_.XFader->move(width() / 2 - windows_.XFader->width() / 2, y() + 60);
    }
    hintsOn_ = false;
    if (windows_.Options) windows_.Options->ResetClick();
    Decks().ApplySettings();
    if (windows_.ProgInfo && splash_) {
        windows_.ProgInfo->Label1->setText(splash_->VersionText());
        windows_.ProgInfo->Image1->setPixmap(splash_->Picture());
    }
    ShowHintBar();

    if (settings_.Values().Algemeen.Maximized == 1) setWindowState(windowState() | Qt::WindowMaximized);
    const int playlistWidth = settings_.Values().Window.Playlist;
    if (playlistWidth > 0) {
        PlaylistPanel->resize(playlistWidth, PlaylistPanel->height());
        Splitter1->setSizes({playlistWidth, std::max(0, Splitter1->width() - playlistWidth)});
    }
    const int treeWidth = settings_.Values().Window.Tree;
    if (treeWidth > 0) BrowseTree->setFixedWidth(treeWidth);

    // The library view's genre filter box is filled here once it exists.
    Jingles->LoadList(AppDir);

    // The playlist named on the command line (its first entry goes to a deck), else the last one.
    const zv::StartPlaylist start = zv::ChooseStartPlaylist(playlistParameter_, AppDir);
    if (!start.path.isEmpty()) {
        PlaylistView->LoadPlaylist(start.path);
    }
    // A playlist file that is there but cannot be read is never saved over.
    playlistLoaded_ = start.path.isEmpty() || !QFileInfo::exists(start.path) ||
                      zv::ReadWholeFile(start.path.toStdString()).has_value();
    if (!start.path.isEmpty() && !shutDown_) {
        if (start.fromCommandLine && PlaylistView->Playlist->RowCount() > 1) {
            PlaylistView->Playlist->MoveTo(0, 1);
            PlaylistView->PlaylistDblClick(PlaylistView->Playlist);
        }
    }

    if (LibraryIsEmpty() && !shutDown_) {
        // The splash stays on top: out of the way of the maintenance window.
        if (splash_) splash_->hide();
        EditDatabaseClick();
    }
    if (shutDown_) return;

    // The global hot keys are registered here once keyboard control exists.
    activationFinished_ = true;
    if (splash_) {
        splash_->close();
        splash_->deleteLater();
        splash_ = nullptr;
    }
}

void TForm1::FormResize() {
    const int clientWidth = centralWidget() ? centralWidget()->width() : width();
    ThePlayers->LayoutDecks(clientWidth);
    const int panel2Text = StatusPanel[2]->fontMetrics().horizontalAdvance(StatusPanel[2]->text());
    StatusPanel[2]->setFixedWidth(panel2Text + 8);
    StatusPanel[1]->setFixedWidth(std::max(0, clientWidth - StatusPanel[0]->width() - panel2Text - 24));
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TForm1::FormClose(bool mayRefuse) {
    if (shutDown_) return true;
    const bool safeClose = settings_.Values().Algemeen.SafeClose == 1;
    if (mayRefuse && safeClose && (DeckState(1) != 0 || DeckState(2) != 0)) {
        zv::Dialogs::Warning(this, CantClose);
        return false;
    }
    shutDown_ = true;

    Mix->OnAutomixChanged = nullptr;
    Mix->Mix().SetOn(false);
    for (TQVCXAudio* player : {Player1, Player2, DataPlayer}) player->Stop();
    // Only what was loaded is saved: a close that comes before the start has read the playlist
    // leaves its file as it was.
    if (playlistLoaded_) {
        // When the system closes us no window may wait for an answer: a failed save is not shown.
        PlaylistView->ReportSaveFailure = mayRefuse;
        PlaylistView->SavePlaylist(AppDir + QStringLiteral("zelvaron.npl"));
    }
    DBGrid->SaveColWidthsToFile();

    // Settings: the window's size and position (never negative), the panel widths, the automix
    // seconds and the shuffle counter.
    const QRect frame = frameGeometry();
    zv::Settings& stored = settings_.Values();
    stored.Window.Width = width();
    stored.Window.Height = height();
    stored.Window.Left = zv::StoredCoordinate(frame.x());
    stored.Window.Top = zv::StoredCoordinate(frame.y());
    if (Activated) {  // before that the panels have not been laid out from the settings
        stored.Window.Playlist = PlaylistPanel->width();
        stored.Window.Tree = BrowseTree->width();
    }
    stored.Algemeen.AutomixSec = SecSwitch->currentIndex();
    RandNum = PlaylistView->Core().Shuffle.Count();
    stored.Algemeen.RandNum = RandNum;
    QString error;
    if (!settings_.Save(&error) && mayRefuse)
        zv::Dialogs::Warning(this, QStringLiteral("The settings could not be written: %1").arg(error));
    return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!FormClose(true)) {
        event->ignore();
        return;
    }
    event->accept();
    emit Closed();
}

void TForm1::ShutdownNow() {
    if (shutDown_) return;
    zv::Dialogs::GiveWayToClose();
    FormClose(false);
    emit Closed();
}

void TForm1::ShowHintBar() {
    hintsOn_ = settings_.Values().Algemeen.ShowHints == 1;
    if (settings_.Values().Algemeen.ShowHintsBar != 1 && !StatusPanel[1]->text().isEmpty())
        StatusPanel[1]->clear();
}

void TForm1::WireLibraryToPlaylist() {
    // Double click and Enter add the library's marked (or current) tracks to the end of the
    // playlist; a drag onto the playlist inserts them where they are dropped.
    connect(DBGrid, &zv::TSortGrid::cellDoubleClicked, this,
            [this] { PlaylistView->AddToPlaylistClick(this); });
    connect(DBGrid, &zv::TSortGrid::gridKeyPressed, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) PlaylistView->AddToPlaylistClick(this);
    });
}

void TForm1::StartLibraryDrag() {
    // The playlist inserts at the drop row; until the pointer is over a row it counts as the end.
    PlaylistView->Core().DragRow = PlaylistView->Playlist->RowCount();
    auto* drag = new QDrag(DBGrid);
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("application/x-zelvaron-library-rows"), QByteArray());
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
    PlaylistView->ListEndDrag(DBGrid);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* press = static_cast<QMouseEvent*>(event);
            libraryPressed_ = press->button() == Qt::LeftButton;
            libraryPressAt_ = press->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            libraryPressed_ = false;
        } else if (event->type() == QEvent::MouseMove && libraryPressed_) {
            auto* move = static_cast<QMouseEvent*>(event);
            if ((move->position().toPoint() - libraryPressAt_).manhattanLength() >=
                QApplication::startDragDistance()) {
                libraryPressed_ = false;
                StartLibraryDrag();
                return true;
            }
        }
    }
    if (event->type() == QEvent::ToolTip && !hintsOn_) return true;  // hints switched off
    if (event->type() == QEvent::StatusTip) {
        if (settings_.Values().Algemeen.ShowHintsBar == 1)
            StatusPanel[1]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        else if (!StatusPanel[1]->text().isEmpty())
            StatusPanel[1]->clear();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::SetupClick() {
    const QPoint at(x() + Setup->x() + Setup->width() + 6,
                    y() + PlaylistPanel->y() + Panel2->y() + Setup->y() + 8);
    SetupMenu->popup(at);
}

void TForm1::InformationClick() {
    if (windows_.ProgInfo) windows_.ProgInfo->show();
}

void TForm1::CtrlOptionsClick() {
    if (windows_.Options) windows_.Options->show();
}

void TForm1::OpenbeheerClick() {
    Management->SetPasswordWindow(windows_.Password);
    Management->OpenbeheerClick();
}

void TForm1::EditDatabaseClick() {
    if (!windows_.EditDatabase) return;
    // The maintenance window works on every row: no selection, and no filter while it shows.
    DBGrid->DeSelectAll();
    const bool filtered = DBGrid->SearchOptions().Filtered();
    if (filtered) DBGrid->SetFiltered(false);
    windows_.EditDatabase->exec();
    if (filtered && !shutDown_) DBGrid->SetFiltered(true);
}

void TForm1::EditTrackClick() {
    TrackEditorHost host(*this);
    zv::ShowTrackEditor(windows_.EditData, host);
}

void TForm1::BuildMix() {
    Mix = new zv::MixControls(Decks(), zv::DefaultTickSource(), Panel2);
    auto* bar = static_cast<QHBoxLayout*>(Panel2->layout());
    int at = 1;
    for (QWidget* w : {static_cast<QWidget*>(Mix->AutoMixLed), static_cast<QWidget*>(Mix->Break),
                       static_cast<QWidget*>(Mix->Crossfader), static_cast<QWidget*>(Mix->Fade1),
                       static_cast<QWidget*>(Mix->Fade2)})
        bar->insertWidget(at++, w);
    SecSwitch->setEnabled(false);
    Mix->OnAutomixChanged = [this] {
        PlaylistView->SetSegueShown(Mix->Mix().On());
        SecSwitch->setEnabled(Mix->Mix().On());
    };
    // The pre-listen player stops when it plays on the card of the deck automix starts.
    Mix->Mix().StopPreListenFor = [this](int deck) {
        const zv::AudioOutSettings& a = settings_.Values().AudioOut;
        if (a.DataPlayer == 0 || a.DataPlayer == (deck == 2 ? a.Player2 : a.Player1)) DataPlayer->Stop();
    };
    Mix->ShowCrossfader = [this](bool show) {
        if (show)
            Mix->Fader().FormShow();
        else
            Mix->Fader().FormClose();
        if (windows_.XFader) windows_.XFader->setVisible(show);
    };
}

void TForm1::SetAutomix(bool on) {
    if (Mix->Mix().On() != on) Mix->AutoMixClick();
}

void TForm1::SegueClick(int seconds) {
    for (QAction* item : Segue->actions()) item->setChecked(item->data().toInt() == seconds);
}

void TForm1::ShowTotal(const QString& text) {
    StatusPanel[0]->setText(text);
    StatusPanel[0]->setFixedWidth(StatusPanel[0]->fontMetrics().horizontalAdvance(text) + 4 + 8);
    FormResize();
}

int TForm1::DeckState(int deck) const {
    return const_cast<TForm1*>(this)->Decks().DeckState(deck);
}

void TForm1::OpenInDeck(int deck, int row) {
    emit DeckLoadRequested(deck, row);
    (deck == 2 ? Player2 : Player1)->OutputReset();
    PlayTrack(PlaylistView->Playlist, deck == 2 ? QStringLiteral("Player2") : QStringLiteral("Player1"), row);
}

void TForm1::CountPlay(const std::string& file) {
    DBGrid->IncPlayedTimes(file, Library->DBColumn(Library->Captions().PlayedTimes));
}

std::string TForm1::SegueSeconds() const {
    return SecSwitch->currentText().toStdString();
}

void TForm1::SetWindows(const AppWindows& windows) {
    windows_ = windows;
    if (!windows_.Options) return;
    windows_.Options->SetHost(this);
    windows_.Options->AddPage(new zv::JinglesPage(*Jingles));
    // The device list the players report fills the options' device boxes.
    TOptions* options = windows_.Options;
    Player1->OnNotifyOutputModuleInfo = [options](TQVCXAudio*, int id, int count, const std::string&,
                                                  const std::string&) {
        options->OutputModuleInfo(id, count);
    };
    Player1->OnNotifyOutputDeviceInfo = [options](TQVCXAudio*, int module, int index, int, const std::string&,
                                                  const std::string& description) {
        options->OutputDeviceInfo(module, index, QString::fromStdString(description));
    };
}

TQVCXAudio* TForm1::OptionsPlayer(int which) {
    switch (which) {
        case 1:
            return Player1;
        case 2:
            return Player2;
        case 3:
            return DataPlayer;
        default:
            return nullptr;
    }
}

void TForm1::ApplySettings(const zv::Settings& settings, const QString& font) {
    zv::ApplyMainWindowSettings(*this, settings, font, !activationFinished_);
    Jingles->setVisible(settings.AudioOut.Jingles == 1);
}

void TForm1::SetPitchRange(int low, int high) {
    PitchLow = low;
    PitchHigh = high;
    for (int deck : {1, 2}) Decks().Core(deck).SetPitchRange((high - low) / 2);
    emit PitchRangeChanged(low, high);
}

void TForm1::SetMainFont(const QString& family, int pointSize) {
    QFont f = font();
    f.setFamily(family);
    if (pointSize > 0) f.setPointSize(pointSize);
    setFont(f);
}

void TForm1::ShowChangePassword() {
    if (windows_.ChangePassword) windows_.ChangePassword->exec();
}

void TForm1::OpenLink(int tag) {
    if (!windows_.ProgInfo) return;
    if (tag == 3) windows_.ProgInfo->GoToURL(windows_.ProgInfo->Terratec);
    if (tag == 4) windows_.ProgInfo->GoToURL(windows_.ProgInfo->Zelvaron);
}
