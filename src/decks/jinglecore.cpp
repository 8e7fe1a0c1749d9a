/*
 * One jingle file plays on its own player, whose time-code and state events come back through
 * lambdas. They update the time text and drive a slow fade, and an ended or stopped player leads
 * to Finish. Finish runs once, setting finished_ and calling OnClose, then OnFinished. Start opens
 * and plays, and a failed open finishes at once.
 */
#include "decks/jinglecore.h"

#include <algorithm>

#include "decks/jinglerules.h"

namespace zv {

JingleCore::JingleCore(std::unique_ptr<TQVCXAudio> player, std::string name, std::string title)
    : player_(std::move(player)), name_(std::move(name)), title_(std::move(title)) {
    player_->SetRemainTime(true);
    player_->SetOutputModuleType(DirectSound);
    player_->SetPriority(4);
    player_->OnNotifyInputTimecode = [this](TQVCXAudio*, int h, int m, int s, int f) {
        NotifyInputTimecode(h, m, s, f);
    };
    player_->OnNotifyPlayerState = [this](TQVCXAudio*, int state) { NotifyPlayerState(state); };
}

JingleCore::~JingleCore() {
    // The player may still send while it goes: nothing reaches a core that is gone.
    player_->OnNotifyInputTimecode = nullptr;
    player_->OnNotifyPlayerState = nullptr;
    player_->Stop();
}

// A negative card becomes 0 and the channel is clamped to 0..2. The result is !finished_ because a
// state notice during Play can already have finished the jingle.
bool JingleCore::Start(int card, const std::string& file, int volume, int channel) {
    player_->SetSoundCard(static_cast<uint32_t>(std::max(card, 0)));
    if (player_->InputOpen(file) < 0) {
        Finish();
        return false;
    }
    GainChange(volume);
    player_->Play();
    const auto type = TOutputChannel(std::clamp(channel, 0, 2));
    if (type != Stereo) player_->SetOutputChannelType(type);
    return !finished_;
}

void JingleCore::FadeClick() {
    // With step 1, the first time event subtracts nothing.
    fadeStep_ = 1;
    fading_ = true;
    Changed();
}

void JingleCore::GainChange(int value) {
    volume_ = std::clamp(value, 0, 100);
    player_->SetOutputVolume(255, volume_, 255);
    Changed();
}

void JingleCore::NotifyInputTimecode(int, int minutes, int seconds, int fractions) {
    if (finished_) return;
    timeText_ = jinglerules::TimeText(minutes, seconds, fractions);
    if (fading_) {
        // Half the step, 0 then 1: the gain falls by one every second event.
        const int next = volume_ - fadeStep_ / 2;
        fadeStep_ = fadeStep_ == 1 ? 2 : 1;
        if (next != volume_) GainChange(next);
        if (volume_ <= 0) {
            fading_ = false;
            player_->Stop();
            return;
        }
    }
    Changed();
}

void JingleCore::NotifyPlayerState(int state) {
    // The state is stored even after finishing, so StopClick sees it. State 1 cancels a running
    // fade and reapplies the volume.
    state_ = state;
    if (finished_) return;
    if (state == 1) {
        fading_ = false;
        GainChange(volume_);
    } else if (state == 0 || state == 3) {
        player_->OutputReset();
        Finish();
    }
}

void JingleCore::StopClick() {
    if (finished_) return;
    // While playing, finishing is left to the player's stop notice.
    if (state_ == 1) {
        player_->Stop();  // the stop notice closes the window
        return;
    }
    player_->OutputReset();
    Finish();
}

void JingleCore::Finish() {
    // The guard keeps the callbacks from running twice, for example when a stop notice follows
    // StopClick.
    if (finished_) return;
    finished_ = true;
    fading_ = false;
    Changed();
    if (OnClose) OnClose();
    if (OnFinished) OnFinished(*this);
}

}  // namespace zv
