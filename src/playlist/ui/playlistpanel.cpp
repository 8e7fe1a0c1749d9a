/*
 * Builds the playlist area and routes its events to a PlaylistCore and to the PlaylistHost.
 * Buttons, menu actions and shortcuts call the click handlers, which read the current grid row and
 * call the core or the host. Drags into the grid go through PlaylistDragOver, which sets
 * Core().DropMarkerRow and draws the drop line. PlaylistDragDrop then adds library or file
 * entries, moves an own row, or adds files from outside, and ListEndDrag resets the drag state.
 * The drag handlers share Core().DragRow, DropMarkerRow, PastEndDrag and savedDragRow_, so a drag
 * must end through ListEndDrag or a drop before the next one starts.
 */
#include "playlist/ui/playlistpanel.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

#include "core/pathform.h"
#include "core/timetext.h"
#include "dialogs/dialogservice.h"
#include "playlist/playlisttexts.h"

// The glyph pictures live in a resource file of this (static) library.
static void InitPlaylistResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands before
    // namespace zv. The constructor calls it before the ":/playlist/" pixmaps are loaded.
    Q_INIT_RESOURCE(playlistglyphs);
}

namespace zv {

using namespace playlist;

namespace {
std::string Std(const QString& s) {
    return s.toStdString();
}
QString Q(std::string_view s) {
    // The explicit size lets string_views that are not null-terminated convert without reading
    // past their end.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
bool IsNamed(const QObject* o, const char* name) {
    // False for nullptr, so senders and drag sources can be tested without a null check.
    return o && o->objectName() == QLatin1String(name);
}

// Local files among the URLs of a drag from outside the program (a file manager).
QStringList LocalFiles(const QMimeData* data) {
    // Empty for null data, for data without URLs, and when no URL is local. OnDragOver accepts a
    // drag from outside only when this list is non-empty.
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}
}  // namespace

void PlaylistHost::FileDoesntExists(QString& name) {
    // `name` is in and out: it ends up holding the whole message, and that message is shown with
    // no parent window.
    name = QStringLiteral("\"%1\" doesn't exist!").arg(name);
    Dialogs::Warning(nullptr, name);
}

PlaylistPanel::PlaylistPanel(PlaylistHost& host, QString listsDir, QWidget* parent,
                             std::unique_ptr<TrackProbe> probe)
    : QWidget(parent), host_(host), listsDir_(std::move(listsDir)), probe_(std::move(probe)) {
    InitPlaylistResources();
    setObjectName(QStringLiteral("PlaylistArea"));
    // The probe must exist before core_ is built on *probe_. core_ is declared after probe_, so it
    // is destroyed first.
    if (!probe_) probe_ = MakeFileTrackProbe();
    BuildControls();
    core_ = std::make_unique<PlaylistCore>(*Playlist, *probe_);
    // The captions are "Artist" and "Title" until SetColumnTitles changes them.
    core_->SetupColumns(Std(artistCaption_), Std(titleCaption_));
    // The core asks the host for segue settings at the moment it needs them, so later changes in
    // the automix box are seen.
    core_->SegueSeconds = [this] { return host_.SegueSeconds(); };
    core_->SegueFromOutro = [this] { return host_.SegueFromOutro(); };
    // Each change of the core's total time refreshes the status bar text.
    core_->OnTotalChanged = [this] { TotalPlaylist(); };
    ConnectGrid();
}

PlaylistPanel::~PlaylistPanel() = default;

QString PlaylistPanel::ListFilter() {
    // SaveListClick compares the chosen filter with the third entry (index 2) of this string, so
    // the order of the entries matters.
    return QStringLiteral(
        "All supported Playlists (*.npl *.NPL *.m3u *.M3U *.m3u8 *.M3U8);;"
        "Zelvaron Playlist (*.npl *.NPL);;"
        "WinAmp Playlist (*.m3u *.M3U *.m3u8 *.M3U8)");
}

void PlaylistPanel::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    Bar = new QHBoxLayout;
    Bar->setContentsMargins(2, 2, 2, 0);
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Buttons take no focus, so a click on the bar leaves focus on the grid, whose action
        // shortcuts need it.
        b->setFocusPolicy(Qt::NoFocus);
        Bar->addWidget(b);
        return b;
    };
    ClearV = button("ClearV", QStringLiteral("Clear V"));
    ClearX = button("ClearX", QStringLiteral("Clear X"));
    ClearList = button("ClearList", QStringLiteral("Clear list"));
    OpenList = button("OpenList", QStringLiteral("Open list"));
    SaveList = button("SaveList", QStringLiteral("Save list"));
    Shuffle = button("Shuffle", QStringLiteral("Shuffle"));
    Shuffle->setCheckable(true);
    Bar->addStretch();
    layout->addLayout(Bar);

    Playlist = new TPlaylistGrid(this);
    // Right clicks emit customContextMenuRequested, which ConnectGrid sends to PopupAt.
    Playlist->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(Playlist, 1);
    // Glyph indices 0 to 3 match the marks "1", "2", "V" and "X" in TPlaylistGrid::DrawCell.
    Playlist->SetPlayGlyph(0, QPixmap(QStringLiteral(":/playlist/play1.png")));
    Playlist->SetPlayGlyph(1, QPixmap(QStringLiteral(":/playlist/play2.png")));
    Playlist->SetPlayGlyph(2, QPixmap(QStringLiteral(":/playlist/played.png")));
    Playlist->SetPlayGlyph(3, QPixmap(QStringLiteral(":/playlist/playnot.png")));
    // Intro, outro and segue are right-aligned.
    Playlist->OnGetCellFormat = [](int col, int row, TGridDrawState, TFormatOptions& format) {
        // Row 0 is the header and keeps its own alignment.
        if (row > 0 && col >= kColIntro && col <= kColSegue) format.Alignment = TAlignment::taRightJustify;
    };

    PlaylistMenu = new QMenu(this);
    PlaylistMenu->setObjectName(QStringLiteral("PlaylistMenu"));
    auto item = [this](const char* name, const QString& caption, const QList<QKeySequence>& keys) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        PlaylistMenu->addAction(a);
        // Each action is added to the grid as well as to the menu, so its shortcut works while the
        // grid or a child has focus, even with the menu closed.
        Playlist->addAction(a);
        return a;
    };
    OpenPlayer = item("OpenPlayer", QStringLiteral("Open in a player   (Dubbleclick)"),
                      {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    OpenLeftPlayer = item("OpenLeftPlayer", QStringLiteral("Open in left player"), {});
    // The handlers in ConnectGrid pass decks 1 and 2 as constants, not this data.
    OpenLeftPlayer->setData(1);
    OpenRightPlayer = item("OpenRightPlayer", QStringLiteral("Open in right player"), {});
    OpenRightPlayer->setData(2);
    SegueItem = item("Segue", QStringLiteral("Segue..."), {});
    PlaylistMenu->addSeparator();
    TrackInfo = item("TrackInfo", QStringLiteral("Track info"), {QKeySequence(Qt::SHIFT | Qt::Key_I)});
    FindInDbase =
        item("FindInDbase", QStringLiteral("Find in database"), {QKeySequence(Qt::SHIFT | Qt::Key_F)});
    PlaylistMenu->addSeparator();
    RemoveX = item("RemoveX", QStringLiteral("Remove X mark"), {QKeySequence(Qt::SHIFT | Qt::Key_R)});
    DontPlay = item("DontPlay", QStringLiteral("Don't play track"), {QKeySequence(Qt::SHIFT | Qt::Key_X)});
    DeleteEntry = item("DeleteEntry", QStringLiteral("Remove track(s)"), {QKeySequence(Qt::Key_Delete)});
}

void PlaylistPanel::ConnectGrid() {
    connect(ClearV, &QPushButton::clicked, this, [this] { RemoveMark(ClearV); });
    connect(ClearX, &QPushButton::clicked, this, [this] { RemoveMark(ClearX); });
    connect(ClearList, &QPushButton::clicked, this, &PlaylistPanel::ClearListClick);
    connect(OpenList, &QPushButton::clicked, this, &PlaylistPanel::OpenListClick);
    connect(SaveList, &QPushButton::clicked, this, &PlaylistPanel::SaveListClick);
    // The switch toggles itself on a click; ShuffleClick does the toggling.
    connect(Shuffle, &QPushButton::clicked, this, [this] {
        // The checkable button has already flipped on the click. Flipping it back leaves
        // ShuffleClick's own flip as the only change, so a click and a direct ShuffleClick call
        // both toggle once.
        Shuffle->setChecked(!Shuffle->isChecked());
        ShuffleClick();
    });

    connect(OpenPlayer, &QAction::triggered, this, [this] { PlaylistDblClick(Playlist); });
    connect(OpenLeftPlayer, &QAction::triggered, this, [this] { host_.PlayPopClick(1); });
    connect(OpenRightPlayer, &QAction::triggered, this, [this] { host_.PlayPopClick(2); });
    connect(TrackInfo, &QAction::triggered, this, &PlaylistPanel::TrackInfoClick);
    connect(FindInDbase, &QAction::triggered, this, &PlaylistPanel::FindInDbaseClick);
    connect(RemoveX, &QAction::triggered, this, &PlaylistPanel::RemoveXClick);
    connect(DontPlay, &QAction::triggered, this, &PlaylistPanel::DontPlayClick);
    connect(DeleteEntry, &QAction::triggered, this, &PlaylistPanel::DeleteEntryClick);
    // The menu's items are enabled for the current entry while it shows; its shortcuts always
    // work (the handlers check the entry themselves).
    connect(PlaylistMenu, &QMenu::aboutToShow, this, &PlaylistPanel::PlaylistMenuPopup);
    connect(PlaylistMenu, &QMenu::aboutToHide, this, [this] {
        // Items disabled by PlaylistMenuPopup are enabled again, or their shortcuts would stay
        // dead after the menu closes.
        for (QAction* a : PlaylistMenu->actions()) a->setEnabled(true);
    });
    connect(Playlist, &QWidget::customContextMenuRequested, this, &PlaylistPanel::PopupAt);
    connect(Playlist, &TSortGrid::cellDoubleClicked, this, [this](int, int) { PlaylistDblClick(Playlist); });

    Playlist->OnMouseDown = [this](int row, Qt::MouseButton b, Qt::KeyboardModifiers m) {
        PlaylistMouseDown(row, b, m);
    };
    Playlist->OnMouseUp = [this] { PlaylistMouseUp(); };
    Playlist->OnEndDrag = [this](QObject* source) { ListEndDrag(source); };
    Playlist->OnDragOver = [this](QObject* source, const QMimeData* data, int y) {
        // No source means the drag comes from another application. It is accepted only when it
        // carries local files.
        if (!source) return PlaylistDragOver(nullptr, y, !LocalFiles(data).isEmpty());
        return PlaylistDragOver(source, y);
    };
    Playlist->OnDragDrop = [this](QObject* source, const QMimeData* data, int y) {
        // Drags from inside the program pass no file list. Their entries come from the source
        // control instead.
        PlaylistDragDrop(source, y, source ? QStringList() : LocalFiles(data));
        // A drag from outside has no source to end it.
        if (!source) ListEndDrag(nullptr);
    };
    Playlist->OnDragLeave = [this] {
        // Zeroing the marker makes the next PlaylistDragOver redraw the line even over the same
        // row.
        Core().DropMarkerRow = 0;
        Playlist->ClearDropLine();
    };
}

void PlaylistPanel::PopupAt(const QPoint& pos) {
    PlaylistMenu->popup(Playlist->mapToGlobal(pos));
}

void PlaylistPanel::SetColumnTitles(const QString& artist, const QString& title, const QString& segue) {
    artistCaption_ = artist;
    titleCaption_ = title;
    Playlist->SetCells(kColArtist, 0, Std(artist));
    Playlist->SetCells(kColTitle, 0, Std(title));
    Playlist->SetCells(kColSegue, 0, Std(segue));
}

void PlaylistPanel::SetSegueShown(bool on) {
    Playlist->SetColWidths(kColSegue, on ? kSegueShownWidth : -1);
}

// --- Adding -------------------------------------------------------------------------------------

void PlaylistPanel::AddToPlaylistClick(QObject* sender) {
    PlaylistCore& core = Core();
    // With the file list shown, its selection is added. Only a sender named "FileList" inserts at
    // the drag row; every other sender appends.
    if (host_.FileListVisible()) {
        std::vector<std::string> files;
        // A name that is not UTF-8 comes in its file:// form.
        for (const QString& f : host_.SelectedFiles()) files.push_back(PathFromStoredForm(Std(f)));
        const bool drop = IsNamed(sender, "FileList");
        core.AddFiles(files, drop ? Placement::InsertFiles : Placement::Append);
        return;
    }
    SortGridCore* library = host_.LibraryGrid();
    if (!library) return;
    const std::vector<LibraryTrack> tracks =
        LibraryTracksOf(*library, Std(artistCaption_), Std(titleCaption_));
    // A drop from a grid other than the playlist (the library) inserts. nullptr or the playlist
    // itself appends.
    const bool drop = qobject_cast<TSortGrid*>(sender) != nullptr && sender != Playlist;
    const std::vector<std::string> missing =
        core.AddLibraryTracks(tracks, drop ? Placement::InsertLibrary : Placement::Append);
    // Each path the core could not find is reported in its own warning.
    for (const std::string& path : missing) {
        QString name = Q(path);
        host_.FileDoesntExists(name);
    }
    // The library's marks are cleared after adding, so the next add starts from its current row.
    if (library->GetSelectRowCount() > 0) library->DeSelectAll();
}

bool PlaylistPanel::AddFileToPlaylist(const QString& file, int row) {
    const bool ok = Core().AddFileToPlaylist(Std(file), row);
    // The total is refreshed only when the file was taken.
    if (ok) TotalPlaylist();
    return ok;
}

void PlaylistPanel::FilesDropped(const QStringList& files, int d) {
    std::vector<std::string> paths;
    for (const QString& f : files) paths.push_back(Std(f));
    // A drop on the header or outside the rows (d of 0 or less) appends. Otherwise the drop row
    // goes into DragRow for InsertFiles.
    if (d <= 0) {
        Core().AddFiles(paths, Placement::Append);
    } else {
        Core().DragRow = d;
        Core().AddFiles(paths, Placement::InsertFiles);
    }
}

// --- Opening an entry ---------------------------------------------------------------------------

void PlaylistPanel::PlaylistDblClick(QObject* sender) {
    // With automix on, manual loading is refused while either deck is in any state but stopped
    // (0).
    if (host_.AutomixOn() && (host_.DeckState(1) != 0 || host_.DeckState(2) != 0)) {
        Dialogs::Warning(this, PlayMixErr);
        return;
    }
    const int r = Playlist->Row();
    // Only a data row holding a file can be opened.
    if (r >= 1 && r < Playlist->RowCount() && !Playlist->CellView(kColFile, r).empty()) {
        const std::string mark = Core().Mark(r);
        // A row whose mark names a deck is already loaded; its mark replaces %P in the message.
        if (IsDeckMark(mark)) {
            QString text = TrackLoadedErr;
            text.replace(QStringLiteral("%P"), Q(mark));
            Dialogs::Warning(this, text);
        } else if (host_.DeckState(1) == 0 && !IsNamed(sender, "Play2")) {
            host_.OpenInDeck(1, r);
        } else if (host_.DeckState(2) != 0) {
            Dialogs::Warning(this, LoadTrackErr);
        } else {
            host_.OpenInDeck(2, r);
        }
    }
    // Reached on every path except the automix refusal.
    if (Playlist->GetSelectRowCount() > 0) Playlist->DeSelectAll();
}

// --- Mouse, drag and drop -----------------------------------------------------------------------

void PlaylistPanel::PlaylistMouseDown(int row, Qt::MouseButton, Qt::KeyboardModifiers) {
    // The pressed row becomes the source row that PlaylistDragDrop moves when an own drag is
    // dropped.
    Core().DragRow = row;
}

void PlaylistPanel::PlaylistMouseUp() {
    // After a release, which also ends a header resize, artist and title widths are clamped to the
    // allowed range. A width is set again only when the clamp changed it.
    for (int c : {kColArtist, kColTitle}) {
        int w = Playlist->ColWidths(c);
        if (w > kMaxTextColumnWidth) w = kMaxTextColumnWidth;
        if (w < kMinTextColumnWidth) w = kMinTextColumnWidth;
        if (w != Playlist->ColWidths(c)) Playlist->SetColWidths(c, w);
    }
}

bool PlaylistPanel::PlaylistDragOver(QObject* source, int y, bool files) {
    PlaylistCore& core = Core();
    const bool self = source == Playlist;
    // Sources taken: any TSortGrid (the playlist itself and the library), the file list, the tree,
    // and drags from outside that carry local files.
    const bool accepted = qobject_cast<TSortGrid*>(source) != nullptr || IsNamed(source, "FileList") ||
                          IsNamed(source, "BrowseTree") || (!source && files);
    if (!accepted) return false;

    // x = 20 probes a point in the first columns. A negative row means y lies below the last row.
    int candidate = Playlist->MouseCoord(QPoint(20, y)).y();
    // Autoscroll at the header and at the partly shown row below the last full one.
    const int top = Playlist->TopRow(), visible = Playlist->VisibleRowCount();
    // Example: with TopRow 1 and 10 visible rows, hovering row 11 while more rows follow scrolls
    // to TopRow 2. Hovering the header scrolls up while TopRow is above 1; at TopRow 1 it counts
    // as row 1.
    if (candidate == 0 && top > 1) {
        Playlist->SetTopRow(top - 1);
    } else if (candidate >= 1 && candidate == top + visible && top + visible < Playlist->RowCount()) {
        Playlist->SetTopRow(top + 1);
    } else if (candidate == 0) {
        candidate = 1;
    }
    if (!self) {
        if (candidate < 0) {
            // Below the last row: the line shows under it and a drop appends.
            if (!core.PastEndDrag) savedDragRow_ = core.DragRow;
            candidate = Playlist->RowCount() - 1;
            // DragRow is set one above the last row, so the line is drawn under the last row.
            core.DragRow = candidate - 1;
            core.PastEndDrag = true;
        } else if (core.PastEndDrag) {
            core.PastEndDrag = false;
            core.DropMarkerRow = 0;
            // Back over a row: the source's DragRow returns, and the marker is zeroed so the line
            // is redrawn.
            core.DragRow = savedDragRow_;
        }
    }
    // Same row as last time: the line already shown stays.
    if (candidate == core.DropMarkerRow) return true;
    Playlist->ClearDropLine();
    // No line is drawn over the header or over the dragged row itself.
    if (candidate <= 0 || candidate == core.DragRow) {
        core.DropMarkerRow = 0;
        return true;
    }
    core.DropMarkerRow = candidate;
    const QRect cell = Playlist->CellRect(kColArtist, candidate);
    // A row scrolled out of view keeps its marker but gets no line.
    if (cell.isEmpty()) return true;
    const int x1 = cell.left();
    const int x2 = x1 + Playlist->ColWidths(kColArtist) + Playlist->ColWidths(kColTitle);
    // The line goes under the target when it lies below DragRow and above it otherwise. Example:
    // dragging row 3 over row 5 draws the line under row 5; over row 2, above row 2.
    const int lineY = candidate > core.DragRow ? cell.bottom() - 1 : cell.top() - 1;
    Playlist->SetDropLine(lineY, x1, x2);
    return true;
}

void PlaylistPanel::PlaylistDragDrop(QObject* source, int y, const QStringList& droppedFiles) {
    PlaylistCore& core = Core();
    const int d = Playlist->MouseCoord(QPoint(20, y)).y();
    // A drop from the tree first selects all files in the list, so the whole folder is added.
    if (IsNamed(source, "DBGrid") || IsNamed(source, "FileList") || IsNamed(source, "BrowseTree")) {
        if (IsNamed(source, "BrowseTree")) host_.SelectAllFiles();
        if (d <= 0) {
            // Over the header or below the rows the entries are appended, since nullptr counts as
            // no drop.
            AddToPlaylistClick(nullptr);
        } else {
            core.DragRow = d;
            AddToPlaylistClick(source);
        }
    } else if (source == Playlist && d > 0) {
        // An own row moves from the pressed row to the drop row. A drop outside the rows does
        // nothing.
        core.MoveEntry(core.DragRow, d);
    } else if (!source && !droppedFiles.isEmpty()) {
        FilesDropped(droppedFiles, d);
    }
    // Cleared here too, because a drag from outside never reaches TPlaylistGrid::OnEndDrag.
    core.PastEndDrag = false;
}

void PlaylistPanel::ListEndDrag(QObject* source) {
    // A source grid's marked rows are cleared once they have been dragged.
    if (auto* grid = qobject_cast<TSortGrid*>(source); grid && grid->GetSelectRowCount() > 0)
        grid->DeSelectAll();
    Core().PastEndDrag = false;
    // The line goes, and a next drag draws it again even over the same row.
    Core().DropMarkerRow = 0;
    Playlist->ClearDropLine();
    Playlist->viewport()->update();
}

// --- Removing and marks -------------------------------------------------------------------------

void PlaylistPanel::DeleteRow() {
    Core().DeleteRows(Playlist->Row());
}

void PlaylistPanel::RemoveMark(QObject* sender) {
    // Any sender not named "ClearV", nullptr included, clears the X marks.
    ClearMark(IsNamed(sender, "ClearV") ? QString(Q(kMarkPlayed)) : QString(Q(kMarkDontPlay)));
}

void PlaylistPanel::ClearMark(const QString& mark) {
    Core().ClearMark(Std(mark));
}

void PlaylistPanel::PlaylistMenuPopup() {
    // Enables items by the current row's mark: Remove X only on an X mark, and Don't play and the
    // open items only on an unmarked row.
    const std::string mark = Core().Mark(Playlist->Row());
    RemoveX->setEnabled(mark == kMarkDontPlay);
    const bool unmarked = mark.empty();
    DontPlay->setEnabled(unmarked);
    OpenPlayer->setEnabled(unmarked);
    OpenLeftPlayer->setEnabled(unmarked);
    OpenRightPlayer->setEnabled(unmarked);
}

void PlaylistPanel::RemoveXClick() {
    const int r = Playlist->Row();
    // Only an X mark is removed; deck and played marks stay.
    if (Core().Mark(r) == kMarkDontPlay) Core().SetMark(r, kMarkNone);
}

void PlaylistPanel::DontPlayClick() {
    const int r = Playlist->Row();
    // Only an unmarked row that holds a file can get the X mark.
    if (Core().Mark(r).empty() && !Playlist->CellView(kColFile, r).empty()) Core().SetMark(r, kMarkDontPlay);
}

void PlaylistPanel::ClearListClick() {
    Core().ClearList();
}

// --- Files --------------------------------------------------------------------------------------

void PlaylistPanel::OpenListClick() {
    const QString file = Dialogs::OpenFile(this, QStringLiteral("Open playlist"), listsDir_, ListFilter());
    // An empty name means the dialog was cancelled.
    if (!file.isEmpty()) LoadPlaylist(file);
}

void PlaylistPanel::SaveListClick() {
    QString filter;
    const QString chosen = Dialogs::SaveFile(this, QStringLiteral("Save playlist"), listsDir_,
                                             QString::fromLatin1(kProposedName), ListFilter(), &filter);
    if (chosen.isEmpty()) return;
    // The third filter entry writes M3U. When the dialog does not say which entry was chosen,
    // a typed ".m3u" or ".m3u8" decides.
    bool asM3u;
    // A reported filter decides by whether it equals the M3U entry of ListFilter. With no filter
    // reported, the typed extension decides.
    if (!filter.isEmpty()) {
        asM3u = filter == ListFilter().split(QStringLiteral(";;")).value(2);
    } else {
        const std::string ext = LowerExtension(Std(chosen));
        asM3u = ext == ".m3u" || ext == ".m3u8";
    }
    // PlaylistSaveName gets the chosen name together with the format decision.
    SavePlaylist(Q(PlaylistSaveName(Std(chosen), asM3u)));
}

bool PlaylistPanel::LoadPlaylist(const QString& file) {
    return Core().LoadPlaylist(Std(file));
}

bool PlaylistPanel::SavePlaylist(const QString& file) {
    std::string error;
    if (Core().SavePlaylist(Std(file), &error)) return true;
    // The file name fills %1 and the core's error text fills %2. With ReportSaveFailure false the
    // failure is only returned.
    if (ReportSaveFailure) Dialogs::Warning(this, SaveListErr.arg(file, Q(error)));
    return false;
}

// --- Texts and shuffle --------------------------------------------------------------------------

void PlaylistPanel::TotalPlaylist() {
    // The text is also kept in totalText_ for TotalText.
    totalText_ = TotalPlay + QStringLiteral(": ") + Q(zv::FormatHourMinSec(Core().TotalTime));
    host_.ShowTotal(totalText_);
}

void PlaylistPanel::TrackInfoClick() {
    const int r = Playlist->Row();
    // The text is built from the current row's duration and gain cells.
    Dialogs::Information(
        this, Q(TrackInfoText(Playlist->CellView(kColDuration, r), Playlist->CellView(kColGain, r))));
}

void PlaylistPanel::ShuffleClick() {
    // Flips the switch and hands the core the new state.
    Shuffle->setChecked(!Shuffle->isChecked());
    Core().ShuffleClick(Shuffle->isChecked());
}

void PlaylistPanel::FindInDbaseClick() {
    host_.FindInDatabase(Q(Playlist->CellView(kColFile, Playlist->Row())));
}

}  // namespace zv
