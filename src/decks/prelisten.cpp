#include "decks/prelisten.h"

#include <QFileInfo>
#include <algorithm>

#include "decks/prelistenchoice.h"

namespace zv {

bool PreListenHost::PreListenFileExists(const std::string& file) const {
    return !file.empty() && QFileInfo(QString::fromStdString(file)).isFile();
}

PreListen::PreListen(TQVCXAudio& player, PreListenHost& host) : player_(player), host_(host) {
    player_.SetRemainTime(false);
    player_.SetInputPositionRange(kRange);
    player_.OnNotifyInputTimecode = [this](TQVCXAudio*, int, int m, int s, int) {
        timeText_ = PreListenTimeText(m, s);
    };
    player_.OnNotifyInputPosition = [this](TQVCXAudio*, int offset, int) {
        if (!dragging_) position_ = std::clamp(offset, 0, kRange);
    };
}

PreListen::~PreListen() {
    player_.OnNotifyInputTimecode = nullptr;
    player_.OnNotifyInputPosition = nullptr;
}

bool PreListen::PlayRecordClick(const std::string& file) {
    if (!host_.PreListenFileExists(file)) {
        host_.MissingFile(file);
        return false;
    }
    player_.Stop();
    const PreListenChoice choice =
        ChoosePreListenCard(host_.PreListenCardSetting(), lastCard_, host_.DeckPlaying(1),
                            host_.DeckPlaying(2), host_.DeckCard(1), host_.DeckCard(2));
    if (choice.kind == PreListenChoice::Kind::Warn) {
        host_.Warn(kPreListenWarning);
        return false;
    }
    if (choice.kind == PreListenChoice::Kind::Ask) {
        if (!host_.Ask(PreListenQuestion(choice.deck))) return false;
        lastCard_ = choice.card;
    }
    player_.SetSoundCard(static_cast<uint32_t>(std::max(choice.card, 0)));
    player_.OutputReset();
    if (player_.InputOpen(file) < 0) return false;
    player_.Play();
    const auto channel = TOutputChannel(std::clamp(host_.PreListenChannel(), 0, 2));
    if (player_.OutputChannel() != channel) player_.SetOutputChannelType(channel);
    return true;
}

void PreListen::StopRecordClick() {
    player_.Stop();
    player_.InputSeek(0, 1);
}

void PreListen::StopBeforeDeckStart(int deckCard) {
    const int setting = host_.PreListenCardSetting();
    if (setting == 0 || setting == deckCard) player_.Stop();
}

void PreListen::SliderChanged(int value) {
    player_.InputSeek(std::clamp(value, 0, kRange), kRange);
}

}  // namespace zv
