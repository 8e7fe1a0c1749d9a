// JingleCore: one jingle window without widgets - its own player, the time left, the gain and the
// fade. The window (ui/jinglewindow.h) only shows this state and forwards its controls. The core
// reports its end once (stop, end of the file, a file that cannot be played or that goes away
// while playing); then the window closes and the owner frees the core outside the player's event.
// UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "audio/qvcxaudio.h"

namespace zv {

class JingleCore {
  public:
    static constexpr int kRestVolume = 60;

    // `name` is "JP" and a serial number for the windows of the main window, anything else for
    // the options preview. The player becomes the core's: remaining time on, priority 4.
    JingleCore(std::unique_ptr<TQVCXAudio> player, std::string name, std::string title);
    ~JingleCore();
    JingleCore(const JingleCore&) = delete;
    JingleCore& operator=(const JingleCore&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Title() const { return title_; }
    TQVCXAudio& Player() { return *player_; }
    bool ListWindow() const { return name_.compare(0, 2, "JP") == 0; }

    // Opens and plays the file on `card` at `volume` with `channel` (0 left, 1 stereo, 2 right).
    // False when the file could not be opened; the core has then finished.
    bool Start(int card, const std::string& file, int volume, int channel);

    // What the window shows.
    const std::string& TimeText() const { return timeText_; }
    int Volume() const { return volume_; }
    int State() const { return state_; }
    bool Fading() const { return fading_; }
    bool Finished() const { return finished_; }

    // The window's controls.
    void FadeClick();
    void StopClick();
    void GainChange(int value);  // the gain slider moved (0..100)
    void VolumeDblClick() { GainChange(kRestVolume); }

    // The player's events.
    void NotifyInputTimecode(int hours, int minutes, int seconds, int fractions);
    void NotifyPlayerState(int state);

    std::function<void()> OnViewChanged;          // the window redraws
    std::function<void()> OnClose;                // the window closes (once)
    std::function<void(JingleCore&)> OnFinished;  // the owner lets go of the core (once, after OnClose)

  private:
    void Finish();
    void Changed() {
        if (OnViewChanged) OnViewChanged();
    }

    std::unique_ptr<TQVCXAudio> player_;
    std::string name_, title_;
    std::string timeText_ = " -  0:00.00";
    int volume_ = kRestVolume;
    int state_ = 0;
    bool fading_ = false;
    int fadeStep_ = 1;
    bool finished_ = false;
};

}  // namespace zv
