/*
 * Keeps a short time text and a selection (start and length) for a time box. KeyDown edits the
 * text at the selection. Then KeyUp or MouseUp selects the single character at the new caret, so
 * the next digit overwrites it. A caret landing on position 1 is moved to 0 or 2.
 */
#include "editor/timeentry.h"

#include <algorithm>

namespace zv {

void TimeEntry::SetText(std::string text) {
    text_ = std::move(text);
    // The caret is clamped into the new text and any selection is dropped.
    selStart_ = std::min<int>(selStart_, static_cast<int>(text_.size()));
    selLength_ = 0;
}

void TimeEntry::Select(int start, int length) {
    const int size = static_cast<int>(text_.size());
    selStart_ = std::clamp(start, 0, size);
    selLength_ = std::clamp(length, 0, size - selStart_);
}

void TimeEntry::SelectAt(int pos) {
    selStart_ = std::clamp(pos, 0, static_cast<int>(text_.size()));
    // Nothing to select past the last character.
    selLength_ = selStart_ != kLength && selStart_ < static_cast<int>(text_.size()) ? 1 : 0;
}

void TimeEntry::Enter() {
    SelectAt(0);
}

bool TimeEntry::KeyAllowed(TimeKey key) {
    return key != TimeKey::Other;
}

bool TimeEntry::KeyDown(TimeKey key, char digit) {
    if (!KeyAllowed(key)) return false;
    const int end = selStart_ + selLength_;
    switch (key) {
        case TimeKey::Digit:
            if (digit < '0' || digit > '9') return false;
            // With nothing selected, a digit is inserted, which is refused once the text is
            // kLength long; with a selection, the digit replaces it.
            if (selLength_ == 0 && static_cast<int>(text_.size()) >= kLength) return false;
            text_.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), 1, digit);
            selStart_ += 1;
            selLength_ = 0;
            return true;
        case TimeKey::Backspace:
            if (selLength_ > 0) {
                text_.erase(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_));
            } else {
                if (selStart_ == 0) return false;
                text_.erase(static_cast<size_t>(selStart_ - 1), 1);
                selStart_ -= 1;
            }
            selLength_ = 0;
            return true;
        case TimeKey::Left:
            // With a selection, Left only drops it and leaves the caret at its start; KeyUp then
            // moves back one more.
            if (selLength_ == 0 && selStart_ > 0) selStart_ -= 1;
            selLength_ = 0;
            return true;
        case TimeKey::Right:
            selStart_ = selLength_ > 0 ? end : std::min<int>(selStart_ + 1, static_cast<int>(text_.size()));
            selLength_ = 0;
            return true;
        case TimeKey::Other:
            break;
    }
    return false;
}

void TimeEntry::KeyUp(TimeKey key) {
    // Example: "1:23" with "1" selected and digit 4 gives "4:23" with the caret at 1; KeyUp then
    // moves it to 2 and selects "2".
    int p = selStart_;
    if (key == TimeKey::Left) {
        p -= 1;
        if (p == 1) p = 0;
    } else if (key == TimeKey::Right && p == kLength) {
        // stays at the end
    } else if (p == 1) {
        p = 2;  // over the colon
    }
    SelectAt(std::max(p, 0));
}

void TimeEntry::MouseUp(int pos) {
    SelectAt(pos == 1 ? 0 : pos);
}

}  // namespace zv
