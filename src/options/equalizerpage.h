// The "Equalizer" page: ten band sliders and a switch per deck. Every change is handed to the
// deck's player at once. UI thread only.
#pragma once

#include <QLabel>
#include <functional>

#include "audio/xamessage.h"
#include "controls/qvled.h"
#include "controls/qvslider.h"
#include "options/optionspage.h"

namespace zv {

class EqualizerPage : public OptionsPage {
    Q_OBJECT
  public:
    explicit EqualizerPage(QWidget* parent = nullptr);

    void Reset(const Settings& settings) override;
    void Write(Settings& settings) const override;

    // The deck's equalizer as its controls show it (deck 1 left, 2 right).
    EqualizerSettings Current(int deck) const;

    // EqChange: `sender` is a band slider or a switch; its tag says the deck.
    void EqChange(QWidget* sender);
    // EqDblClick: the slider goes back to 0. EqClick: the switch toggles.
    void EqDblClick(QWidget* sender);
    void EqClick(QWidget* sender);

    // Where the levels go: the deck's player.
    std::function<void(int deck, const audio::XA_EqualizerInfo& levels)> OnLevels;

    TQVSlider* Eq[20];  // Eq1..Eq10 the left deck (tag 1), Eq11..Eq20 the right deck (tag 2)
    TQVLed* EqLeft;
    TQVLed* EqRight;
};

}  // namespace zv
