/*
 * Checks the card decision for pre-listening as a pure function over the setting, the remembered
 * card and both decks' states, and the fixed texts for the question and the m:ss time.
 */
#include "decks/prelistenchoice.h"

#include <gtest/gtest.h>

namespace {

using zv::ChoosePreListenCard;
using Kind = zv::PreListenChoice::Kind;

TEST(PreListenChoice, CardChoice) {
    // Left deck on card 3, right deck on card 5.
    struct Case {
        const char* what;
        int setting, last;
        bool left, right;
        // Play means listen on the card at once, Ask means ask the question naming the deck first,
        // and Warn means nothing can be used.
        Kind kind;
        int card, deck;
    } cases[] = {
        {"fixed card: no question", 7, -1, true, true, Kind::Play, 7, 0},
        {"left playing: headphone to player 2", 0, -1, true, false, Kind::Ask, 5, 2},
        {"nothing playing: player 1", 0, -1, false, false, Kind::Ask, 3, 1},
        {"right playing: player 1", 0, -1, false, true, Kind::Ask, 3, 1},
        {"both playing: warning", 0, -1, true, true, Kind::Warn, 0, 0},
        {"remembered first card, no deck playing", 0, 0, false, false, Kind::Play, 0, 0},
        {"remembered card, its deck idle", 0, 5, true, false, Kind::Play, 5, 0},
        {"remembered card now on air", 0, 5, false, true, Kind::Ask, 3, 1},
        {"remembered card on air, both playing", 0, 3, true, true, Kind::Warn, 0, 0},
    };
    for (const auto& c : cases) {
        // Arguments are setting, remembered card (-1 for none), left playing, right playing, left
        // deck's card 3 and right deck's card 5; remembered card 0 still counts as remembered,
        // unlike -1.
        const auto choice = ChoosePreListenCard(c.setting, c.last, c.left, c.right, 3, 5);
        EXPECT_EQ(choice.kind, c.kind) << c.what;
        // A warning carries no card, and only a question carries a deck, so those fields are
        // checked only where they mean something.
        if (c.kind != Kind::Warn) {
            EXPECT_EQ(choice.card, c.card) << c.what;
        }
        if (c.kind == Kind::Ask) {
            EXPECT_EQ(choice.deck, c.deck) << c.what;
        }
    }
}

TEST(PreListenChoice, TextsAndTime) {
    EXPECT_EQ(
        zv::PreListenQuestion(2),
        "Put the fader of player 2 down,\nand switch the headphone to player 2.\n\nNow pre-listen to track?");
    struct Case {
        int m, s;
        const char* text;
    } cases[] = {{0, 0, "0:00"}, {3, 7, "3:07"}, {12, 59, "12:59"}, {-1, -1, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(zv::PreListenTimeText(c.m, c.s), c.text);
}

}  // namespace
