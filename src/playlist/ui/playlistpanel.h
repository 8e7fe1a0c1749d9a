// PlaylistPanel: the playlist area of the main window - the grid "Playlist" (TPlaylistGrid), the
// bar with the buttons ClearV, ClearX, ClearList, OpenList, SaveList and Shuffle, the pop-up menu
// PlaylistMenu with its shortcuts, and the playlist's handlers under their usual names.
//
// Wiring it into the main window, in one place:
//   1. Implement PlaylistHost (playlisthost.h): status panel 0, deck states, automix, opening an
//      entry in a deck, the segue seconds box, the library grid and the file list, the missing
//      file warning, "Find in database", "Open in left/right player".
//   2. `auto* panel = new zv::PlaylistPanel(host, AppDir + "lists", parent);` and put it in the
//      playlist area. Further bar buttons (Break, Crossfader, Setup) go into panel->Bar.
//   3. Language: set the message fields below (TotalPlay, PlayMixErr, LoadTrackErr,
//      TrackLoadedErr) and call SetColumnTitles with the artist, title and automix captions.
//   4. Settings: panel->Core().Shuffle.SetCount(RandNum) at start; RandNum :=
//      panel->Core().Shuffle.Count() before writing the settings at close.
//   5. Start: LoadPlaylist(AppDir + "zelvaron.npl") or the command-line playlist; close and
//      SIGTERM: SavePlaylist(AppDir + "zelvaron.npl") (ReportSaveFailure false when no window
//      may be shown any more).
//   6. Drags that start elsewhere: the library grid (objectName "DBGrid", a TSortGrid), the file
//      list ("FileList") and the tree ("BrowseTree") start a QDrag with themselves as source;
//      before it they set Core().DragRow to the playlist's RowCount, and after QDrag::exec they
//      call ListEndDrag(source). Files dragged in from a file manager are added as files.
//   7. Automix on/off: SetSegueShown(on). The segue submenu goes into SegueItem->setMenu(...).
//   8. The decks call PlaylistDblClick(sender) for their Play buttons (sender named "Play2" for
//      the right one) and use Core() for LeftDeckRow/RightDeckRow, marks and the shuffle order.
// UI thread only.
#pragma once

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "playlist/playlistcore.h"
#include "playlist/ui/playlistgrid.h"
#include "playlist/ui/playlisthost.h"

namespace zv {

class PlaylistPanel : public QWidget {
    Q_OBJECT
  public:
    // `listsDir` is the folder the open and save dialogs start in (AppDir + "lists"). `probe`
    // tells about files added from disk; nullptr uses the analyser and the tag reader.
    PlaylistPanel(PlaylistHost& host, QString listsDir, QWidget* parent = nullptr,
                  std::unique_ptr<playlist::TrackProbe> probe = nullptr);
    ~PlaylistPanel() override;

    playlist::PlaylistCore& Core() { return *core_; }

    // --- Controls -----------------------------------------------------------------------------
    TPlaylistGrid* Playlist;
    QHBoxLayout* Bar;
    QPushButton* ClearV;
    QPushButton* ClearX;
    QPushButton* ClearList;
    QPushButton* OpenList;
    QPushButton* SaveList;
    QPushButton* Shuffle;  // a switch
    QMenu* PlaylistMenu;
    QAction* OpenPlayer;       // "Open in a player   (Dubbleclick)", Enter
    QAction* OpenLeftPlayer;   // tag 1
    QAction* OpenRightPlayer;  // tag 2
    QAction* SegueItem;        // "Segue...", its submenu set by the main window
    QAction* TrackInfo;        // Shift+I
    QAction* FindInDbase;      // Shift+F
    QAction* RemoveX;          // Shift+R
    QAction* DontPlay;         // Shift+X
    QAction* DeleteEntry;      // Delete

    // --- Texts (English defaults; the language file replaces them) ------------------------------
    QString TotalPlay = QStringLiteral("Total playingtime");
    QString PlayMixErr = QStringLiteral(
        "Automix is ON, so tracks are loaded automatically!\nJust drag the file to the wright position.");
    QString LoadTrackErr = QStringLiteral(
        "Track can't be loaded!\nPlayer(s) not on \"stop\".\n\nPut a player on \"stop\" to load a track "
        "there.");
    QString TrackLoadedErr = QStringLiteral("Track is already in player %P!");
    QString SaveListErr = QStringLiteral("Can't save the playlist \"%1\"!\n%2");
    // Header texts of columns 1, 2 and 8 (and the library's artist and title headers).
    void SetColumnTitles(const QString& artist, const QString& title, const QString& segue);
    // Column 8 is shown (30 pixels) while automix is on.
    void SetSegueShown(bool on);
    // Whether SavePlaylist shows a message when the file cannot be written.
    bool ReportSaveFailure = true;

    // The open and save dialogs' filter (all supported, .npl, M3U).
    static QString ListFilter();
    static constexpr const char* kProposedName = "Speellijst1.npl";

    // --- Handlers -----------------------------------------------------------------------------
    // Adds the file list's selected files (when it is shown) or the library's marked or current
    // rows. `sender` is the dragged control of a drop (insert at the drag row), else nullptr
    // (append).
    void AddToPlaylistClick(QObject* sender = nullptr);
    // Fills playlist row `row` from a file; false when the analyser refuses it.
    bool AddFileToPlaylist(const QString& file, int row);
    // Opens the current entry in a deck. `sender` is the control that asked (a deck's Play
    // button named "Play2" asks for the right deck).
    void PlaylistDblClick(QObject* sender = nullptr);
    void PlaylistMouseDown(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void PlaylistMouseUp();
    // Drag over at height y (viewport pixels); returns whether the drag is accepted.
    bool PlaylistDragOver(QObject* source, int y, bool files = false);
    void PlaylistDragDrop(QObject* source, int y, const QStringList& droppedFiles = {});
    void ListEndDrag(QObject* source);
    void DeleteEntryClick() { DeleteRow(); }
    void DeleteRow();
    void RemoveMark(QObject* sender);
    void ClearMark(const QString& mark);
    void PlaylistMenuPopup();
    void RemoveXClick();
    void DontPlayClick();
    void ClearListClick();
    void OpenListClick();
    void SaveListClick();
    bool LoadPlaylist(const QString& file);
    bool SavePlaylist(const QString& file);
    void TotalPlaylist();
    void TrackInfoClick();
    void ShuffleClick();
    void FindInDbaseClick();

    // The text TotalPlaylist last showed.
    const QString& TotalText() const { return totalText_; }

  private:
    void BuildControls();
    void ConnectGrid();
    void PopupAt(const QPoint& pos);
    void FilesDropped(const QStringList& files, int d);

    PlaylistHost& host_;
    QString listsDir_;
    std::unique_ptr<playlist::TrackProbe> probe_;
    std::unique_ptr<playlist::PlaylistCore> core_;
    QString totalText_;
    QString artistCaption_ = QStringLiteral("Artist");
    QString titleCaption_ = QStringLiteral("Title");
    int savedDragRow_ = 0;
};

}  // namespace zv
