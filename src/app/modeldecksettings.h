// The deck settings served by the settings model: each value is read live from the model, so
// the decks follow the options as soon as they are applied. UI thread only.
#pragma once

#include <algorithm>

#include "decks/decksettings.h"
#include "settings/settingsmodel.h"

namespace zv {

class ModelDeckSettings : public DeckSettings {
  public:
    explicit ModelDeckSettings(const SettingsModel& model) : model_(model) {}

    bool Milliseconds() const override { return Audio().Fractions != 0; }
    bool UseXMark() const override { return model_.Values().Algemeen.UseXMark != 0; }
    bool CountPlTimes() const override { return model_.Values().Database.CountPlTimes != 0; }
    // Range positions 0..3: 5, 10, 20 or 40 %.
    int PitchRange() const override {
        static constexpr int kRanges[] = {50, 100, 200, 400};
        return kRanges[std::clamp(Audio().Pitch, 0, 3)];
    }
    int Channel(int deck) const override { return deck == 2 ? Audio().Player2Stereo : Audio().Player1Stereo; }
    bool GainChangeable() const override { return Audio().Gain != 0; }
    bool ShowInOutro() const override { return Audio().InOutro != 0; }
    bool CueVisible() const override { return Audio().CueVisible != 0; }

  private:
    const AudioOutSettings& Audio() const { return model_.Values().AudioOut; }
    const SettingsModel& model_;
};

}  // namespace zv
