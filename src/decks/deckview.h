// DeckView: everything a deck shows, as plain values. The deck core keeps it; the deck panel only
// draws it. Texts are UTF-8. Any thread may copy it; the core changes it on the UI thread.
#pragma once

#include <string>

namespace zv {

struct DeckView {
    std::string artist, title;  // empty while the deck holds no entry
    std::string outro = "0:00";
    std::string intro = "0:00";  // the intro countdown
    // The three time displays: whole minutes (three digits, "- 3" / "-12" for time left),
    // seconds and hundredths (two digits; hundredths empty when not shown).
    std::string minutes = "0", seconds = "0", hundredths = "0";
    int sliderMax = 164;  // position slider
    int sliderValue = 0;
    int pitch = 1000;  // the pitch slider's own value (a bend does not move it)
    int pitchMin = 800, pitchMax = 1200;
    std::string pitchLabel = "0.0%";
    int volume = 76;
    std::string gainLabel = "76";
    bool playLight = false;
    bool stopLight = true;
    bool enabled = true;  // the transport buttons and the position slider
    bool cueRowShown = true;
    bool volumeShown = true;
    bool inOutroShown = true;

    bool operator==(const DeckView&) const = default;
};

}  // namespace zv
