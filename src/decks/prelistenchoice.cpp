/*
 * Decides the pre-listen card and builds its texts; nothing here keeps state, so each result
 * depends only on the arguments.
 */
#include "decks/prelistenchoice.h"

#include <cstdio>

namespace zv {

PreListenChoice ChoosePreListenCard(int setting, int lastCard, bool leftPlaying, bool rightPlaying,
                                    int leftCard, int rightCard) {
    PreListenChoice choice;
    if (setting != 0) {
        choice.card = setting;
        return choice;
    }
    // Example: setting 0, lastCard 1 and the left deck playing on card 1 make it needed; with the
    // right deck idle the result is Ask for deck 2 with rightCard.
    const bool needed =
        lastCard < 0 || (leftPlaying && lastCard == leftCard) || (rightPlaying && lastCard == rightCard);
    if (!needed) {
        choice.card = lastCard;
        return choice;
    }
    if (leftPlaying && rightPlaying) {
        choice.kind = PreListenChoice::Kind::Warn;
        return choice;
    }
    choice.kind = PreListenChoice::Kind::Ask;
    // With neither deck playing, which can only get here when lastCard is negative, deck 1 is
    // asked.
    choice.deck = leftPlaying ? 2 : 1;
    choice.card = choice.deck == 1 ? leftCard : rightCard;
    return choice;
}

std::string PreListenQuestion(int deck) {
    std::string text =
        "Put the fader of player %P down,\nand switch the headphone to player %P.\n\nNow pre-listen to "
        "track?";
    const std::string n = std::to_string(deck);
    // Searching on after the inserted number keeps it from being scanned again; deck 2 turns both
    // "%P" into "2".
    for (size_t at = text.find("%P"); at != std::string::npos; at = text.find("%P", at + n.size()))
        text.replace(at, 2, n);
    return text;
}

std::string PreListenTimeText(int minutes, int seconds) {
    char buf[32];
    // Negative parts show as 0 and seconds pad to two digits, so (3, 7) gives "3:07".
    std::snprintf(buf, sizeof buf, "%d:%.2d", minutes < 0 ? 0 : minutes, seconds < 0 ? 0 : seconds);
    return buf;
}

}  // namespace zv
