// XFaderCore: the crossfader window without widgets. One fader (0..100, 50 at rest) sets both
// decks' output volumes from their own volume sliders: below 60 the right deck plays at v / 60 of
// its slider volume, above 40 the left deck at (100 - v) / 60 of its own, so each falls linearly
// to 0 at its far end. The automatic
// crossfade during automix moves it one step per time event. UI thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace zv {

class DeckPair;

class XFaderCore {
  public:
    explicit XFaderCore(DeckPair& decks);

    // The volume the far deck plays at: trunc(steps x (volume / 60)) with the factor held in
    // single precision, as the fader law has always computed it (30 steps at 76 gives 37).
    static int FarVolume(int steps, int volume);

    int Value() const { return value_; }
    // Moves the fader; a change applies the law to both decks (sender "FadeSlide").
    void SetValue(int value);
    bool Shown() const { return shown_; }
    // The law: `sender` "Volume1", "Player1" or "FadeSlide" sets the left deck's output volume,
    // "Volume2", "Player2" or "FadeSlide" the right deck's.
    void FadeSlideChange(const std::string& sender);

    // The window opens: the fader goes to the deck that plays alone (0 left, 100 right), else 50.
    void FormShow();
    // The window closes: each deck plays at its own slider volume again.
    void FormClose();
    void FadeSlideDblClick() { SetValue(50); }
    // The fader jumps fully to a deck (1 left: 0, 2 right: 100).
    void FaderToDeck(int deck) { SetValue(deck == 2 ? 100 : 0); }

    // "Crossfade automatic": enabled while automix is on.
    bool AutoCross() const { return autoCross_; }
    bool AutoCrossEnabled() const { return autoCrossEnabled_; }
    void AutoCrossClick();
    void SetAutoCross(bool enabled, bool on);

    // Told after every change the window shows (fader, shown, the automatic switch).
    std::function<void()> OnChanged;
    // Further listeners (the crossfader window): told after OnChanged. The id removes one.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id) { listeners_.erase(id); }

  private:
    void Changed();

    DeckPair& decks_;
    int value_ = 50;
    bool shown_ = false;
    bool autoCross_ = false;
    bool autoCrossEnabled_ = false;
    std::map<int, std::function<void()>> listeners_;
    int nextListener_ = 1;
};

}  // namespace zv
