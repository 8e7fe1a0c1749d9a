/*
 * Applies the crossfader law. SetValue clamps and stores the fader position. FadeSlideChange
 * derives each deck's output volume from its own slider volume and that position, but only while
 * the window is shown. FormShow and FormClose switch the law on and off. Each change ends in
 * Changed, which calls OnChanged and then every listener in id order.
 */
#include "decks/xfadercore.h"

#include "decks/deckpair.h"

namespace zv {

XFaderCore::XFaderCore(DeckPair& decks) : decks_(decks) {}

int XFaderCore::FarVolume(int steps, int volume) {
    const float factor = float(volume) / 60.0f;
    // The product is taken in double precision: 30 x 1.2666666f is 37.9999995, truncated to 37.
    return int(double(steps) * double(factor));
}

// Clamped to 0..100; an unchanged value neither sets volumes nor notifies anyone.
void XFaderCore::SetValue(int value) {
    if (value < 0) value = 0;
    if (value > 100) value = 100;
    if (value == value_) return;
    value_ = value;
    FadeSlideChange("FadeSlide");
    Changed();
}

// Example at fader 30 with slider volumes 60 and 80: 30 is not above 40, so the left deck keeps
// 60, and the right gets trunc(30 x 80/60) = 40.
void XFaderCore::FadeSlideChange(const std::string& sender) {
    int left = decks_.Core(1).View().volume;
    int right = decks_.Core(2).View().volume;
    if (shown_ && value_ < 60) right = FarVolume(value_, right);
    if (shown_ && value_ > 40) left = FarVolume(100 - value_, left);
    if (sender == "Volume1" || sender == "FadeSlide" || sender == "Player1")
        decks_.Core(1).Player().SetOutputVolume(255, left, 255);
    if (sender == "Volume2" || sender == "FadeSlide" || sender == "Player2")
        decks_.Core(2).Player().SetOutputVolume(255, right, 255);
}

void XFaderCore::FormShow() {
    shown_ = true;
    const bool left = decks_.DeckState(1) == 1, right = decks_.DeckState(2) == 1;
    const int v = left && !right ? 0 : right && !left ? 100 : 50;
    // SetValue returns early on an equal value, so the law is applied directly here.
    if (v == value_)
        FadeSlideChange("FadeSlide");
    else
        SetValue(v);
    Changed();
}

void XFaderCore::FormClose() {
    shown_ = false;
    for (int deck = 1; deck <= 2; ++deck)
        decks_.Core(deck).Player().SetOutputVolume(255, decks_.Core(deck).View().volume, 255);
    Changed();
}

void XFaderCore::AutoCrossClick() {
    autoCross_ = !autoCross_;
    Changed();
}

void XFaderCore::SetAutoCross(bool enabled, bool on) {
    autoCrossEnabled_ = enabled;
    autoCross_ = on;
    Changed();
}

// Ids start at 1 and only grow, so a removed id is never handed out again.
int XFaderCore::AddListener(std::function<void()> listener) {
    listeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

void XFaderCore::Changed() {
    if (OnChanged) OnChanged();
    // A copy: a listener may remove itself.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        if (listener) listener();
}

}  // namespace zv
