/*
 * Builds the library pane: a splitter holding a stack (the sortable library grid or a folder's
 * file list) between search and filter bars, beside a folder tree. The tree's database entry shows
 * the grid; any other path shows and fills the file list. Searching, filtering, counting, removing
 * and column-width rules go through LibraryViewCore, created in SetLibrary, while playlist adds,
 * edits, drags and the count text go to the host. SetLibrary must come before LoadLibrary and the
 * search calls, which use core_ and library_ unchecked. One event filter handles grid dragging and
 * the Enter and ";" keys of several widgets.
 */
#include "library/ui/libraryview.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/dialogservice.h"
#include "library/id3v1genres.h"

namespace zv {

namespace {

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

LibraryView::LibraryView(LibraryViewHost& host, QWidget* parent,
                         std::vector<std::pair<std::string, std::string>> treeRoots)
    : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("LibraryView"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("LibrarySplitter"));
    Splitter->setChildrenCollapsible(false);
    outer->addWidget(Splitter);

    auto* side = new QWidget(Splitter);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    Pages = new QStackedWidget(side);
    DBGrid = new TSortGrid(Pages);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    FileList = new TFileList(Pages);
    Pages->addWidget(DBGrid);
    Pages->addWidget(FileList);
    BuildBars(side);
    // Index 1 places the pages between the search bar and the filter bar that BuildBars added, and
    // stretch 1 gives them the spare height.
    column->insertWidget(1, Pages, 1);

    BrowseTree = new TDirTreeView(Splitter, std::move(treeRoots));
    BrowseTree->setMinimumWidth(40);
    side->setMinimumWidth(120);
    Splitter->addWidget(side);
    Splitter->addWidget(BrowseTree);
    // Only the library side grows when the splitter widens.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    // The tree starts narrow: the library needs the room more.
    Splitter->setSizes({400, 90});
    BuildMenu();

    // The library grid.
    connect(DBGrid, &TSortGrid::cellDoubleClicked, this, [this] { host_.AddToPlaylist(nullptr); });
    connect(DBGrid, &TSortGrid::gridKeyPressed, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) host_.AddToPlaylist(nullptr);
    });
    // The list's Enter key adds to the playlist through eventFilter.
    FileList->installEventFilter(this);
    // Rows are added first and filled after (a scan, an editor): the count is taken once they are.
    connect(DBGrid, &TSortGrid::sizeChanged, this, [this] {
        // Bursts of sizeChanged are merged: the first posts one zero-delay recount and later ones
        // before it runs are ignored, so a scan adding 1,000 rows recounts once per event-loop
        // turn rather than 1,000 times.
        if (countPending_) return;
        countPending_ = true;
        QTimer::singleShot(0, this, [this] {
            countPending_ = false;
            DBGridSizeChanged();
        });
    });
    // Presses and moves on the viewport are watched to start a drag of library rows.
    DBGrid->viewport()->installEventFilter(this);
    WatchColumnWidths(DBGrid, false);
    DBGrid->OnGetCellFormat = [this](int col, int row, TGridDrawState, TFormatOptions& format) {
        // Row 0 is the title row and keeps its alignment; data cells of columns the core marks
        // right-aligned are right-justified.
        if (row > 0 && core_ && core_->RightAligned(col)) format.Alignment = TAlignment::taRightJustify;
    };

    // The file list and the tree.
    FileList->OnDoubleClick = [this] { host_.AddToPlaylist(nullptr); };
    FileList->OnDragStarting = [this] { host_.DragStarting(); };
    FileList->OnDragEnded = [this](QObject* source) { host_.DragEnded(source); };
    // Dragging from the tree reports to the host through the same hooks as the file list.
    BrowseTree->OnDragStarting = FileList->OnDragStarting;
    BrowseTree->OnDragEnded = FileList->OnDragEnded;
    connect(BrowseTree, &TDirTreeView::PathChange, this, &LibraryView::BrowseTreePathChange);
    for (QWidget* w : {static_cast<QWidget*>(DBGrid), static_cast<QWidget*>(FileList)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { FileDataMenu->popup(w->mapToGlobal(at)); });
    }
}

LibraryView::~LibraryView() = default;

void LibraryView::BuildBars(QWidget* side) {
    // Relies on side's layout being the QVBoxLayout the constructor made before calling BuildBars.
    auto* column = static_cast<QVBoxLayout*>(side->layout());
    auto* search = new QHBoxLayout;
    search->setContentsMargins(2, 1, 2, 1);
    SearchTxt = new QLabel(QStringLiteral("Search"), side);
    SearchTxt->setObjectName(QStringLiteral("SearchTxt"));
    SearchBox = new QLineEdit(side);
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    FindFirst = new QPushButton(QStringLiteral("First"), side);
    FindFirst->setObjectName(QStringLiteral("FindFirst"));
    FindNext = new QPushButton(QStringLiteral("Next"), side);
    FindNext->setObjectName(QStringLiteral("FindNext"));
    // Enabled only after a search that found something; editing the search text disables it again.
    FindNext->setEnabled(false);
    for (QPushButton* b : {FindFirst, FindNext}) {
        b->setAutoDefault(false);
        // Each button is kept about as wide as its text plus 24 pixels.
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
    }
    search->addWidget(SearchTxt);
    search->addWidget(SearchBox, 1);
    search->addWidget(FindFirst);
    search->addWidget(FindNext);
    column->addLayout(search);

    auto* filter = new QHBoxLayout;
    filter->setContentsMargins(2, 1, 2, 1);
    Filter = new QLabel(QStringLiteral("Filter"), side);
    Filter->setObjectName(QStringLiteral("Filter"));
    FilterCol = new QComboBox(side);
    FilterCol->setObjectName(QStringLiteral("FilterCol"));
    FilterCol->addItems({QStringLiteral("None"), QStringLiteral("Artist"), QStringLiteral("Title"),
                         QStringLiteral("Genre 1"), QStringLiteral("Genre 2")});
    FilterTxt = new QComboBox(side);
    FilterTxt->setObjectName(QStringLiteral("FilterTxt"));
    FilterTxt->setEditable(true);
    // Typed text filters but is never added to the genre list.
    FilterTxt->setInsertPolicy(QComboBox::NoInsert);
    QStringList genres;
    for (const std::string& g : Id3v1Genres()) genres << Q(g);
    genres.sort(Qt::CaseInsensitive);
    FilterTxt->addItems(genres);
    // No genre is preselected and the text starts empty.
    FilterTxt->setCurrentIndex(-1);
    FilterTxt->setEditText(QString());
    FilterIt = new QPushButton(QStringLiteral("Filter it"), side);
    FilterIt->setObjectName(QStringLiteral("FilterIt"));
    FilterIt->setEnabled(false);
    FilterIt->setAutoDefault(false);
    FilterIt->setMaximumWidth(FilterIt->fontMetrics().horizontalAdvance(FilterIt->text()) + 24);
    filter->addWidget(Filter);
    filter->addWidget(FilterCol);
    filter->addWidget(FilterTxt, 1);
    filter->addWidget(FilterIt);
    column->addLayout(filter);

    connect(SearchBox, &QLineEdit::textChanged, this, [this] { FindNext->setEnabled(false); });
    connect(SearchBox, &QLineEdit::returnPressed, this, &LibraryView::FindFirstClick);
    connect(FindFirst, &QPushButton::clicked, this, &LibraryView::FindFirstClick);
    connect(FindNext, &QPushButton::clicked, this, &LibraryView::FindNextClick);
    connect(FilterIt, &QPushButton::clicked, this, &LibraryView::FilterItClick);
    // Changing either the column or the text goes through FilterChange.
    connect(FilterCol, &QComboBox::currentIndexChanged, this, &LibraryView::FilterChange);
    connect(FilterTxt, &QComboBox::editTextChanged, this, &LibraryView::FilterChange);
    // Enter and ";" are never typed into these boxes.
    for (QWidget* w : {static_cast<QWidget*>(SearchBox), static_cast<QWidget*>(FilterCol),
                       static_cast<QWidget*>(FilterTxt), static_cast<QWidget*>(FilterTxt->lineEdit())})
        w->installEventFilter(this);
}

void LibraryView::BuildMenu() {
    FileDataMenu = new QMenu(this);
    FileDataMenu->setObjectName(QStringLiteral("FileDataMenu"));
    AddToPlaylist = new QAction(QStringLiteral("Add to playlist   (dubbleclick)"), this);
    AddToPlaylist->setObjectName(QStringLiteral("AddToPlaylist"));
    AddToPlaylist->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connect(AddToPlaylist, &QAction::triggered, this, [this] { host_.AddToPlaylist(nullptr); });
    playerSeparator_ = new QAction(this);
    playerSeparator_->setSeparator(true);
    managementSeparator_ = new QAction(this);
    managementSeparator_->setSeparator(true);
    EditTrack = new QAction(QStringLiteral("Edit info track(s)"), this);
    EditTrack->setObjectName(QStringLiteral("EditTrack"));
    EditTrack->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_3));
    connect(EditTrack, &QAction::triggered, this, [this] { host_.EditTrack(); });
    DeleteTrack = new QAction(QStringLiteral("Remove track(s)"), this);
    DeleteTrack->setObjectName(QStringLiteral("DeleteTrack"));
    DeleteTrack->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    connect(DeleteTrack, &QAction::triggered, this, &LibraryView::DeleteTrackClick);
    FileDataMenu->addAction(AddToPlaylist);
    FileDataMenu->addAction(playerSeparator_);
    FileDataMenu->addAction(managementSeparator_);
    // Enter is the grid's and the list's own key (below); the menu only shows it.
    AddToPlaylist->setShortcutContext(Qt::WidgetShortcut);
    // With WidgetShortcut on the grid and the list, Shift+3 and Shift+Delete act only while one of
    // them has focus.
    for (QAction* a : {EditTrack, DeleteTrack}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        DBGrid->addAction(a);
        FileList->addAction(a);
    }
    FileDataMenu->addAction(EditTrack);
    FileDataMenu->addAction(DeleteTrack);
}

void LibraryView::AddMenuEntry(QAction* entry, MenuGroup group) {
    // Playlist entries go before the first separator, Player entries between the two separators,
    // and Management entries at the end after Edit and Remove.
    switch (group) {
        case MenuGroup::Playlist:
            FileDataMenu->insertAction(playerSeparator_, entry);
            break;
        case MenuGroup::Player:
            FileDataMenu->insertAction(managementSeparator_, entry);
            break;
        case MenuGroup::Management:
            FileDataMenu->addAction(entry);
            break;
    }
    // An entry with a shortcut is bound to the grid and the list like the built-in entries; one
    // without lives only in the menu.
    if (!entry->shortcut().isEmpty()) {
        entry->setShortcutContext(Qt::WidgetShortcut);
        DBGrid->addAction(entry);
        FileList->addAction(entry);
    }
}

void LibraryView::SetTreeWidth(int width) {
    // Before layout the splitter may be 0 wide, so width + 400 is assumed. A requested width of
    // 300 on a 500-pixel splitter gives the tree min(300, 250) = 250 and the library 250.
    const int total = Splitter->width() > 0 ? Splitter->width() : width + 400;
    // The library keeps at least half of the room.
    const int tree = std::min(width, total / 2);
    Splitter->setSizes({total - tree, tree});
}

void LibraryView::WatchColumnWidths(TSortGrid* grid, bool isPlaylist) {
    connect(grid, &TSortGrid::columnWidthsChanged, this,
            [grid, isPlaylist] { LibraryViewCore::LimitColumnWidths(*grid, isPlaylist); });
}

// --- The library -------------------------------------------------------------------------------

void LibraryView::SetLibrary(LibraryDatabase& library) {
    library_ = &library;
    // Each call builds a new core for the given library, dropping the previous one.
    core_ = std::make_unique<LibraryViewCore>(library);
}

void LibraryView::LoadLibrary(const QString& appDir) {
    // Loaded, upgraded, created or rebuilt; whatever happened to an old file is told.
    const LibraryLoadResult result = library_->LoadDatabase(appDir.toStdString());
    core_->RememberStoredWidths();
    for (const QString& message : result.messages) {
        // The missing-data-folder message is shown as a warning, all others as information.
        if (message == QLatin1String(LibraryDatabase::kNoDataDirMessage))
            Dialogs::Warning(this, message);
        else
            Dialogs::Information(this, message);
    }
    // The write failure is reported only when nothing was saved and the old file was not left in
    // place.
    if (!result.saved && !result.oldFileLeftInPlace)
        Dialogs::Warning(this, CantWrite.arg(Q(library_->LastError())));
    DBGridSizeChanged();
}

bool LibraryView::LibraryIsEmpty() const {
    // Empty means the first cell of the first data row (row 1) has no text.
    return DBGrid->CellView(0, 1).empty();
}

bool LibraryView::SaveColWidthsIfChanged() {
    // An unchanged library is neither read again nor rewritten on closing.
    if (!core_ || !core_->WidthsChanged()) return true;
    // On a failed save the widths are not recorded, so a later call tries again.
    if (!DBGrid->SaveColWidthsToFile()) return false;
    // The saved widths become the new baseline for the next change check.
    core_->RememberStoredWidths();
    return true;
}

// --- Search and filter -------------------------------------------------------------------------

void LibraryView::FindFirstClick() {
    // Next is offered only when the first search reports a hit.
    FindNext->setEnabled(core_->FindFirst(SearchBox->text().toStdString()));
}

void LibraryView::FindNextClick() {
    FindNext->setEnabled(core_->FindNext());
}

void LibraryView::FindInDbaseClick(const QString& path) {
    // Unlike FindFirstClick, this leaves the Next button as it is.
    core_->FindFirst(path.toStdString());
}

void LibraryView::FilterItClick() {
    core_->FilterIt(FilterCol->currentText().toStdString(), FilterTxt->currentText().toStdString());
    // Filtering changes the visible rows, so the count is refreshed.
    DBGridSizeChanged();
}

void LibraryView::FilterChange() {
    // Unlike FilterItClick this also runs before a library is set; the button state depends only
    // on the column index and the text.
    if (core_) core_->FilterChange();
    FilterIt->setEnabled(
        LibraryViewCore::FilterEnabled(FilterCol->currentIndex(), FilterTxt->currentText().toStdString()));
    if (core_) DBGridSizeChanged();
}

void LibraryView::DBGridSizeChanged() {
    if (!core_) return;
    host_.ShowTrackCount(
        Q(core_->TrackCountText(FilterCol->currentIndex(), FilterTxt->currentText().toStdString())));
}

// --- Removing and missing files ----------------------------------------------------------------

void LibraryView::DeleteTrackClick() {
    // Only for the library, and only while the management entries are shown.
    if (Pages->currentWidget() != DBGrid || !DeleteTrack->isVisible() || !DeleteTrack->isEnabled()) return;
    const int removed = core_->RemoveTracks([this](const std::string& name) {
        // Only the first "%n" is replaced: a question "Remove %n?" for a.mp3 reads "Remove
        // a.mp3?".
        QString text = DeleteQuestion;
        const int at = text.indexOf(QStringLiteral("%n"));
        if (at >= 0) text.replace(at, 2, Q(name));
        switch (Dialogs::YesNoCancel(this, text, DeleteCaption)) {
            case DialogAnswer::Yes:
                return RemoveAnswer::Yes;
            case DialogAnswer::Cancel:
                return RemoveAnswer::Cancel;
            // Any answer other than Yes or Cancel counts as No.
            default:
                return RemoveAnswer::No;
        }
    });
    // The save failure is reported only when at least one track was actually removed.
    if (removed > 0 && !core_->LastSaveOk()) Dialogs::Warning(this, CantWrite.arg(Q(library_->LastError())));
    DBGridSizeChanged();
}

// --- The tree and the file list ----------------------------------------------------------------

void LibraryView::BrowseTreePathChange(const QString& path) {
    // The database entry shows the grid and enables removal, which DeleteTrackClick also checks.
    // The list is filled from the tree's own path, and an empty path switches pages without
    // refilling it.
    const bool library = path == QLatin1String(FolderTree::kDatabasePath);
    Pages->setCurrentWidget(library ? static_cast<QWidget*>(DBGrid) : static_cast<QWidget*>(FileList));
    DeleteTrack->setEnabled(library);
    if (!library && !path.isEmpty()) FileList->SetFolder(BrowseTree->Tree().Path());
}

// --- Dragging from the grid --------------------------------------------------------------------

void LibraryView::StartGridDrag() {
    host_.DragStarting();
    auto* drag = new QDrag(DBGrid);
    auto* mime = new QMimeData;
    // The payload is empty: only the format marks a drag of library rows.
    mime->setData(QStringLiteral("application/x-zelvaron-library-rows"), QByteArray());
    drag->setMimeData(mime);
    // exec blocks until the drop ends, so DragEnded follows the finished drag.
    drag->exec(Qt::CopyAction);
    host_.DragEnded(DBGrid);
}

bool LibraryView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A plain left press on a data row may become a drag; Shift and Ctrl select.
            auto* press = static_cast<QMouseEvent*>(event);
            const QPoint cell = DBGrid->MouseCoord(press->position().toPoint());
            // Only a plain left press on a data row arms a drag; Shift, Ctrl and the title row
            // keep normal grid behaviour.
            pressed_ = press->button() == Qt::LeftButton && cell.y() != 0 &&
                       !(press->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
            pressAt_ = press->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease ||
                   event->type() == QEvent::MouseButtonDblClick) {
            // A release or double click before the move threshold cancels the armed drag.
            pressed_ = false;
        } else if (event->type() == QEvent::MouseMove && pressed_) {
            auto* move = static_cast<QMouseEvent*>(event);
            // The threshold is a Manhattan distance of 5 pixels: a move of (3, 2) starts the drag,
            // (2, 2) does not. Returning true keeps the grid from also handling that move.
            if ((move->position().toPoint() - pressAt_).manhattanLength() >= 5) {
                pressed_ = false;
                StartGridDrag();
                return true;
            }
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == FileList) {
            // Only Enter is consumed here; every other key reaches the list as usual.
            if (enter) host_.AddToPlaylist(nullptr);
            return enter;
        }
        // Enter in the filter text runs the filter when it is enabled and is swallowed in any
        // case.
        if (enter && (watched == FilterTxt || watched == FilterTxt->lineEdit())) {
            if (FilterIt->isEnabled()) FilterItClick();
            return true;  // consumed either way
        }
        // ";" is dropped in the search box, the column box and the filter text.
        if (key->text() == QLatin1String(";")) return true;
        // Enter in the search box passes through so returnPressed can run the search; elsewhere,
        // as in the column box, it is swallowed.
        if (enter && watched != SearchBox) return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv
