// The stored key codes: the table to Qt's keys, the names the shortcut page shows, the command
// table and the keys read from the settings.
#include <gtest/gtest.h>

#include <map>

#include "keyboard/keymap.h"
#include "keyboard/virtualkeys.h"

namespace {

// Each case maps a Qt key with its modifiers to a stored code. The round trip is checked only
// where that code gives the same key back: Shift+Less gives 188 like the comma, and 188 gives back
// Key_Comma; keypad Enter shares 13 with Return. Keys with no code, such as Key_Eacute, give 0.
TEST(VirtualKeysTest, QtKeysToStoredCodesAndBack) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int vk;
        bool roundTrip;  // the code gives this key back
    };
    // Default-constructed flags, so these cases carry no modifier at all.
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    const Case cases[] = {
        {Qt::Key_P, none, 80, true},
        {Qt::Key_P, Qt::AltModifier | Qt::ControlModifier, 80, false},
        {Qt::Key_A, none, 65, true},
        {Qt::Key_Z, none, 90, true},
        {Qt::Key_0, none, 48, true},
        {Qt::Key_9, none, 57, true},
        {Qt::Key_0, pad, 96, true},
        {Qt::Key_5, pad, 101, true},
        {Qt::Key_8, pad, 104, true},
        {Qt::Key_Asterisk, pad, 106, true},
        {Qt::Key_Plus, pad, 107, true},
        {Qt::Key_Minus, pad, 109, true},
        {Qt::Key_Period, pad, 110, true},
        {Qt::Key_Slash, pad, 111, true},
        {Qt::Key_Comma, none, 188, true},
        {Qt::Key_Period, none, 190, true},
        {Qt::Key_Minus, none, 189, true},
        {Qt::Key_Less, Qt::ShiftModifier, 188, false},  // shifted comma
        {Qt::Key_Exclam, Qt::ShiftModifier, 49, false},
        {Qt::Key_Plus, Qt::ShiftModifier, 187, false},  // main keyboard: the "=" key
        {Qt::Key_Insert, pad, 45, false},               // keypad without Num Lock
        {Qt::Key_F1, none, 112, true},
        {Qt::Key_F8, none, 119, true},
        {Qt::Key_Return, none, 13, true},
        {Qt::Key_Enter, pad, 13, false},
        {Qt::Key_Space, none, 32, true},
        {Qt::Key_Tab, none, 9, true},
        {Qt::Key_Left, none, 37, true},
        {Qt::Key_Eacute, none, 0, false},
        {Qt::Key_VolumeUp, none, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zv::VirtualKeyFromQt(c.qtKey, c.modifiers), c.vk) << std::hex << c.qtKey;
        // Codes shared by several keys would fail here, so the reverse lookup is tried only for
        // cases marked as round trips.
        if (c.roundTrip) {
            const zv::QtKeyOfVirtualKey back = zv::QtKeyFromVirtualKey(c.vk);
            EXPECT_EQ(back.key, c.qtKey) << c.vk;
            // The reverse lookup reports the keypad separately, so 101 must come back as Key_5
            // with keypad set, while 53 stays the plain digit.
            EXPECT_EQ(back.keypad, c.modifiers.testFlag(Qt::KeypadModifier)) << c.vk;
        }
    }
    // Codes with no Qt key, whether inside the table like 7 or beyond it like 300, give key 0.
    EXPECT_EQ(zv::QtKeyFromVirtualKey(7).key, 0);
    EXPECT_EQ(zv::QtKeyFromVirtualKey(300).key, 0);
}

// Each code from 1 to 255 that has a Qt key must map forward to the same code with the keypad flag
// it reported, and must have a name for the shortcut page. Codes with key 0 are skipped.
TEST(VirtualKeysTest, EveryNamedCodeRoundTrips) {
    for (int vk = 1; vk < 256; ++vk) {
        const zv::QtKeyOfVirtualKey q = zv::QtKeyFromVirtualKey(vk);
        if (q.key == 0) continue;
        const int back = zv::VirtualKeyFromQt(q.key, q.keypad ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(back, vk) << vk;
        EXPECT_FALSE(zv::TextHotkey(vk).empty()) << vk;
    }
}

// Letters and digits keep their own character; keypad codes get the "numpad " prefix. Codes
// without a name, such as 0, 7 and 255, give an empty string.
TEST(VirtualKeysTest, TextHotkey) {
    const std::map<int, std::string> cases = {
        {80, "P"},         {65, "A"},         {48, "0"},         {57, "9"},         {96, "numpad 0"},
        {101, "numpad 5"}, {105, "numpad 9"}, {106, "numpad *"}, {107, "numpad +"}, {109, "numpad -"},
        {110, "numpad ."}, {111, "numpad /"}, {188, ","},        {190, "."},        {186, ";"},
        {222, "'"},        {112, "F1"},       {123, "F12"},      {32, "Space"},     {46, "Del"},
        {0, ""},           {7, ""},           {255, ""},
    };
    for (const auto& [vk, text] : cases) EXPECT_EQ(zv::TextHotkey(vk), text) << vk;
}

// Rows follow the table's order for the configurable commands. The ids are not always 2000 plus
// the key: Cue forward has key 102 but id 2100, and Cue back has key 100 but id 2102.
TEST(KeyMapTest, CommandTableAndDefaults) {
    const auto& table = zv::KeyCommandTable();
    struct Row {
        const char* setting;
        int key;
        const char* label;
        int id;
    };
    const Row rows[] = {
        {"Play", 80, "Play", 2080},
        {"Stop", 83, "Stop", 2083},
        {"Set", 84, "Set cue", 2084},
        {"Cue", 67, "To cue", 2067},
        {"CueForw", 102, "Cue forward", 2100},
        {"CueBack", 100, "Cue back", 2102},
        {"PitchUp", 104, "Pitch up", 2104},
        {"PitchDown", 98, "Pitch down", 2098},
        {"PitchZero", 96, "Pitch to 0", 2096},
        {"PitchBUp", 107, "Pitch bend up", 2107},
        {"PitchBDown", 109, "Pitch bend down", 2109},
    };
    const zv::KeyMap keys;
    for (int i = 0; i < zv::kConfigurableCommands; ++i) {
        EXPECT_STREQ(table[i].setting, rows[i].setting);
        EXPECT_STREQ(table[i].label, rows[i].label);
        EXPECT_EQ(table[i].hotKeyId, rows[i].id);
        EXPECT_EQ(keys.Key(table[i].command), rows[i].key);
        // CommandOf is the reverse lookup, so every default key must lead back to its own command.
        EXPECT_EQ(keys.CommandOf(rows[i].key), table[i].command);
    }
    // The two fixed commands come after the configurable ones and answer to the comma and period
    // codes; a key with no command gives an empty optional.
    EXPECT_EQ(keys.CommandOf(188), zv::KeyCommand::TrackBack);
    EXPECT_EQ(keys.CommandOf(190), zv::KeyCommand::TrackForw);
    EXPECT_FALSE(keys.CommandOf('X').has_value());
}

TEST(KeyMapTest, LoadKeepsDefaultsForUnusableValuesAndSaveWritesEleven) {
    const std::map<std::string, int> stored = {
        {"Play", 81},      // Q
        {"Stop", 0},       // damaged: the default
        {"Set", 13},       // Enter is never a command key
        {"Cue", 300},      // no key
        {"CueForw", 101},  // keypad 5
        {"PitchZero", -1},
    };
    zv::KeyMap keys;
    // Load asks the reader once per setting and passes in the default key. This reader returns
    // that default for any setting missing from the map.
    keys.Load([&](const std::string& setting, int defaultKey) {
        const auto it = stored.find(setting);
        return it == stored.end() ? defaultKey : it->second;
    });
    EXPECT_EQ(keys.Key(zv::KeyCommand::Play), 81);
    // A stored 0 is refused, and so are 13, 300 and -1 below, each leaving the default in place.
    // The values 81 and 101 are accepted.
    EXPECT_EQ(keys.Key(zv::KeyCommand::Stop), 83);
    EXPECT_EQ(keys.Key(zv::KeyCommand::SetCue), 84);
    EXPECT_EQ(keys.Key(zv::KeyCommand::ToCue), 67);
    EXPECT_EQ(keys.Key(zv::KeyCommand::CueForw), 101);
    EXPECT_EQ(keys.Key(zv::KeyCommand::PitchZero), 96);
    EXPECT_EQ(keys.Key(zv::KeyCommand::PitchBDown), 109);

    // SetKey on a fixed command is ignored, so TrackBack keeps 188.
    keys.SetKey(zv::KeyCommand::TrackBack, 81);  // fixed keys cannot be changed
    EXPECT_EQ(keys.Key(zv::KeyCommand::TrackBack), 188);

    std::map<std::string, int> written;
    // Save writes only the configurable commands, eleven settings, and leaves out the two fixed
    // ones.
    keys.Save([&](const std::string& setting, int key) { written[setting] = key; });
    EXPECT_EQ(written.size(), 11u);
    EXPECT_EQ(written["Play"], 81);
    EXPECT_EQ(written["CueForw"], 101);
    EXPECT_EQ(written["PitchBDown"], 109);
}

}  // namespace
