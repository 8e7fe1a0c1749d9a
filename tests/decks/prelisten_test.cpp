/*
 * Tests the pre-listen feature against a scripted host and a player whose engine factory builds
 * scripted engines that record every command into a shared log, driven by a hand clock. ScriptHost
 * supplies the card setting, the card of each deck and whether each deck plays, and it records
 * every question, warning and missing file it is given. Each test clicks play or stop on a
 * PreListen and then checks the questions asked, the soundcard the player ended on and the play,
 * seek and stop commands found in the log.
 */
#include "decks/prelisten.h"

#include <gtest/gtest.h>

#include "audio/xamessage.h"
#include "decks/prelistenchoice.h"
#include "support/handclock.h"
#include "support/mp3fixtures.h"
#include "support/scriptedengine.h"

namespace {

using namespace zv::audio;

struct ScriptHost : zv::PreListenHost {
    int setting = 0;
    bool left = false, right = false;
    std::vector<bool> answers;
    std::vector<std::string> asked, warned, missing;
    int PreListenCardSetting() const override { return setting; }
    // Deck 1 sits on card 3 and any other deck on card 5, the same layout the choice test passes
    // in.
    int DeckCard(int deck) const override { return deck == 1 ? 3 : 5; }
    bool DeckPlaying(int deck) const override { return deck == 1 ? left : right; }
    void MissingFile(const std::string& f) override { missing.push_back(f); }
    bool Ask(const std::string& text) override {
        asked.push_back(text);
        // Answers are taken front first; once the queue is empty every further question is
        // answered No.
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return yes;
    }
    void Warn(const std::string& text) override { warned.push_back(text); }
};

struct PreListenTest : ::testing::Test {
    zvtest::HandClock clock;
    std::shared_ptr<zvtest::EngineLog> log = std::make_shared<zvtest::EngineLog>();
    // The factory hands each new scripted engine the fixture's log, so whichever engine the player
    // creates, its commands are found in one place.
    TQVCXAudio player{nullptr, [this] { return std::make_unique<zvtest::ScriptedEngine>(log); }, &clock};
    ScriptHost host;
    zv::PreListen pre{player, host};
    static std::string Track() {
        zvtest::Mp3Recipe recipe;
        recipe.lengthMs = 1500;
        return zvtest::MakeMp3(recipe);
    }
    // True when any play command was logged since the log was last cleared.
    bool Played() { return !log->With(XA_MSG_COMMAND_PLAY).empty(); }
};

TEST_F(PreListenTest, LeftDeckPlayingAsksForPlayer2AndThenPlaysThereWithoutAsking) {
    host.left = true;
    // The single queued Yes answers the one question; the second click must not need another.
    host.answers = {true};
    ASSERT_TRUE(pre.PlayRecordClick(Track()));
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0], zv::PreListenQuestion(2));
    EXPECT_EQ(player.Soundcard(), 5u);
    EXPECT_EQ(pre.LastCard(), 5);
    EXPECT_TRUE(Played());
    ASSERT_TRUE(pre.PlayRecordClick(Track()));  // the right deck is still idle
    EXPECT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(player.Soundcard(), 5u);
}

TEST_F(PreListenTest, RefusalsPlayNothing) {
    struct Case {
        const char* what;
        int setting;
        bool left, right, answer;
        bool plays;
        size_t asked, warned;
    } cases[] = {{"both playing: warning", 0, true, true, true, false, 0, 1},
                 {"No to the question", 0, false, false, false, false, 1, 0},
                 {"fixed card: no question", 7, true, true, false, true, 0, 0}};
    // Each case builds its own host and PreListen, so no remembered card carries over between
    // cases, and clears the log so Played sees only this case's commands.
    for (const auto& c : cases) {
        ScriptHost h;
        h.setting = c.setting;
        h.left = c.left;
        h.right = c.right;
        h.answers = {c.answer};
        log->commands.clear();
        zv::PreListen p(player, h);
        EXPECT_EQ(p.PlayRecordClick(Track()), c.plays) << c.what;
        EXPECT_EQ(Played(), c.plays) << c.what;
        EXPECT_EQ(h.asked.size(), c.asked) << c.what;
        EXPECT_EQ(h.warned.size(), c.warned) << c.what;
        if (c.warned) {
            EXPECT_EQ(h.warned[0], "Listening not possible!\nPut a player on Stop or Pause");
        }
        if (c.plays) {
            // A fixed setting, such as 7, is used as the soundcard unchanged.
            EXPECT_EQ(player.Soundcard(), uint32_t(c.setting)) << c.what;
        }
    }
    // A path with no file is reported to the fixture's host by name and nothing plays.
    EXPECT_FALSE(pre.PlayRecordClick("/nowhere/x.mp3"));
    EXPECT_EQ(host.missing, std::vector<std::string>{"/nowhere/x.mp3"});
}

TEST_F(PreListenTest, StopRewindsAndAutomixStopsItOnTheSameCard) {
    // Setting 5 is a fixed card, so the click plays without asking.
    host.setting = 5;
    ASSERT_TRUE(pre.PlayRecordClick(Track()));
    log->commands.clear();
    pre.StopRecordClick();
    // Stop rewinds with exactly one seek, to position 0, and then stops.
    const auto seeks = log->With(XA_MSG_COMMAND_SEEK);
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_EQ(seeks[0].i1, 0);
    EXPECT_FALSE(log->With(XA_MSG_COMMAND_STOP).empty());
    struct Case {
        int setting, deckCard;
        bool stops;
    } cases[] = {{5, 5, true}, {5, 3, false}, {0, 3, true}};
    for (const auto& c : cases) {
        host.setting = c.setting;
        log->commands.clear();
        pre.StopBeforeDeckStart(c.deckCard);
        EXPECT_EQ(!log->With(XA_MSG_COMMAND_STOP).empty(), c.stops) << c.setting << " " << c.deckCard;
    }
}

}  // namespace
