#include "app/orderedclose.h"

#include "app/mainform.h"
#include "app/mainkeyboard.h"
#include "app/windowgeometry.h"
#include "dialogs/dialogservice.h"

namespace zv {

bool OrderedClose::Run(TForm1& form, bool mayRefuse) {
    if (form.shutDown_) return true;
    const bool safeClose = form.settings_.Values().Algemeen.SafeClose == 1;
    if (mayRefuse && safeClose && (form.DeckState(1) != 0 || form.DeckState(2) != 0)) {
        Dialogs::Warning(&form, form.CantClose);
        return false;
    }
    form.shutDown_ = true;
    form.Keyboard->Control().RemHotKeys();

    form.Mix->OnAutomixChanged = nullptr;
    form.Mix->Mix().SetOn(false);
    form.OnAirLog->Closing();  // what is on air goes into the as-run log as stopped
    for (TQVCXAudio* player : {form.Player1, form.Player2, form.DataPlayer}) player->Stop();
    // Only what was loaded is saved: a close that comes before the start has read the playlist
    // leaves its file as it was.
    if (form.playlistLoaded_) {
        // When the system closes us no window may wait for an answer: a failed save is not shown.
        form.PlaylistView->ReportSaveFailure = mayRefuse;
        form.PlaylistView->SavePlaylist(form.AppDir + QStringLiteral("zelvaron.npl"));
    }
    form.LibraryPanel->SaveColWidthsIfChanged();

    StoreWindowState(form);
    QString error;
    if (!form.settings_.Save(&error) && mayRefuse)
        Dialogs::Warning(&form, QStringLiteral("The settings could not be written: %1").arg(error));
    return true;
}

void OrderedClose::StoreWindowState(TForm1& form) {
    // The window's size and position (never negative), the panel widths, the automix seconds
    // and the shuffle counter.
    const QRect frame = form.frameGeometry();
    Settings& stored = form.settings_.Values();
    stored.Window.Width = form.width();
    stored.Window.Height = form.height();
    stored.Window.Left = StoredCoordinate(frame.x());
    stored.Window.Top = StoredCoordinate(frame.y());
    if (form.Activated) {  // before that the panels have not been laid out from the settings
        stored.Window.Playlist = form.PlaylistPanel->width();
        stored.Window.Tree = form.BrowseTree->width();
    }
    stored.Algemeen.AutomixSec = form.SecSwitch->currentIndex();
    form.RandNum = form.PlaylistView->Core().Shuffle.Count();
    stored.Algemeen.RandNum = form.RandNum;
}

}  // namespace zv
