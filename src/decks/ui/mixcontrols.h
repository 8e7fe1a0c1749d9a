// MixControls: the main window's mixing controls and handlers - the AutoMix indicator ("Segue"),
// the Break and Crossfader switches, the fade buttons of both decks with their menu - over the
// widget-free automix, crossfader and fade cores. The main window places the widgets, forwards
// its deck-host calls here and shows the crossfader window when asked. UI thread only.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "core/ticksource.h"
#include "decks/automix.h"
#include "decks/deckfades.h"
#include "decks/xfadercore.h"

class QAction;
class QMenu;
class QPushButton;
class QWidget;

namespace zv {

class TQVLed;

class DeckPair;

class MixControls : public QObject {
    Q_OBJECT
  public:
    MixControls(DeckPair& decks, TickSource& ticks, QWidget* parent);
    ~MixControls() override;

    AutoMix& Mix() { return *mix_; }
    XFaderCore& Fader() { return *fader_; }
    DeckFades& Fades() { return *fades_; }

    TQVLed* AutoMixLed;
    QPushButton* Break;
    QPushButton* Crossfader;
    QPushButton* Fade1;
    QPushButton* Fade2;
    QMenu* FadeMenu;

    void AutoMixClick();
    void BreakClick();
    // Shows the crossfader window, or closes it when the Crossfader button is lit.
    void CrossfaderClick();
    void FadeClick(int deck);
    void FadeMouseDown(int deck) { fades_->MenuTag = deck; }
    void FadeMenuPopup();
    void FadeSecClick(int seconds);

    // The crossfader window opens or closes (its own FormShow / FormClose).
    std::function<void(bool show)> ShowCrossfader;
    // Automix or Break switched (the window shows the segue column and enables SecSwitch).
    std::function<void()> OnAutomixChanged;

  private:
    void Refresh();

    std::unique_ptr<XFaderCore> fader_;
    std::unique_ptr<AutoMix> mix_;
    std::unique_ptr<DeckFades> fades_;
    QAction* fadeItems_[5];
};

}  // namespace zv
