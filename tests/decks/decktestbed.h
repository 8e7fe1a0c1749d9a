// A test bed for the deck core: both players on scripted engines, a playlist core over a plain
// grid, a host and settings that record and answer as the test says, and a hand clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/qvcxaudio.h"
#include "decks/deckpair.h"
#include "grid/sortgridcore.h"
#include "playlist/playlistcore.h"
#include "support/handclock.h"
#include "support/scriptedengine.h"

namespace zvtest {

struct RecordingHost : zv::DeckHost {
    bool automix = false, breakOn = false, crossfader = false, jingles = false;
    std::vector<int> openSelected;
    std::vector<std::string> counted, fadeSenders;
    std::vector<std::pair<int, int>> automixSteps;
    std::vector<std::string> jingleFiles;
    int breakSwitchedOff = 0;

    bool AutomixOn() const override { return automix; }
    bool BreakOn() const override { return breakOn; }
    void SwitchBreakOff() override {
        breakOn = false;
        ++breakSwitchedOff;
    }
    // Tests that run the automix step or the crossfader set these.
    std::function<void(int, int, int, int)> onAutomixStep;
    std::function<void(const std::string&)> onFadeSlideChange;
    std::function<void(int)> onFaderToDeck, onStopFade;

    void AutomixStep(int deck, int e, int s, int f) override {
        automixSteps.push_back({deck, e});
        if (onAutomixStep) onAutomixStep(deck, e, s, f);
    }
    bool CrossfaderShown() const override { return crossfader; }
    void FadeSlideChange(const std::string& sender) override {
        fadeSenders.push_back(sender);
        if (onFadeSlideChange) onFadeSlideChange(sender);
    }
    void FaderToDeck(int deck) override {
        if (onFaderToDeck) onFaderToDeck(deck);
    }
    void StopFade(int deck) override {
        if (onStopFade) onStopFade(deck);
    }
    bool LoadJingle(const std::string& file, int, const std::string&) override {
        if (jingles) jingleFiles.push_back(file);
        return jingles;
    }
    void OpenSelectedEntry(int deck) override { openSelected.push_back(deck); }
    void CountPlay(const std::string& file) override { counted.push_back(file); }
};

struct TestSettings : zv::DeckSettings {
    bool milliseconds = true, useXMark = false, countPlTimes = true, gain = true, inOutro = true;
    int pitchRange = 200;
    int channel[2] = {1, 1};
    bool Milliseconds() const override { return milliseconds; }
    bool UseXMark() const override { return useXMark; }
    bool CountPlTimes() const override { return countPlTimes; }
    int PitchRange() const override { return pitchRange; }
    int Channel(int deck) const override { return channel[deck == 2 ? 1 : 0]; }
    bool GainChangeable() const override { return gain; }
    bool ShowInOutro() const override { return inOutro; }
};

// One playlist entry as the test writes it.
struct Entry {
    Entry(std::string f, std::string m = {}) : file(std::move(f)), mark(std::move(m)) {}
    std::string file, mark, artist = "Artist", title = "Title";
    std::string duration = "15000", gain = "0", intro = "0:00", outro = "0:00", segue = "5";
};

class DeckTestBed : public ::testing::Test {
  protected:
    DeckTestBed();
    ~DeckTestBed() override;

    // An MP3 of this length (cached), and a file that is not MPEG audio.
    static std::string Track(int lengthMs = 1500);
    std::string Junk();
    // Replaces the playlist with these entries (rows 1..n).
    void SetEntries(const std::vector<Entry>& entries);
    std::vector<std::string> Marks() const;
    // Delivers a state notice of the file the deck's player opened last (3: the player's ended event).
    void State(int deck, int state);
    // Commands the deck's engine received since the last Forget().
    const std::vector<SentCommand>& Sent(int deck) const { return Log(deck)->commands; }
    std::vector<int> Codes(int deck) const { return Log(deck)->Codes(); }
    std::vector<SentCommand> With(int deck, int code) const { return Log(deck)->With(code); }
    void Forget();
    const std::shared_ptr<EngineLog>& Log(int deck) const { return deck == 2 ? log2 : log1; }
    zv::DeckCore& Deck(int deck) { return pair->Core(deck); }
    // Loads row `row` into a deck as the playlist does and reports it playing.
    void LoadAndPlay(int deck, int row);

    std::shared_ptr<EngineLog> log1 = std::make_shared<EngineLog>();
    std::shared_ptr<EngineLog> log2 = std::make_shared<EngineLog>();
    std::unique_ptr<TQVCXAudio> player1, player2;
    zv::SortGridCore grid;
    struct NoProbe : zv::playlist::TrackProbe {
        std::optional<zv::playlist::ProbedTrack> Probe(const std::string&) override { return std::nullopt; }
    } probe;
    zv::playlist::PlaylistCore playlist{grid, probe};
    RecordingHost host;
    TestSettings settings;
    HandClock clock;
    std::unique_ptr<zv::DeckPair> pair;
    std::string dir;
};

}  // namespace zvtest
