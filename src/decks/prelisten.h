// PreListen: the pre-listen player `DataPlayer` without widgets - play a library track on the
// card chosen by ChoosePreListenCard (asking or warning through the host), stop and rewind, the
// elapsed time and position shown, and the stop automix asks for before it starts a deck on the
// same card. UI thread only.
#pragma once

#include <functional>
#include <string>

#include "audio/qvcxaudio.h"

namespace zv {

class PreListenHost {
  public:
    virtual ~PreListenHost() = default;
    virtual bool PreListenFileExists(const std::string& file) const;
    virtual int PreListenCardSetting() const { return 0; }  // 0: "Of not active player"
    virtual int PreListenChannel() const { return 1; }
    virtual int DeckCard(int /*deck*/) const { return 0; }
    virtual bool DeckPlaying(int /*deck*/) const { return false; }
    // The library view's missing-file message, the headphone question (true for Yes), the warning.
    virtual void MissingFile(const std::string& /*file*/) {}
    virtual bool Ask(const std::string& /*text*/) { return false; }
    virtual void Warn(const std::string& /*text*/) {}
};

class PreListen {
  public:
    static constexpr int kRange = 30;  // the position slider's range

    // The player outlives the pre-listen; its time and position events come here.
    PreListen(TQVCXAudio& player, PreListenHost& host);
    ~PreListen();

    // PlayRecordClick: true when the file plays.
    bool PlayRecordClick(const std::string& file);
    // StopRecordClick: stopped and rewound.
    void StopRecordClick();
    // Automix is about to start a deck on `deckCard`: the pre-listen stops when it may be heard
    // there (its setting is that card, or automatic).
    void StopBeforeDeckStart(int deckCard);

    int LastCard() const { return lastCard_; }
    const std::string& TimeText() const { return timeText_; }
    int Position() const { return position_; }
    void SetSliderDragging(bool dragging) { dragging_ = dragging; }
    // The operator moved the slider: seek.
    void SliderChanged(int value);

    // The time text or the position changed (the panel draws them).
    std::function<void()> OnViewChanged;

  private:
    TQVCXAudio& player_;
    PreListenHost& host_;
    int lastCard_ = -1;  // none chosen yet (0 is the first card)
    std::string timeText_ = "0:00";
    int position_ = 0;
    bool dragging_ = false;
};

}  // namespace zv
