// The deck commands the keyboard runs: eleven with keys the operator chooses and two fixed ones
// (comma and full stop), in the order that decides which command a shared key runs. Reentrant.
#pragma once

#include <array>

namespace zv {

enum class KeyCommand {
    Play,
    Stop,
    SetCue,
    ToCue,
    CueForw,
    CueBack,
    PitchUp,
    PitchDown,
    PitchZero,
    PitchBUp,
    PitchBDown,
    TrackBack,  // fixed: comma
    TrackForw,  // fixed: full stop
};

inline constexpr int kConfigurableCommands = 11;
inline constexpr int kAllCommands = 13;

struct KeyCommandInfo {
    KeyCommand command;
    const char* setting;  // key in the settings section "ShortCuts" (fixed ones: none)
    int defaultKey;       // stored key code
    const char* label;    // caption on the "Shortcuts" page
    int hotKeyId;
    bool button;  // worked by a deck button (shown pressed while its key is down)
};

// The thirteen commands in table order.
const std::array<KeyCommandInfo, kAllCommands>& KeyCommandTable();
const KeyCommandInfo& InfoOf(KeyCommand command);

}  // namespace zv
