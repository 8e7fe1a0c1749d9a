// The overwrite-style m:ss entry of the intro and outro boxes: a four-character text in which
// position 0 is the minutes digit, 1 the colon, 2 and 3 the seconds. The caret always sits on
// one selected character, so a typed digit replaces it and the caret steps over the colon.
// The box widget hands every key and click to this state and shows the text and selection it
// gives back. Plain value type; any thread.
#pragma once

#include <string>

namespace zv {

enum class TimeKey { Digit, Backspace, Left, Right, Other };

class TimeEntry {
  public:
    static constexpr int kLength = 4;

    explicit TimeEntry(std::string text = "0:00") : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    // Puts the caret at `start` with `length` characters selected (kept inside the text).
    void Select(int start, int length);

    // Entering the box: the caret goes to position 0 with one character selected.
    void Enter();
    // Key-down filter: only digits, backspace and the left and right arrows get through.
    static bool KeyAllowed(TimeKey key);
    // The key's own effect on the text, as an edit box does it: a digit replaces the selection
    // (or is inserted when nothing is selected and the text is not full), backspace removes the
    // selection or the character before the caret, the arrows drop the selection at its left or
    // right end. False (and nothing changed) when the key is filtered out or has no effect.
    bool KeyDown(TimeKey key, char digit = 0);
    // After the key is released: left moves one back (over the colon to 0), right stays at the
    // end, a caret on the colon moves past it; one character is selected unless at the end.
    void KeyUp(TimeKey key);
    // After a mouse click that put the caret at `pos`: a caret on the colon moves to 0, and one
    // character is selected there.
    void MouseUp(int pos);

  private:
    void SelectAt(int pos);

    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
};

}  // namespace zv
