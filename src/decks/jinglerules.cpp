/*
 * Picks the sound card for a jingle and formats the jingle window's time-left text.
 */
#include "decks/jinglerules.h"

#include <cstdio>

namespace zv::jinglerules {

int JingleCard(int setting, bool leftPlaying, int leftCard, int rightCard) {
    if (setting != 0) return setting;
    return leftPlaying ? leftCard : rightCard;
}

std::string TimeText(int minutes, int seconds, int hundredths) {
    if (minutes < 0) minutes = 0;
    if (seconds < 0) seconds = 0;
    if (hundredths < 0) hundredths = 0;
    char buf[48];
    // %.2d pads to two digits, so 3, 7, 5 gives " -  3:07.05".
    std::snprintf(buf, sizeof buf, "%s%d:%.2d.%.2d", minutes > 9 ? " - " : " -  ", minutes, seconds,
                  hundredths);
    return buf;
}

}  // namespace zv::jinglerules
