/*
 * Builds the deck panel and both players, creates the DeckPair that holds the deck logic, and
 * connects every control's callback to a handler here. Each handler turns its sender into a deck
 * number with DeckOf or a paired tag with PairTag, and forwards to DeckPair or to one deck's
 * DeckCore. BuildDecks must run before any handler or Decks call, since they all dereference
 * decks_.
 */
#include "decks/ui/deckhandlers.h"

#include "grid/ui/sortgrid.h"

namespace zv {

DeckHandlers::~DeckHandlers() = default;

int DeckHandlers::DeckOf(QObject* sender) {
    // Deck tags are 1 and 2, paired buttons 0/1 (left) and 2/3 (right): 2 and above is the right deck.
    if (auto* b = qobject_cast<TQVButton*>(sender)) return b->Tag() >= 2 ? 2 : 1;
    if (auto* s = qobject_cast<TQVSlider*>(sender)) return s->Tag() >= 2 ? 2 : 1;
    // Otherwise the name decides: Player2, named in BuildDecks, ends in 2 and is deck 2; a null
    // sender or any other name is deck 1.
    return sender && sender->objectName().endsWith(QLatin1Char('2')) ? 2 : 1;
}

namespace {
// The paired tag (0..3) of a deck's back or forward button from its name.
int PairTag(QObject* sender) {
    // Anything but a button gives 0, the left deck's back tag.
    if (auto* b = qobject_cast<TQVButton*>(sender)) return b->Tag();
    return 0;
}
}  // namespace

void DeckHandlers::BuildDecks(QWidget* parent, DeckHost& host, const DeckSettings& settings,
                              playlist::PlaylistCore& playlist, TickSource& ticks,
                              const TQVCXAudio::EngineFactory& engines) {
    ThePlayers = new DeckPanel(parent);
    // Both players are children of the panel and get names ending in their deck number, which
    // DeckOf falls back on.
    Player1 = new TQVCXAudio(ThePlayers, engines);
    Player1->setObjectName(QStringLiteral("Player1"));
    Player2 = new TQVCXAudio(ThePlayers, engines);
    Player2->setObjectName(QStringLiteral("Player2"));
    // DeckPair takes the players by reference, so they come first. Wire needs decks_, and it runs
    // before ApplySettings and SetCueRowShown so the view hooks are already in place when those
    // run.
    decks_ = std::make_unique<DeckPair>(*Player1, *Player2, playlist, host, settings, ticks);
    Wire(1);
    Wire(2);
    decks_->ApplySettings();
    decks_->SetCueRowShown(settings.CueVisible());
}

void DeckHandlers::Wire(int deck) {
    DeckControls& c = ThePlayers->Deck(deck);
    DeckPanel* panel = ThePlayers;
    // Each view change of a deck's core redraws that deck's controls; the Draw after it shows the
    // current view at once.
    decks_->Core(deck).OnViewChanged = [panel, deck](const DeckView& v) { panel->Draw(deck, v); };
    panel->Draw(deck, decks_->Core(deck).View());
    c.Play->OnClick = [this](QWidget* s) { PlayClick(s); };
    c.Stop->OnClick = [this](QWidget* s) { StopClick(s); };
    c.TrackBack->OnClick = [this](QWidget* s) { GoTrack(s); };
    c.TrackForw->OnClick = [this](QWidget* s) { GoTrack(s); };
    // Both time readouts share one handler that passes the deck's player, which DeckOf maps back
    // to the deck by its name.
    c.Timem->OnClick = [this, deck](QWidget*) { TimeClick(deck == 1 ? Player1 : Player2); };
    c.Times->OnClick = c.Timem->OnClick;
    c.Slider->OnChange = [this, deck](QWidget* s) {
        // While the thumb moves, the core only records whether it is being dragged; seeking waits
        // for OnChanged.
        decks_->Core(deck).SetSliderDragging(static_cast<TQVSlider*>(s)->Dragging());
    };
    c.Slider->OnChanged = [this, deck](QWidget* s) {
        // The release clears dragging before the seek, so the core follows position reports again.
        decks_->Core(deck).SetSliderDragging(false);
        SliderChanged(s);
    };
    c.SetCue->OnMouseDown = [this](QWidget* s, QMouseEvent*) { SetCue(s); };
    c.ToCue->OnMouseDown = [this](QWidget* s, QMouseEvent*) { ToCue(s); };
    c.SearchBack->OnMousePress = [this](QWidget* s) { SearchPress(s); };
    c.SearchForw->OnMousePress = c.SearchBack->OnMousePress;
    c.Pitch->OnChange = [this](QWidget* s) { PitchChange(s); };
    c.Pitch->OnDblClick = [this](QWidget* s) { PitchDblClick(s); };
    c.PitchUp->OnMousePress = [this](QWidget* s) { PitchPress(s); };
    c.PitchDown->OnMousePress = c.PitchUp->OnMousePress;
    c.PitchUp->OnMouseUp = [this](QWidget*, QMouseEvent*) { PitchMouseUp(); };
    c.PitchDown->OnMouseUp = c.PitchUp->OnMouseUp;
    c.Volume->OnChange = [this](QWidget* s) { VolumeChange(s); };
    c.Volume->OnDblClick = [this](QWidget* s) { VolumeDblClick(s); };
    // These hooks are panel-wide; the second Wire call sets the same ones again.
    panel->OnDragOver = [this](QObject* source) { return PlayerDragOver(source); };
    panel->OnDragDrop = [this](int d, QObject* source) { PlayerDragDrop(d, source); };
}

void DeckHandlers::PlayClick(QObject* sender) {
    decks_->PlayClick(DeckOf(sender));
}

void DeckHandlers::StopClick(QObject* sender) {
    decks_->StopClick(DeckOf(sender));
}

void DeckHandlers::GoTrack(QObject* sender) {
    // Paired tags tell direction and deck together: back 0 or 2, forward 1 or 3.
    decks_->GoTrack(PairTag(sender));
}

void DeckHandlers::TimeClick(QObject* sender) {
    decks_->Core(DeckOf(sender)).TimeClick();
}

void DeckHandlers::SliderChanged(QObject* sender) {
    auto* slider = qobject_cast<TQVSlider*>(sender);
    if (!slider) return;
    decks_->Core(DeckOf(sender)).SliderChanged(slider->Value());
}

void DeckHandlers::SetCue(QObject* sender) {
    decks_->SetCue(DeckOf(sender));
}

void DeckHandlers::ToCue(QObject* sender) {
    decks_->ToCue(DeckOf(sender));
}

void DeckHandlers::SearchPress(QObject* sender) {
    decks_->SearchPress(PairTag(sender));
}

void DeckHandlers::PitchChange(QObject* sender) {
    if (auto* slider = qobject_cast<TQVSlider*>(sender)) PitchChanged(sender, slider->Value());
}

void DeckHandlers::PitchChanged(QObject* sender, int value) {
    DeckCore& core = decks_->Core(DeckOf(sender));
    // A slider sender sets the pitch directly; any other sender goes through the core's
    // PitchChanged.
    if (qobject_cast<TQVSlider*>(sender))
        core.SetPitch(value);
    else
        core.PitchChanged(value);
}

void DeckHandlers::PitchDblClick(QObject* sender) {
    // 1000 is the middle of the pitch slider's 800..1200 starting range.
    decks_->Core(DeckOf(sender)).SetPitch(1000);
}

void DeckHandlers::PitchPress(QObject* sender) {
    decks_->PitchPress(PairTag(sender));
}

void DeckHandlers::PitchMouseUp() {
    decks_->PitchMouseUp();
}

void DeckHandlers::VolumeChange(QObject* sender) {
    if (auto* slider = qobject_cast<TQVSlider*>(sender))
        decks_->VolumeChange(DeckOf(sender), slider->Value());
}

void DeckHandlers::VolumeDblClick(QObject* sender) {
    // 76 is the volume slider's starting value.
    decks_->VolumeChange(DeckOf(sender), 76);
}

bool DeckHandlers::PlayerDragOver(QObject* source) {
    // A playlist or library row, or a file of the library view's file list.
    return qobject_cast<TSortGrid*>(source) != nullptr ||
           (source && source->objectName() == QLatin1String("FileList"));
}

void DeckHandlers::PlayerDragDrop(int deck, QObject* source) {
    // Passing PlayerDragOver also means source is not null.
    if (!PlayerDragOver(source)) return;
    // Library sources, the grid named DBGrid and the file list, add their tracks to the playlist
    // first; any other sort grid only opens its selected entry.
    if (source->objectName() == QLatin1String("DBGrid") || source->objectName() == QLatin1String("FileList"))
        decks_->Host().AddLibraryToPlaylist();
    decks_->Host().OpenSelectedEntry(deck);
}

void DeckHandlers::EnableCtrls(bool enable) {
    decks_->EnableCtrls(enable);
}

int DeckHandlers::PlayTrack(QObject* sender, const QString& deckName, int start) {
    // A null sender passes an empty name.
    const std::string name = sender ? sender->objectName().toStdString() : std::string();
    return decks_->PlayTrack(name, deckName.toStdString(), start);
}

void DeckHandlers::PlayerNotifyPlayerState(TQVCXAudio* sender, int State) {
    decks_->PlayerNotifyPlayerState(DeckOf(sender), State);
}

void DeckHandlers::PlayerNotifyInputTimecode(TQVCXAudio* sender, int Hours, int Minutes, int Seconds,
                                             int Fractions) {
    decks_->PlayerNotifyInputTimecode(DeckOf(sender), Hours, Minutes, Seconds, Fractions);
}

void DeckHandlers::PlayerNotifyInputPosition(TQVCXAudio* sender, int Offset, int Range) {
    decks_->PlayerNotifyInputPosition(DeckOf(sender), Offset, Range);
}

void DeckHandlers::PauseTimerTiming() {
    decks_->PauseTimerTiming();
}

}  // namespace zv
