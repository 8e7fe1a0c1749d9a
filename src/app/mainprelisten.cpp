/*
 * MainPreListen builds the pre-listen panel in the status bar and a PreListen core over the form's
 * DataPlayer, with itself as the core's host. The panel's buttons and two shortcut actions lead to
 * PlayRecordClick and StopRecordClick. Slider drags and seeks go straight to the core, and the
 * core's OnViewChanged redraws the panel with its time text and position. The host overrides
 * answer the core's questions from the stored settings and the form's deck state. They also show
 * its messages through the dialog service.
 */
#include "app/mainprelisten.h"

#include <QAction>
#include <QStatusBar>

#include "app/mainform.h"
#include "decks/ui/prelistenpanel.h"
#include "dialogs/dialogservice.h"

namespace zv {

MainPreListen::MainPreListen(TForm1& form)
    : form_(form), panel_(new PreListenPanel), core_(std::make_unique<PreListen>(*form.DataPlayer, *this)) {
    // addPermanentWidget reparents the panel to the status bar, which then owns it.
    form.statusBar()->addPermanentWidget(panel_);
    PreListen* core = core_.get();
    PreListenPanel* panel = panel_;
    // These lambdas capture the raw core and panel pointers; only the button handlers capture
    // this.
    core->OnViewChanged = [core, panel] { panel->Draw(core->TimeText(), core->Position()); };
    panel->OnPlay = [this] { PlayRecordClick(); };
    panel->OnStop = [this] { StopRecordClick(); };
    panel->OnDragging = [core](bool dragging) { core->SetSliderDragging(dragging); };
    panel->OnSeek = [core](int value) { core->SliderChanged(value); };

    // Parented to the form, so the form owns both actions.
    form.PreListenTrack = new QAction(QStringLiteral("Pre-listen track"), &form);
    form.PreListenTrack->setObjectName(QStringLiteral("PreListenTrack"));
    form.PreListenTrack->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_P));
    form.PreListenStop = new QAction(QStringLiteral("Stop pre-listening"), &form);
    form.PreListenStop->setObjectName(QStringLiteral("PreListenStop"));
    form.PreListenStop->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_S));
    // The form is the context object, so these connections end with the form.
    QObject::connect(form.PreListenTrack, &QAction::triggered, &form, [this] { PlayRecordClick(); });
    QObject::connect(form.PreListenStop, &QAction::triggered, &form, [this] { StopRecordClick(); });
    // The library pop-up's player group; their keys work on the library grid and the file list.
    for (QAction* a : {form.PreListenTrack, form.PreListenStop})
        form.LibraryPanel->AddMenuEntry(a, LibraryView::MenuGroup::Player);
}

MainPreListen::~MainPreListen() = default;

std::string MainPreListen::ChosenFile() const {
    // With the file list shown, the first selected file is used, or an empty string when none is
    // selected.
    if (form_.FileListVisible()) {
        const QStringList files = form_.SelectedFiles();
        return files.isEmpty() ? std::string() : files.front().toStdString();
    }
    const int row = form_.DBGrid->Row();
    // Column 0 of the library grid's current row holds the file; row 0 or below gives an empty
    // string.
    return row > 0 ? form_.DBGrid->Cells(0, row) : std::string();
}

void MainPreListen::PlayRecordClick() {
    // The view is read before the core runs, so the deselect follows the view that was active at
    // the click.
    const bool library = !form_.FileListVisible();
    if (!core_->PlayRecordClick(ChosenFile())) return;
    // Only after the core reports a start from the library is the grid's multi-selection cleared.
    if (library && form_.DBGrid->GetSelectRowCount() > 0) form_.DBGrid->DeSelectAll();
}

void MainPreListen::StopRecordClick() {
    core_->StopRecordClick();
}

int MainPreListen::PreListenCardSetting() const {
    return form_.settings_.Values().AudioOut.DataPlayer;
}

int MainPreListen::PreListenChannel() const {
    return form_.settings_.Values().AudioOut.DataPlayerStereo;
}

int MainPreListen::DeckCard(int deck) const {
    const AudioOutSettings& a = form_.settings_.Values().AudioOut;
    // Deck 2 maps to Player2's card and any other number to Player1's.
    return deck == 2 ? a.Player2 : a.Player1;
}

bool MainPreListen::DeckPlaying(int deck) const {
    // Only deck state 1 counts as playing.
    return form_.DeckState(deck) == 1;
}

void MainPreListen::MissingFile(const std::string& file) {
    QString name = QString::fromStdString(file);
    form_.FileDoesntExists(name);
}

bool MainPreListen::Ask(const std::string& text) {
    // Returns true when the operator answers yes.
    return Dialogs::YesNo(&form_, QString::fromStdString(text));
}

void MainPreListen::Warn(const std::string& text) {
    Dialogs::Warning(&form_, QString::fromStdString(text));
}

}  // namespace zv
