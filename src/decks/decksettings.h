// DeckSettings: the settings the decks read, one small interface over the settings model. The
// defaults here are the settings file's defaults, so a fresh installation behaves as documented.
// UI thread only.
#pragma once

namespace zv {

class DeckSettings {
  public:
    virtual ~DeckSettings() = default;
    // "Show Milliseconds": the hundredths display is lit.
    virtual bool Milliseconds() const { return true; }
    // "Use \"V\" mark for played tracks".
    virtual bool UseXMark() const { return false; }
    // "Count times played": a finished track raises its library row's count.
    virtual bool CountPlTimes() const { return true; }
    // Half the pitch slider's range around 1000: 50, 100, 200 or 400 (5 % .. 40 %).
    virtual int PitchRange() const { return 200; }
    // The output channel chosen for deck 1 or 2: 0 left, 1 stereo, 2 right.
    virtual int Channel(int /*deck*/) const { return 1; }
    // "Gain is changeable": the decks' volume controls are shown.
    virtual bool GainChangeable() const { return true; }
    // "Show intro && outro": the intro countdown and outro labels are shown.
    virtual bool ShowInOutro() const { return true; }
    // "Cue visible at startup": the decks' cue row is shown when the window opens.
    virtual bool CueVisible() const { return true; }
};

}  // namespace zv
