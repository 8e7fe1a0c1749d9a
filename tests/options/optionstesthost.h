// A main window stand-in for the options dialog: three players on scripted engines, a library
// grid, and a record of what the dialog applied.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "audio/qvcxaudio.h"
#include "grid/sortgridcore.h"
#include "options/optionshost.h"
#include "support/scriptedengine.h"

namespace zvtest {

class OptionsTestHost : public zv::OptionsHost {
  public:
    OptionsTestHost() {
        // The library's columns as the main window's grid has them.
        const char* headers[] = {"File",    "Artist",  "Title",    "Album", "Year",
                                 "Comment", "Genre 1", "Genre 2",  "Time",  "Intro",
                                 "Outro",   "ID",      "Duration", "Gain",  "Played times"};
        grid.SetColCount(15);
        for (int c = 0; c < 15; ++c) grid.SetCells(c, 0, headers[c]);
        for (int i = 0; i < 3; ++i) {
            logs[i] = std::make_shared<EngineLog>();
            auto log = logs[i];
            players[i] = std::make_unique<TQVCXAudio>(
                nullptr, [log] { return std::unique_ptr<zv::audio::PlayerEngine>(new ScriptedEngine(log)); });
        }
    }

    TQVCXAudio* OptionsPlayer(int which) override {
        return which >= 1 && which <= 3 ? players[which - 1].get() : nullptr;
    }
    zv::SortGridCore* OptionsLibraryGrid() override { return &grid; }
    void ApplySettings(const zv::Settings& settings, const QString& font) override {
        applied.push_back(settings);
        appliedFont = font;
    }
    void SetPitchRange(int low, int high) override { pitch = {low, high}; }
    void SetMainFont(const QString& family, int pointSize) override { mainFont = {family, pointSize}; }
    void ShowChangePassword() override { ++passwordShown; }
    void OpenLink(int tag) override { links.push_back(tag); }

    // The last equalizer levels sent to a player (1..3); empty when none were.
    std::vector<int> LastEqualizer(int which) const {
        const auto sent = logs[which - 1]->With(zv::audio::XA_MSG_SET_CODEC_EQUALIZER);
        return sent.empty() ? std::vector<int>{} : sent.back().eq;
    }
    // The last output name sent to a player; empty when none was.
    std::string LastOutput(int which) const {
        const auto sent = logs[which - 1]->With(zv::audio::XA_MSG_SET_OUTPUT_NAME);
        return sent.empty() ? std::string() : sent.back().s1;
    }
    int Column(const char* title) const {
        for (int c = 0; c < grid.ColCount(); ++c)
            if (grid.CellView(c, 0) == title) return c;
        return -1;
    }

    std::shared_ptr<EngineLog> logs[3];
    std::unique_ptr<TQVCXAudio> players[3];
    zv::SortGridCore grid;
    std::vector<zv::Settings> applied;
    QString appliedFont;
    std::optional<std::pair<int, int>> pitch;
    std::optional<std::pair<QString, int>> mainFont;
    int passwordShown = 0;
    std::vector<int> links;
};

}  // namespace zvtest
