// AudioWarningGate: when a warning of the sound system (no sound card, a card that went away)
// reaches the operator. Each text is told once per start at most; never while another modal
// window is up (it waits for that window to close, looking again every half second); never when
// running headless; and "no sound card" not at all when the settings chose the null device for
// both decks on purpose. Widget-free: the main window passes what it knows as functions.
// UI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/ticksource.h"
#include "settings/settings.h"

namespace zv {

class AudioWarningGate {
  public:
    struct Hooks {
        std::function<bool()> modalShowing;        // another modal window is up
        std::function<bool()> nullDeviceChosen;    // the settings chose the null device
        std::function<void(const QString&)> show;  // the message box
    };
    AudioWarningGate(TickSource& ticks, bool headless, Hooks hooks);
    ~AudioWarningGate();

    // A warning from the sound system.
    void Offer(const QString& text);

    // True for the warning that says no sound card was found at all.
    static bool IsNoSoundCard(const QString& text);
    // True for the Qt platforms without a screen anyone looks at ("offscreen", "minimal").
    static bool IsHeadlessPlatform(const QString& platformName);

  private:
    void ShowWaiting();

    bool headless_;
    Hooks hooks_;
    QStringList told_;     // shown, or waiting to be: never told twice
    QStringList waiting_;  // held back while a modal window is up
    std::unique_ptr<Ticker> retry_;
};

// True when both decks play on a null device by the settings' choice (its description starts
// with "Null:").
bool NullDeviceChosen(const AudioOutSettings& audioOut);

}  // namespace zv
