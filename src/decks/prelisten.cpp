/*
 * Drives the pre-listen player for the panel. PlayRecordClick checks the file, gets a card from
 * ChoosePreListenCard, asks or warns through the host and starts playback. The two player
 * callbacks installed in the constructor turn timecode and position reports into TimeText and
 * Position and call OnViewChanged. Both callbacks capture this, so the destructor must unhook them
 * before the player outlives the pre-listen.
 */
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
    // Reported offsets then come on a 0..kRange scale, the same one SliderChanged seeks on.
    player_.SetInputPositionRange(kRange);
    player_.OnNotifyInputTimecode = [this](TQVCXAudio*, int, int m, int s, int) {
        std::string text = PreListenTimeText(m, s);
        // Only minutes and seconds count, so further reports within the same second change nothing
        // and draw nothing.
        if (text == timeText_) return;
        timeText_ = std::move(text);
        if (OnViewChanged) OnViewChanged();
    };
    player_.OnNotifyInputPosition = [this](TQVCXAudio*, int offset, int) {
        // A stopped player has been rewound: what it reports of its read-ahead is not heard.
        if (player_.PlayerState() == 0) return;
        // While the operator drags the thumb, reports are dropped so the thumb is not pulled back
        // under the mouse.
        if (dragging_ || std::clamp(offset, 0, kRange) == position_) return;
        position_ = std::clamp(offset, 0, kRange);
        if (OnViewChanged) OnViewChanged();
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
    // Whatever played stops before the card is chosen, and it stays stopped after a warning or a
    // declined question.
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
        // Only an accepted question remembers the card; a fixed setting leaves lastCard_ as it
        // was.
        lastCard_ = choice.card;
    }
    // A negative card is handed to the player as card 0.
    player_.SetSoundCard(static_cast<uint32_t>(std::max(choice.card, 0)));
    player_.OutputReset();
    if (player_.InputOpen(file) < 0) return false;
    player_.Play();
    // The host's channel setting is clamped to 0..2 and set only when the player's channel
    // differs.
    const auto channel = TOutputChannel(std::clamp(host_.PreListenChannel(), 0, 2));
    if (player_.OutputChannel() != channel) player_.SetOutputChannelType(channel);
    return true;
}

void PreListen::StopRecordClick() {
    player_.Stop();
    player_.InputSeek(0, 1);
    // Rewound: the panel shows the start at once (a stopped player reports no place).
    dragging_ = false;
    timeText_ = PreListenTimeText(0, 0);
    position_ = 0;
    if (OnViewChanged) OnViewChanged();
}

void PreListen::StopBeforeDeckStart(int deckCard) {
    const int setting = host_.PreListenCardSetting();
    // The automatic setting 0 stops on any deck card; a fixed card stops only on its own, so
    // setting 2 with deckCard 1 keeps playing.
    if (setting == 0 || setting == deckCard) player_.Stop();
}

void PreListen::SliderChanged(int value) {
    // The value seeks as a share of kRange: 15 seeks halfway into the track.
    player_.InputSeek(std::clamp(value, 0, kRange), kRange);
}

}  // namespace zv
