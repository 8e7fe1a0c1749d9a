/*
 * MainKeyboard implements the KeyboardHost callbacks by reaching into the main form's widgets: the
 * deck controls, the playlist, the library grid, the mix and the jingle box. The constructor loads
 * the key map from the stored settings and hands the form to the key preview. Deck commands mostly
 * go to the form's click handlers with that deck's button. The slider pitch commands go straight
 * to the deck core instead. The header's member order matters: keys_ must come before control_,
 * which takes it, and control_ before preview_, which takes control_.
 */
#include "app/mainkeyboard.h"

#include <QComboBox>
#include <QLabel>

#include "app/mainform.h"
#include "controls/qvbutton.h"
#include "controls/qvslider.h"
#include "keyboard/ui/shortcutspage.h"

namespace zv {

namespace {

// The deck button a command is worked by; null for the pitch slider's commands.
TQVButton* ButtonOf(DeckControls& d, KeyCommand command) {
    switch (command) {
        case KeyCommand::Play:
            return d.Play;
        case KeyCommand::Stop:
            return d.Stop;
        case KeyCommand::SetCue:
            return d.SetCue;
        case KeyCommand::ToCue:
            return d.ToCue;
        case KeyCommand::CueForw:
            return d.SearchForw;
        case KeyCommand::CueBack:
            return d.SearchBack;
        case KeyCommand::PitchBUp:
            return d.PitchUp;
        case KeyCommand::PitchBDown:
            return d.PitchDown;
        case KeyCommand::TrackBack:
            return d.TrackBack;
        case KeyCommand::TrackForw:
            return d.TrackForw;
        // PitchUp, PitchDown and PitchZero land here, so ShowButtonDown lowers no button for them.
        default:
            return nullptr;
    }
}

// palette() gives a palette to read, so a copy is edited and set back; only the text colour role
// changes.
void Colour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

}  // namespace

MainKeyboard::MainKeyboard(TForm1& form) : form_(form), control_(*this, keys_), preview_(control_) {
    const Settings& stored = form.settings_.Values();
    // Each setting name is looked up by a linear search of kShortcutKeys, and the stored key at
    // the same index wins. For example, a name equal to kShortcutKeys[3] yields
    // stored.ShortCuts.Keys[3]; an unknown name keeps defaultKey.
    keys_.Load([&stored](const std::string& setting, int defaultKey) {
        for (int i = 0; i < kShortcutCount; ++i)
            if (setting == kShortcutKeys[i]) return stored.ShortCuts.Keys[i];
        return defaultKey;
    });
    // The main window's keys reach the handler from construction on; other windows join through
    // AddWindow.
    preview_.AddWindow(&form);
}

ShortcutsPage* MainKeyboard::MakeShortcutsPage() {
    return new ShortcutsPage(keys_);
}

void MainKeyboard::RenewHotKeys() {
    // Removing first releases the keys registered under the old map before the current map
    // registers its own.
    control_.RemHotKeys();
    control_.SetHotKeys();
}

bool MainKeyboard::DeckHasArtist(int deck) const {
    // A deck counts as loaded for the handler when its Artist label shows any text.
    return !form_.ThePlayers->Deck(deck).Artist->text().isEmpty();
}

void MainKeyboard::ShowSelectedDeck(int deck) {
    const QColor yellow(255, 255, 0);
    const QColor lime(0, 255, 0);
    // Both decks are repainted on every call: the chosen one yellow, the other lime; a deck number
    // other than 1 or 2 leaves both lime.
    for (int d : {1, 2}) {
        DeckControls& c = form_.ThePlayers->Deck(d);
        Colour(c.Artist, d == deck ? yellow : lime);
        Colour(c.Title, d == deck ? yellow : lime);
    }
}

void MainKeyboard::FocusDeckSlider(int deck) {
    form_.ThePlayers->Deck(deck).Slider->setFocus();
}

void MainKeyboard::FocusPlaylist() {
    form_.PlaylistView->Playlist->setFocus();
}

void MainKeyboard::FocusLibrary() {
    form_.DBGrid->setFocus();
}

void MainKeyboard::Break() {
    form_.Mix->BreakClick();
}

int MainKeyboard::JingleIndex() const {
    return form_.Jingles->JingleList->currentIndex();
}

int MainKeyboard::JingleCount() const {
    return form_.Jingles->JingleList->count();
}

void MainKeyboard::SetJingleIndex(int index) {
    form_.Jingles->JingleList->setCurrentIndex(index);
}

void MainKeyboard::PlayJingle() {
    form_.Jingles->PlayJingleClick();
}

void MainKeyboard::ShowButtonDown(int deck, KeyCommand command, bool down) {
    // Held keys show the button lowered and released keys raise it again; commands without a
    // button change nothing.
    if (TQVButton* b = ButtonOf(form_.ThePlayers->Deck(deck), command))
        b->SetBtnStyle(down ? bsLowered : bsRaised);
}

void MainKeyboard::RunDeckCommand(int deck, KeyCommand command) {
    // Both the controls and the core are fetched up front, although each case uses only one of
    // them.
    DeckControls& d = form_.ThePlayers->Deck(deck);
    DeckCore& core = form_.Decks().Core(deck);
    switch (command) {
        case KeyCommand::Play:
            return form_.PlayClick(d.Play);
        case KeyCommand::Stop:
            return form_.StopClick(d.Stop);
        case KeyCommand::SetCue:
            return form_.SetCue(d.SetCue);
        case KeyCommand::ToCue:
            return form_.ToCue(d.ToCue);
        case KeyCommand::CueForw:
            return form_.SearchPress(d.SearchForw);
        case KeyCommand::CueBack:
            return form_.SearchPress(d.SearchBack);
        // The pitch slider's own value moves; the core holds it within the range.
        case KeyCommand::PitchUp:
            // The step is one unit from the pitch the core's view reports at this moment.
            return core.SetPitch(core.View().pitch + 1);
        case KeyCommand::PitchDown:
            return core.SetPitch(core.View().pitch - 1);
        case KeyCommand::PitchZero:
            return core.SetPitch(1000);
        case KeyCommand::PitchBUp:
            return form_.PitchPress(d.PitchUp);
        case KeyCommand::PitchBDown:
            return form_.PitchPress(d.PitchDown);
        case KeyCommand::TrackBack:
            return form_.GoTrack(d.TrackBack);
        case KeyCommand::TrackForw:
            return form_.GoTrack(d.TrackForw);
    }
}

bool MainKeyboard::PitchBendActive(int deck) const {
    return form_.Decks().Core(deck).Bending();
}

void MainKeyboard::EndPitchBend(int deck) {
    // Both bend buttons are raised whichever one was held, then the core ends the bend as a mouse
    // release would.
    DeckControls& d = form_.ThePlayers->Deck(deck);
    d.PitchUp->SetBtnStyle(bsRaised);
    d.PitchDown->SetBtnStyle(bsRaised);
    form_.Decks().Core(deck).PitchMouseUp();
}

}  // namespace zv
