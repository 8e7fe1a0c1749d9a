/*
 * Holds the fixed description of each deck command in one table, built once on first use, and
 * looks entries up by command.
 */
#include "keyboard/keycommands.h"

namespace zv {

const std::array<KeyCommandInfo, kAllCommands>& KeyCommandTable() {
    static const std::array<KeyCommandInfo, kAllCommands> table = {{
        {KeyCommand::Play, "Play", 80, "Play", 2080, true},
        {KeyCommand::Stop, "Stop", 83, "Stop", 2083, true},
        {KeyCommand::SetCue, "Set", 84, "Set cue", 2084, true},
        {KeyCommand::ToCue, "Cue", 67, "To cue", 2067, true},
        {KeyCommand::CueForw, "CueForw", 102, "Cue forward", 2100, true},
        {KeyCommand::CueBack, "CueBack", 100, "Cue back", 2102, true},
        {KeyCommand::PitchUp, "PitchUp", 104, "Pitch up", 2104, false},
        {KeyCommand::PitchDown, "PitchDown", 98, "Pitch down", 2098, false},
        {KeyCommand::PitchZero, "PitchZero", 96, "Pitch to 0", 2096, false},
        {KeyCommand::PitchBUp, "PitchBUp", 107, "Pitch bend up", 2107, true},
        {KeyCommand::PitchBDown, "PitchBDown", 109, "Pitch bend down", 2109, true},
        {KeyCommand::TrackBack, nullptr, 188, nullptr, 2188, true},
        {KeyCommand::TrackForw, nullptr, 190, nullptr, 2190, true},
    }};
    return table;
}

const KeyCommandInfo& InfoOf(KeyCommand command) {
    // Indexes by the enum's value, so the table rows must stay in the enum's order; the fixed
    // commands have no setting or label, and only the first kConfigurableCommands rows are read
    // for those.
    return KeyCommandTable()[static_cast<int>(command)];
}

}  // namespace zv
