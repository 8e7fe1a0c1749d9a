/*
 * Builds the main window in a fixed order. The playlist and library come first, then the decks
 * placed above them, the mix controls, keyboard, remote and MPRIS service, status bar, on-air log,
 * menus and pre-listen. Start-up and close are handed to MainWindowStart and OrderedClose. It is
 * also the host the playlist and decks call back into, forwarding to the library view, the decks
 * and the mix controls. Three status panels carry the playlist total, hints or dead-air text, and
 * the track count. FormResize shares the client width among those panels and the decks.
 */
#include "app/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/libraryhost.h"
#include "app/mainkeyboard.h"
#include "app/mainoptionshost.h"
#include "app/mainprelisten.h"
#include "app/mainwindowstart.h"
#include "app/mixwiring.h"
#include "app/orderedclose.h"
#include "app/proginfo.h"
#include "app/setupmenu.h"
#include "app/trackeditorhost.h"
#include "app/xfader.h"
#include "audio/audiowarnings.h"
#include "core/qtticksource.h"
#include "decks/ui/prelistenpanel.h"
#include "dialogs/dialogservice.h"
#include "editor/ui/editdata.h"
#include "library/ui/editdatabase.h"
#include "options/options.h"
#include "security/ui/password.h"

namespace {
// Panel 0's width until ShowTotal first sizes it to its text.
constexpr int kStatusPanel0Width = 160;
}  // namespace

// The build order matters. BuildDecks uses the central widget and PlaylistView's core, which
// BuildPlaylistAndLibrary makes. The OnAir log's idle handler writes to StatusPanel[1], so the
// status bar must exist before it.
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

    // Sound problems (no sound card, a card that went away) are told once, on this thread, and
    // never under another modal window.
    audioWarnings_ = std::make_unique<zv::AudioWarningGate>(
        zv::DefaultTickSource(), zv::AudioWarningGate::IsHeadlessPlatform(QGuiApplication::platformName()),
        zv::AudioWarningGate::Hooks{[] { return QApplication::activeModalWidget() != nullptr; },
                                    [this] { return zv::NullDeviceChosen(settings_.Values().AudioOut); },
                                    [this](const QString& text) { zv::Dialogs::Warning(this, text); }});
    // The audio layer's text is copied into a QString and queued onto this window's event loop.
    // Offer therefore always runs on the UI thread, whatever thread calls the hook.
    zv::audio::SetAudioWarningHook([this](const std::string& text) {
        const QString message = QString::fromStdString(text);
        QMetaObject::invokeMethod(
            this, [this, message] { audioWarnings_->Offer(message); }, Qt::QueuedConnection);
    });
    DataPlayer = new TQVCXAudio(this, engines);
    DataPlayer->setObjectName(QStringLiteral("DataPlayer"));
    BuildPlaylistAndLibrary();
    BuildDecks(centralWidget(), *this, deckSettings_, PlaylistView->Core(), zv::DefaultTickSource(), engines);
    // The decks go at index 0 of the central layout, above the splitter.
    static_cast<QVBoxLayout*>(centralWidget()->layout())->insertWidget(0, ThePlayers);
    zv::MixWiring::Build(*this, engines);
    optionsHost_ = std::make_unique<zv::MainOptionsHost>(*this);
    Keyboard = std::make_unique<zv::MainKeyboard>(*this);
    // Typing in these never runs a deck command: the library side (its grid, search and filter
    // boxes), the seconds box, the playlist and the jingle box.
    for (QWidget* box :
         {static_cast<QWidget*>(DataPanel), static_cast<QWidget*>(SecSwitch),
          static_cast<QWidget*>(PlaylistView->Playlist), static_cast<QWidget*>(Jingles->JingleList)})
        Keyboard->AddFocusReset(box);
    // Every settings change makes the decks re-read their settings.
    connect(&settings_, &zv::SettingsModel::Changed, this, [this] { Decks().ApplySettings(); });
    remote_ = std::make_unique<zv::RemoteControl>(Decks());
    // The service gets two callbacks: one that quits through ShutdownNow, and one that restores,
    // raises and activates this window.
    Mpris = new zv::MprisService(
        *remote_, zv::DefaultTickSource(), [this] { ShutdownNow(); },
        [this] {
            showNormal();
            raise();
            activateWindow();
        },
        QDBusConnection::sessionBus(), this);
    BuildStatusBar();
    OnAirLog =
        std::make_unique<zv::OnAir>(Decks(), Mix->Mix(), &Jingles->Hub(),
                                    (AppDir + QStringLiteral("logs")).toStdString(), zv::DefaultTickSource());
    // Nobody may be there to click: dead air that cannot be mended is told in the status bar.
    OnAirLog->Guard().OnIdle = [this](const std::string& text) {
        StatusPanel[1]->setText(QString::fromStdString(text));
    };
    // Jingles is dereferenced in the loop above, so one of the earlier build steps must have set
    // it.
    BuildMenus();
    PreListen = std::make_unique<zv::MainPreListen>(*this);
    // The filter sees the events of every object in the application, not only this window's.
    qApp->installEventFilter(this);  // hints: shown or hidden as the options say
    FormCreate();
}

TForm1::~TForm1() {
    // Mpris is deleted before the unique_ptr members that hold the decks' remote control go.
    delete Mpris;  // before the decks it reads
    // The crossfader window was given Mix's fader in SetWindows and is detached here. The QPointer
    // skips this when that window is already gone.
    if (auto* window = qobject_cast<TXFader*>(xfaderWindow_.data())) window->SetCore(nullptr);
    // The hook is cleared so no later audio warning reaches a lambda that captures this window.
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
    // The entries are the texts "1" to "15". SegueSeconds returns the chosen text as it stands.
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
    // The LibraryView keeps a reference to this host, so the host is made first.
    libraryHost_ = std::make_unique<LibraryHost>(*this);
    LibraryPanel = new zv::LibraryView(*libraryHost_, DataPanel);
    dataLayout->addWidget(LibraryPanel);
    DBGrid = LibraryPanel->DBGrid;
    BrowseTree = LibraryPanel->BrowseTree;
    // The library database works over the view's grid. It configures the grid before the view is
    // given it.
    Library = std::make_unique<zv::LibraryDatabase>(*DBGrid);
    Library->ConfigureGrid();
    LibraryPanel->SetLibrary(*Library);
    LibraryPanel->WatchColumnWidths(PlaylistView->Playlist, true);
    // Small minimums: the window must fit its default 640 pixels and small screens.
    PlaylistPanel->setMinimumWidth(120);
    DataPanel->setMinimumWidth(200);
    Splitter1->addWidget(PlaylistPanel);
    Splitter1->addWidget(DataPanel);
    // Index 1 is DataPanel, so any extra width goes to the library side.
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
        // Only panel 1 stretches. Panels 0 and 2 get fixed widths from ShowTotal and FormResize.
        statusBar()->addWidget(StatusPanel[i], i == 1 ? 1 : 0);
    }
    StatusPanel[0]->setFixedWidth(kStatusPanel0Width);
    statusBar()->setSizeGripEnabled(true);
}

void TForm1::BuildMenus() {
    zv::SetupMenu::Build(*this);

    // The library's pop-up: its management entries show and hide with the others.
    EditTrack = LibraryPanel->EditTrack;
    // Every management entry of the library's pop-up is registered. The second argument is true
    // only for the EditTrack entry.
    for (QAction* entry : LibraryPanel->ManagementEntries()) Management->AddEntry(entry, entry == EditTrack);
}

void TForm1::FormCreate() {
    zv::MainWindowStart::Create(*this);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first showing counts as the first activation even where the window system never
    // activates the window (a virtual display).
    if (!Activated) QTimer::singleShot(0, this, &TForm1::FormActivate);
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Every activation reaches FormActivate, as does the timer from showEvent. The first-time-only
    // rule is kept there, so repeated calls are expected.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TForm1::FormActivate() {
    zv::MainWindowStart::Activate(*this);
}

void TForm1::FormResize() {
    // The width of the central widget, or of the whole window while there is none.
    const int clientWidth = centralWidget() ? centralWidget()->width() : width();
    ThePlayers->LayoutDecks(clientWidth);
    // Example: client width 800, panel 0 at 160, panel 2 text 60, pre-listen panel hint 94. Panel
    // 2 gets 68, and panel 1 gets 800 - 160 - 60 - 100 - 24 = 456. The max keeps panel 1 at 0 on
    // narrow windows.
    const int panel2Text = StatusPanel[2]->fontMetrics().horizontalAdvance(StatusPanel[2]->text());
    StatusPanel[2]->setFixedWidth(panel2Text + 8);
    const int preListen = PreListen ? PreListen->Panel()->sizeHint().width() + 6 : 0;
    StatusPanel[1]->setFixedWidth(
        std::max(0, clientWidth - StatusPanel[0]->width() - panel2Text - preListen - 24));
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TForm1::FormClose(bool mayRefuse) {
    return zv::OrderedClose::Run(*this, mayRefuse);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A refused close leaves the window open, and Closed is emitted only when the close goes
    // ahead.
    if (!FormClose(true)) {
        event->ignore();
        return;
    }
    event->accept();
    emit Closed();
}

void TForm1::PlayRecordClick() {
    PreListen->PlayRecordClick();
}

void TForm1::StopRecordClick() {
    PreListen->StopRecordClick();
}

void TForm1::FormKeyDown(int key, unsigned shift) {
    Keyboard->Control().FormKeyDown(key, shift);
}

void TForm1::FormKeyUp(int key, unsigned shift) {
    Keyboard->Control().FormKeyUp(key, shift);
}

void TForm1::ShutdownNow() {
    // Once shutDown_ is set, further calls return at once, so a repeated signal does not close
    // twice.
    if (shutDown_) return;
    // Open dialogs are made to give way first, then FormClose(false), which never refuses. Closed
    // is therefore always emitted here.
    zv::Dialogs::GiveWayToClose();
    FormClose(false);
    emit Closed();
}

void TForm1::ShowHintBar() {
    // eventFilter reads hintsOn_. Only the value 1 turns tooltips on.
    hintsOn_ = settings_.Values().Algemeen.ShowHints == 1;
    if (settings_.Values().Algemeen.ShowHintsBar != 1 && !StatusPanel[1]->text().isEmpty())
        StatusPanel[1]->clear();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Swallowing the event stops any tooltip showing.
    if (event->type() == QEvent::ToolTip && !hintsOn_) return true;  // hints switched off
    if (event->type() == QEvent::StatusTip) {
        if (settings_.Values().Algemeen.ShowHintsBar == 1)
            StatusPanel[1]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        else if (!StatusPanel[1]->text().isEmpty())
            StatusPanel[1]->clear();
        // Status tips are always consumed, so they appear only in panel 1, and only when the hints
        // bar is on.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::SetupClick() {
    Keyboard->Control().RemoveFocus();
    zv::SetupMenu::Popup(*this);
}

void TForm1::InformationClick() {
    // Both windows stay null until SetWindows, and the click does nothing until then.
    if (windows_.ProgInfo) windows_.ProgInfo->show();
}

void TForm1::CtrlOptionsClick() {
    if (windows_.Options) windows_.Options->show();
}

void TForm1::OpenbeheerClick() {
    // The password window is passed on each click because it only exists after SetWindows.
    Management->SetPasswordWindow(windows_.Password);
    Management->OpenbeheerClick();
}

void TForm1::EditDatabaseClick() {
    if (!windows_.EditDatabase) return;
    // The maintenance window works on every row: no selection, and no filter while it shows.
    DBGrid->DeSelectAll();
    // The filter is restored after the modal window only if it was on before, and not when the
    // program began shutting down meanwhile.
    const bool filtered = DBGrid->SearchOptions().Filtered();
    if (filtered) DBGrid->SetFiltered(false);
    windows_.EditDatabase->exec();
    if (filtered && !shutDown_) DBGrid->SetFiltered(true);
}

void TForm1::EditTrackClick() {
    TrackEditorHost host(*this);
    zv::ShowTrackEditor(windows_.EditData, host);
}

void TForm1::SetAutomix(bool on) {
    // AutoMixClick toggles automix, so it is clicked only when the state differs. Calling
    // SetAutomix(true) twice leaves it on.
    if (Mix->Mix().On() != on) Mix->AutoMixClick();
}

void TForm1::SegueClick(int seconds) {
    // Checks the Segue entry whose data equals seconds and unchecks the rest. With no match, all
    // are unchecked.
    for (QAction* item : Segue->actions()) item->setChecked(item->data().toInt() == seconds);
}

void TForm1::ShowTotal(const QString& text) {
    StatusPanel[0]->setText(text);
    // Sized to the text plus 12 pixels of padding; a text 100 pixels wide gives 112. FormResize
    // then gives the rest of the width to panel 1.
    StatusPanel[0]->setFixedWidth(StatusPanel[0]->fontMetrics().horizontalAdvance(text) + 4 + 8);
    FormResize();
}

int TForm1::DeckState(int deck) const {
    // Decks() is not const, hence the cast.
    return const_cast<TForm1*>(this)->Decks().DeckState(deck);
}

void TForm1::OpenInDeck(int deck, int row) {
    // Deck 2 takes Player2; any other number takes Player1. The signal goes out before the player
    // is reset and the row is played.
    emit DeckLoadRequested(deck, row);
    (deck == 2 ? Player2 : Player1)->OutputReset();
    PlayTrack(PlaylistView->Playlist, deck == 2 ? QStringLiteral("Player2") : QStringLiteral("Player1"), row);
}

void TForm1::CountPlay(const std::string& file) {
    // Adds one to the played-times column of the library row for this file.
    DBGrid->IncPlayedTimes(file, Library->DBColumn(Library->Captions().PlayedTimes));
}

std::string TForm1::SegueSeconds() const {
    return SecSwitch->currentText().toStdString();
}

void TForm1::SetWindows(const AppWindows& windows) {
    windows_ = windows;
    // The crossfader window is also kept in the QPointer so the destructor can tell whether it
    // still exists.
    xfaderWindow_ = windows_.XFader;
    if (windows_.XFader) windows_.XFader->SetCore(&Mix->Fader());
    // The crossfader window joins the key preview, so its keys reach FormKeyDown and FormKeyUp.
    if (windows_.XFader) Keyboard->AddWindow(windows_.XFader);
    if (windows_.Options) optionsHost_->Attach(*windows_.Options);
}

void TForm1::SetPitchRange(int low, int high) {
    PitchLow = low;
    PitchHigh = high;
    // Each deck core gets half the span. For 800 to 1200 that is (1200 - 800) / 2 = 200.
    for (int deck : {1, 2}) Decks().Core(deck).SetPitchRange((high - low) / 2);
    emit PitchRangeChanged(low, high);
}
