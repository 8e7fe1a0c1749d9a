// LibraryView: the right-hand side of the main window. The search bar above, the library grid
// (DBGrid) or the file list of a folder (FileList) in the middle, the filter bar below, the folder
// tree (BrowseTree) beside them, and the pop-up FileDataMenu that serves the grid and the list.
// The rules live in LibraryViewCore; this class builds the controls, ties their events to it and
// tells the main window through LibraryViewHost. UI thread only.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QWidget>
#include <memory>

#include "grid/ui/sortgrid.h"
#include "library/librarydatabase.h"
#include "library/libraryviewcore.h"
#include "library/ui/dirtreeview.h"
#include "library/ui/filelist.h"
#include "library/ui/libraryviewhost.h"

namespace zv {

class LibraryView : public QWidget {
    Q_OBJECT
  public:
    // Where an entry of FileDataMenu goes: after "Add to playlist", in the player group (the
    // pre-listen entries) or in the management group (shown in management mode only).
    enum class MenuGroup { Playlist, Player, Management };

    // `treeRoots` as TDirTreeView takes them (empty: the computer's folders).
    LibraryView(LibraryViewHost& host, QWidget* parent = nullptr,
                std::vector<std::pair<std::string, std::string>> treeRoots = {});
    ~LibraryView() override;

    // The library over DBGrid (owned by the main window, which outlives this view); set once,
    // right after construction.
    void SetLibrary(LibraryDatabase& library);
    // Loads (creates, upgrades or salvages) the library file of `appDir` and tells the operator
    // what happened to an old file.
    void LoadLibrary(const QString& appDir);
    bool LibraryIsEmpty() const;
    LibraryDatabase& Library() { return *library_; }
    LibraryViewCore& Core() { return *core_; }

    // Adds an entry to FileDataMenu (and its shortcut to the grid and the file list).
    void AddMenuEntry(QAction* entry, MenuGroup group);
    // The entries shown only in management mode (the separator before them included).
    std::vector<QAction*> ManagementEntries() const { return {managementSeparator_, EditTrack, DeleteTrack}; }
    // The folder tree's width (a stored setting); the library keeps the rest.
    void SetTreeWidth(int width);
    // The other grid whose column widths keep to the limits (the playlist: its mark column too).
    void WatchColumnWidths(TSortGrid* grid, bool isPlaylist);

    // Handlers (named after their controls).
    void FindFirstClick();
    void FindNextClick();
    void FindInDbaseClick(const QString& path);
    void FilterItClick();
    void FilterChange();
    void DeleteTrackClick();
    void BrowseTreePathChange(const QString& path);
    void DBGridSizeChanged();
    // Writes the library's column widths when the operator changed them (the close does).
    bool SaveColWidthsIfChanged();

    bool FileListVisible() const { return Pages->currentWidget() == FileList; }
    QStringList SelectedFiles() const { return FileList->SelectedFiles(); }

    // Controls
    QLabel* SearchTxt;
    QLineEdit* SearchBox;
    QPushButton* FindFirst;
    QPushButton* FindNext;
    QLabel* Filter;
    QComboBox* FilterCol;
    QComboBox* FilterTxt;
    QPushButton* FilterIt;
    QStackedWidget* Pages;
    TSortGrid* DBGrid;
    TFileList* FileList;
    TDirTreeView* BrowseTree;
    QSplitter* Splitter;
    QMenu* FileDataMenu;
    QAction* AddToPlaylist;
    QAction* EditTrack;
    QAction* DeleteTrack;

    // Texts the language may replace.
    QString DeleteQuestion = QStringLiteral("Delete %n from the database?");
    QString DeleteCaption = QStringLiteral("Delete?");
    QString CantWrite = QStringLiteral("The library could not be written: %1");

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildBars(QWidget* side);
    void BuildMenu();
    void StartGridDrag();

    LibraryViewHost& host_;
    LibraryDatabase* library_ = nullptr;
    std::unique_ptr<LibraryViewCore> core_;
    QAction* playerSeparator_ = nullptr;
    QAction* managementSeparator_ = nullptr;
    QPoint pressAt_;
    bool pressed_ = false;
    bool countPending_ = false;
};

}  // namespace zv
