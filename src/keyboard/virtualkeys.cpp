/*
 * Converts between Qt key codes and the stored key codes, and names stored codes for display.
 * Digits, letters, keypad digits and F1 to F24 are computed from their ranges; kTable lists the
 * other keys with a keypad flag that tells a keypad symbol apart from the main key sharing its Qt
 * code, and kShifted maps shifted symbols back to the key they are typed on, so a press with Shift
 * still finds its key.
 */
#include "keyboard/virtualkeys.h"

#include <array>

namespace zv {

namespace {

struct Entry {
    int vk;
    int qtKey;
    // Set for keypad keys; such an entry is taken only when the event carries the keypad modifier.
    bool keypad;
    const char* name;  // nullptr: the key's own character
};

// Letters, digits and the keypad digits are computed; this lists the rest.
constexpr std::array kTable = {
    Entry{8, Qt::Key_Backspace, false, "BkSp"},
    Entry{9, Qt::Key_Tab, false, "Tab"},
    Entry{13, Qt::Key_Return, false, "Enter"},
    Entry{16, Qt::Key_Shift, false, "Shift"},
    Entry{17, Qt::Key_Control, false, "Ctrl"},
    Entry{18, Qt::Key_Alt, false, "Alt"},
    Entry{19, Qt::Key_Pause, false, "Pause"},
    Entry{20, Qt::Key_CapsLock, false, "Caps Lock"},
    Entry{27, Qt::Key_Escape, false, "Esc"},
    Entry{32, Qt::Key_Space, false, "Space"},
    Entry{33, Qt::Key_PageUp, false, "PgUp"},
    Entry{34, Qt::Key_PageDown, false, "PgDn"},
    Entry{35, Qt::Key_End, false, "End"},
    Entry{36, Qt::Key_Home, false, "Home"},
    Entry{37, Qt::Key_Left, false, "Left"},
    Entry{38, Qt::Key_Up, false, "Up"},
    Entry{39, Qt::Key_Right, false, "Right"},
    Entry{40, Qt::Key_Down, false, "Down"},
    Entry{44, Qt::Key_Print, false, "Print"},
    Entry{45, Qt::Key_Insert, false, "Ins"},
    Entry{46, Qt::Key_Delete, false, "Del"},
    Entry{106, Qt::Key_Asterisk, true, "*"},
    Entry{107, Qt::Key_Plus, true, "+"},
    Entry{108, Qt::Key_Comma, true, ","},
    Entry{109, Qt::Key_Minus, true, "-"},
    Entry{110, Qt::Key_Period, true, "."},
    Entry{111, Qt::Key_Slash, true, "/"},
    Entry{144, Qt::Key_NumLock, false, "Num Lock"},
    Entry{145, Qt::Key_ScrollLock, false, "Scroll Lock"},
    Entry{186, Qt::Key_Semicolon, false, ";"},
    Entry{187, Qt::Key_Equal, false, "="},
    Entry{188, Qt::Key_Comma, false, ","},
    Entry{189, Qt::Key_Minus, false, "-"},
    Entry{190, Qt::Key_Period, false, "."},
    Entry{191, Qt::Key_Slash, false, "/"},
    Entry{192, Qt::Key_QuoteLeft, false, "`"},
    Entry{219, Qt::Key_BracketLeft, false, "["},
    Entry{220, Qt::Key_Backslash, false, "\\"},
    Entry{221, Qt::Key_BracketRight, false, "]"},
    Entry{222, Qt::Key_Apostrophe, false, "'"},
};

// Shifted symbols (US layout) and the key they are typed on.
struct Shifted {
    int qtKey;
    int vk;
};
// Only VirtualKeyFromQt reads this; the reverse conversion and the names use the unshifted key.
// Enter and Backtab map to the codes of Return and Tab.
constexpr std::array kShifted = {
    Shifted{Qt::Key_Exclam, '1'},     Shifted{Qt::Key_At, '2'},         Shifted{Qt::Key_NumberSign, '3'},
    Shifted{Qt::Key_Dollar, '4'},     Shifted{Qt::Key_Percent, '5'},    Shifted{Qt::Key_AsciiCircum, '6'},
    Shifted{Qt::Key_Ampersand, '7'},  Shifted{Qt::Key_Asterisk, '8'},   Shifted{Qt::Key_ParenLeft, '9'},
    Shifted{Qt::Key_ParenRight, '0'}, Shifted{Qt::Key_Colon, 186},      Shifted{Qt::Key_Plus, 187},
    Shifted{Qt::Key_Less, 188},       Shifted{Qt::Key_Underscore, 189}, Shifted{Qt::Key_Greater, 190},
    Shifted{Qt::Key_Question, 191},   Shifted{Qt::Key_AsciiTilde, 192}, Shifted{Qt::Key_BraceLeft, 219},
    Shifted{Qt::Key_Bar, 220},        Shifted{Qt::Key_BraceRight, 221}, Shifted{Qt::Key_QuoteDbl, 222},
    Shifted{Qt::Key_Enter, 13},       Shifted{Qt::Key_Backtab, 9},
};

}  // namespace

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // Digits are told apart as keypad or main row by the modifier; letters give the same code
        // with or without Shift.
        return (keypad ? kVkNumpad0 : '0') + (qtKey - Qt::Key_0);
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kVkF1 + (qtKey - Qt::Key_F1);
    // Keypad symbols first, then the main keyboard's; with Num Lock off the keypad's arrows and
    // the like are the ordinary keys.
    for (const Entry& e : kTable) {
        // Example: Qt::Key_Comma with the keypad modifier gives 108, without it 188.
        // Qt::Key_Asterisk without the modifier has no main entry and falls to kShifted, giving
        // the code of '8'.
        if (e.qtKey == qtKey && e.keypad && keypad) return e.vk;
    }
    for (const Entry& e : kTable) {
        if (e.qtKey == qtKey && !e.keypad) return e.vk;
    }
    for (const Shifted& s : kShifted) {
        if (s.qtKey == qtKey) return s.vk;
    }
    // 0 means no stored code; callers drop such keys.
    return 0;
}

QtKeyOfVirtualKey QtKeyFromVirtualKey(int vk) {
    if (vk >= '0' && vk <= '9') return {Qt::Key_0 + (vk - '0'), false};
    if (vk >= 'A' && vk <= 'Z') return {Qt::Key_A + (vk - 'A'), false};
    // Keypad digits come back as Qt digits with the keypad flag set.
    if (vk >= kVkNumpad0 && vk <= kVkNumpad0 + 9) return {Qt::Key_0 + (vk - kVkNumpad0), true};
    if (vk >= kVkF1 && vk < kVkF1 + 24) return {Qt::Key_F1 + (vk - kVkF1), false};
    for (const Entry& e : kTable) {
        if (e.vk == vk) return {e.qtKey, e.keypad};
    }
    // Codes in no range and not in kTable give the value-initialized result.
    return {};
}

std::string TextHotkey(int vk) {
    std::string text;
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        text = std::string(1, static_cast<char>(vk));
    } else if (vk >= kVkNumpad0 && vk <= kVkNumpad0 + 9) {
        text = std::string(1, static_cast<char>('0' + vk - kVkNumpad0));
    } else if (vk >= kVkF1 && vk < kVkF1 + 24) {
        text = "F" + std::to_string(vk - kVkF1 + 1);
    } else {
        for (const Entry& e : kTable) {
            // Each table code is listed once, so at most one name matches; an unknown code leaves
            // the text empty.
            if (e.vk == vk) text = e.name;
        }
    }
    // An empty text stays empty; kVkNumpad0 plus 3 reads "3" and becomes "numpad 3".
    if (!text.empty() && vk >= kVkNumpad0 && vk <= kVkNumpadLast) text = "numpad " + text;
    return text;
}

}  // namespace zv
