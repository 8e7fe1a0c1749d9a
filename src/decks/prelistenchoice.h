// The pre-listen player's sound card, without widgets. With a fixed pre-listen card that card
// plays; with the automatic setting (0, "Of not active player") the card chosen last time plays
// again unless none was chosen yet or a deck that plays now is on it. Then the operator is asked
// to switch the headphone to the deck that is not playing (its card is used and remembered), or,
// with both decks playing, warned that pre-listening is not possible. UI thread only.
#pragma once

#include <string>

namespace zv {

struct PreListenChoice {
    enum class Kind { Play, Ask, Warn };
    Kind kind = Kind::Play;
    int card = 0;  // Play and Ask: the card to play on
    int deck = 0;  // Ask: the deck whose headphone side is meant (1 or 2)
};

// `lastCard` is negative while none was chosen; 0 is the first card like any other.
PreListenChoice ChoosePreListenCard(int setting, int lastCard, bool leftPlaying, bool rightPlaying,
                                    int leftCard, int rightCard);

// The messages, with "%P" put in for the deck number.
std::string PreListenQuestion(int deck);
inline constexpr const char* kPreListenWarning = "Listening not possible!\nPut a player on Stop or Pause";

// The elapsed time as the pre-listen label shows it: minutes and seconds ("0:00", "12:05").
std::string PreListenTimeText(int minutes, int seconds);

}  // namespace zv
