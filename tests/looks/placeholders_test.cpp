/*
 * Checks two string helpers against one table: FillEvery must replace each occurrence of a
 * placeholder with a value and FillFirst only the first. Neither may treat other percent
 * sequences, a lone or doubled percent sign, or a placeholder inside the inserted value as
 * anything but literal text.
 */
#include "looks/placeholders.h"

#include <gtest/gtest.h>

namespace {

// Texts from language files are never a format: only the placeholder asked for changes.
TEST(Placeholders, FillEveryAndFillFirst) {
    struct Case {
        const char* text;
        const char* placeholder;
        const char* value;
        // Expected result of FillEvery; for "%n%n%n" filled with "x" it is "xxx".
        const char* every;
        // Expected result of FillFirst; for "%n%n%n" it is "x%n%n", with only the leftmost
        // occurrence replaced.
        const char* first;
    } cases[] = {
        {"Track is already in player %P!", "%P", "2", "Track is already in player 2!",
         "Track is already in player 2!"},
        {"player %P down, headphone to player %P.", "%P", "1", "player 1 down, headphone to player 1.",
         "player 1 down, headphone to player %P."},
        {"Delete %n from the database?", "%n", "A - B", "Delete A - B from the database?",
         "Delete A - B from the database?"},
        {"%n%n%n", "%n", "x", "xxx", "x%n%n"},
        {"%s %d %x %1 100%", "%n", "boom", "%s %d %x %1 100%", "%s %d %x %1 100%"},
        {"%s then %j", "%j", "%s", "%s then %s", "%s then %s"},
        // A value holding the placeholder is not filled again.
        {"%P and %P", "%P", "%P", "%P and %P", "%P and %P"},
        {"%", "%P", "1", "%", "%"},
        {"%%P", "%P", "1", "%1", "%1"},
        {"", "%P", "1", "", ""},
        {"no placeholder", "%j", "jingle", "no placeholder", "no placeholder"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // Each case runs through both helpers on the same text, and a failure message shows that
        // text.
        EXPECT_EQ(zv::FillEvery(text, QString::fromUtf8(c.placeholder), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.every))
            << c.text;
        EXPECT_EQ(zv::FillFirst(text, QString::fromUtf8(c.placeholder), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.first))
            << c.text;
    }
}

}  // namespace
