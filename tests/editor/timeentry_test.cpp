// The overwrite-style m:ss entry: what each key and click does to the text and the caret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/timeentry.h"

namespace {

using zv::TimeEntry;
using zv::TimeKey;

// One step: a key (pressed and released, digit for TimeKey::Digit) or a click at a position.
struct Step {
    // Ignored for click steps, which the loop below handles first.
    TimeKey key;
    char digit = 0;
    int click = -1;  // >= 0: a mouse click there instead of a key
};
// Builds a digit key step. For example, D('3') presses '3'.
Step D(char c) {
    return {TimeKey::Digit, c};
}
const Step kBack{TimeKey::Backspace}, kLeft{TimeKey::Left}, kRight{TimeKey::Right}, kOther{TimeKey::Other};
// The key is only a placeholder here, because click >= 0 makes the loop skip KeyDown and KeyUp.
Step Click(int pos) {
    return {TimeKey::Other, 0, pos};
}

// A start text, then steps applied after Enter, then the text and selection expected at the end.
struct Case {
    const char* name;
    const char* start;
    std::vector<Step> steps;
    const char* text;
    int selStart;
    int selLength;
};

// Example "a fourth digit at the end is refused": in "3:45", typing 1, 2 and 3 overwrites each
// selected digit and steps over the colon, ending at caret 4 with nothing selected. A further 9
// then changes nothing.
TEST(TimeEntry, KeysAndClicksAfterEntering) {
    const Case cases[] = {
        {"entering selects the minutes digit", "0:00", {}, "0:00", 0, 1},
        {"a digit overwrites and steps over the colon", "0:00", {D('3')}, "3:00", 2, 1},
        {"three digits fill the time", "0:00", {D('3'), D('4'), D('5')}, "3:45", 4, 0},
        {"a fourth digit at the end is refused", "3:45", {D('1'), D('2'), D('3'), D('9')}, "1:23", 4, 0},
        {"left from the seconds skips the colon", "1:23", {kRight, kLeft}, "1:23", 0, 1},
        {"left at the start stays", "1:23", {kLeft}, "1:23", 0, 1},
        {"right steps over the colon", "1:23", {kRight}, "1:23", 2, 1},
        {"right to the end selects nothing", "1:23", {kRight, kRight, kRight}, "1:23", 4, 0},
        {"right at the end stays there", "1:23", {kRight, kRight, kRight, kRight}, "1:23", 4, 0},
        {"left from the end goes back two", "1:23", {kRight, kRight, kRight, kLeft}, "1:23", 2, 1},
        {"overwrite only the seconds", "1:23", {kRight, D('5'), D('9')}, "1:59", 4, 0},
        {"other keys change nothing", "1:23", {kOther, kOther}, "1:23", 0, 1},
        {"backspace removes the selected digit", "1:23", {kBack}, ":23", 0, 1},
        {"a click on the colon selects the minutes", "1:23", {Click(1)}, "1:23", 0, 1},
        {"a click on a seconds digit selects it", "1:23", {Click(3)}, "1:23", 3, 1},
        {"a click after the text selects nothing", "1:23", {Click(4)}, "1:23", 4, 0},
        {"typing after a click overwrites there", "1:23", {Click(2), D('4')}, "1:43", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeEntry e(c.start);
        // Every case begins from Enter, which selects the first character.
        e.Enter();
        for (const Step& s : c.steps) {
            if (s.click >= 0) {
                // A click is a zero-length Select at the position followed by MouseUp there. The
                // entry decides the selection on release: Click(1) on the colon ends as 0,1 and
                // Click(4) ends as 4,0.
                e.Select(s.click, 0);
                e.MouseUp(s.click);
                continue;
            }
            // Each key is pressed and released, as a real keystroke would be.
            e.KeyDown(s.key, s.digit);
            e.KeyUp(s.key);
        }
        EXPECT_EQ(e.Text(), c.text);
        EXPECT_EQ(e.SelStart(), c.selStart);
        EXPECT_EQ(e.SelLength(), c.selLength);
    }
}

TEST(TimeEntry, KeyFilterLetsThroughDigitsBackspaceAndArrowsOnly) {
    EXPECT_TRUE(TimeEntry::KeyAllowed(TimeKey::Digit));
    EXPECT_TRUE(TimeEntry::KeyAllowed(TimeKey::Backspace));
    EXPECT_TRUE(TimeEntry::KeyAllowed(TimeKey::Left));
    EXPECT_TRUE(TimeEntry::KeyAllowed(TimeKey::Right));
    EXPECT_FALSE(TimeEntry::KeyAllowed(TimeKey::Other));
    // A filtered key and a non-digit character do nothing to the text.
    TimeEntry e("1:23");
    e.Enter();
    // KeyDown reports false for a key it ignores: a filtered key, or a digit key whose character
    // is not a digit.
    EXPECT_FALSE(e.KeyDown(TimeKey::Other));
    EXPECT_FALSE(e.KeyDown(TimeKey::Digit, 'x'));
    EXPECT_EQ(e.Text(), "1:23");
    EXPECT_EQ(e.SelLength(), 1);
}

TEST(TimeEntry, ShortTextsNeverSelectPastTheirEnd) {
    // With no text, there is no character for Enter to select.
    TimeEntry e("");
    e.Enter();
    EXPECT_EQ(e.SelLength(), 0);
    EXPECT_TRUE(e.KeyDown(TimeKey::Digit, '2'));  // an empty box takes a digit
    e.KeyUp(TimeKey::Digit);
    EXPECT_EQ(e.Text(), "2");
    EXPECT_EQ(e.SelStart(), 1);
    EXPECT_EQ(e.SelLength(), 0);
    // Start and length are both clamped to the one-character text.
    e.Select(9, 9);  // out of range is kept inside
    EXPECT_EQ(e.SelStart(), 1);
    EXPECT_EQ(e.SelLength(), 0);
}

}  // namespace
