// The key of each deck command: the eleven the operator chooses (defaults until set) and the two
// fixed ones. UI thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/keycommands.h"

namespace zv {

struct HotKey {
    int id;
    int key;  // stored key code, with Alt
};

class KeyMap {
  public:
    KeyMap();

    int Key(KeyCommand command) const;
    // Fixed commands keep their keys.
    void SetKey(KeyCommand command, int key);

    // The command a key runs: the first in table order, so of two commands given one key the
    // earlier wins.
    std::optional<KeyCommand> CommandOf(int key) const;

    // The thirteen hot keys in table order.
    std::vector<HotKey> HotKeys() const;

    // Reads the eleven keys with `read(setting, default)`; a value that names no usable key
    // (below 48, above 255) keeps the default.
    void Load(const std::function<int(const std::string& setting, int defaultKey)>& read);
    // Writes the eleven keys with `write(setting, key)`.
    void Save(const std::function<void(const std::string& setting, int key)>& write) const;

  private:
    std::array<int, kAllCommands> keys_;
};

}  // namespace zv
