/*
 * Keeps one key per command, starting from the table's defaults; CommandOf and HotKeys read it in
 * table order, and Load and Save move only the configurable keys to and from the settings.
 */
#include "keyboard/keymap.h"

namespace zv {

namespace {
// Codes below 48 (Tab, Enter, arrows, Shift...) are never command keys, as the page refuses them.
bool UsableKey(int key) {
    return key >= 48 && key <= 255;
}
}  // namespace

KeyMap::KeyMap() {
    for (const KeyCommandInfo& info : KeyCommandTable())
        keys_[static_cast<int>(info.command)] = info.defaultKey;
}

int KeyMap::Key(KeyCommand command) const {
    return keys_[static_cast<int>(command)];
}

void KeyMap::SetKey(KeyCommand command, int key) {
    if (static_cast<int>(command) < kConfigurableCommands) keys_[static_cast<int>(command)] = key;
}

std::optional<KeyCommand> KeyMap::CommandOf(int key) const {
    for (const KeyCommandInfo& info : KeyCommandTable()) {
        // Example: with Stop given Play's key, that key finds Play first and Stop is never run by
        // it.
        if (Key(info.command) == key) return info.command;
    }
    return std::nullopt;
}

std::vector<HotKey> KeyMap::HotKeys() const {
    std::vector<HotKey> keys;
    // All thirteen commands, fixed ones included, pair their id with the key held now.
    for (const KeyCommandInfo& info : KeyCommandTable()) keys.push_back({info.hotKeyId, Key(info.command)});
    return keys;
}

void KeyMap::Load(const std::function<int(const std::string&, int)>& read) {
    for (int i = 0; i < kConfigurableCommands; ++i) {
        const KeyCommandInfo& info = KeyCommandTable()[i];
        const int key = read(info.setting, info.defaultKey);
        // A stored 13 or 300 falls outside 48..255 and leaves the default.
        keys_[i] = UsableKey(key) ? key : info.defaultKey;
    }
}

void KeyMap::Save(const std::function<void(const std::string&, int)>& write) const {
    for (int i = 0; i < kConfigurableCommands; ++i) write(KeyCommandTable()[i].setting, keys_[i]);
}

}  // namespace zv
