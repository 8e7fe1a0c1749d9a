// The decks' small text and number rules: time display texts, the intro countdown, the pitch
// label, the intro mark in seconds, and a playlist cell as a number.
// Pure functions; any thread.
#pragma once

#include <QLocale>
#include <string>
#include <string_view>

namespace zv::decktexts {

// The minutes display: the decimal minutes; time left is prefixed "- " for one digit, "-" for more.
std::string MinutesText(int minutes, bool remaining);
// "m:ss" for a number of seconds (0 gives "0:00").
std::string MinutesSeconds(int seconds);
// The intro mark "m:ss" in seconds when it has exactly four characters, else 0 (also for a text
// that is not a time).
int IntroSecondsOf(std::string_view intro);
// A playlist cell as a signed integer; `fallback` when it is empty or not a number.
int IntOf(std::string_view cell, int fallback);
// The pitch label for a slider value (1000 is normal speed, steps of 0.1 %): "+1,2%" for 1012
// with a comma separator, "0.0%" for 1000, "-0.1%" for 999.
std::string PitchLabel(int value, const QLocale& locale = QLocale());

}  // namespace zv::decktexts
