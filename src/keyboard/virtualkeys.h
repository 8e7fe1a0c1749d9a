// Key codes as the settings store them (80 = P, 96..111 the numeric keypad, 188 comma, 190 full
// stop: the codes older installations wrote), and the one table between them and Qt's keys.
// Reentrant.
#pragma once

#include <Qt>
#include <string>

namespace zv {

inline constexpr int kVkNumpad0 = 96;
inline constexpr int kVkNumpadLast = 111;  // keypad "/"
inline constexpr int kVkF1 = 112;
inline constexpr int kVkComma = 188;
inline constexpr int kVkPeriod = 190;

// The stored code of a Qt key event; 0 when the key has none. Keypad keys (KeypadModifier) get
// their keypad codes; shifted symbols count as the key they are on ("<" is the comma key).
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

// A Qt key for a stored code and whether it is a keypad key; {0, false} for an unknown code.
struct QtKeyOfVirtualKey {
    int key = 0;
    bool keypad = false;
};
QtKeyOfVirtualKey QtKeyFromVirtualKey(int vk);

// The text a shortcut box shows for a stored code: letters and digits as themselves, other keys
// by name, the keypad with the prefix "numpad " ("numpad 5" for 101, "numpad +" for 107).
// Empty for a code that names no key.
std::string TextHotkey(int vk);

}  // namespace zv
