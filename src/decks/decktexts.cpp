/*
 * Time texts, a tolerant number parser for playlist cells, the intro mark in seconds, and a
 * locale-aware pitch label.
 */
#include "decks/decktexts.h"

#include <charconv>

#include "core/timetext.h"

namespace zv::decktexts {

std::string MinutesText(int minutes, bool remaining) {
    std::string text = std::to_string(minutes);
    // For minutes below 100 both forms take three characters: 3 gives "- 3" and 12 gives "-12".
    if (remaining) text.insert(0, text.size() == 1 ? "- " : "-");
    return text;
}

std::string MinutesSeconds(int seconds) {
    // The value is scaled by 100 in 64 bits, so large counts cannot overflow int.
    return zv::FormatMinSec(int64_t{seconds} * 100);
}

// Spaces are trimmed and one '+' is dropped because from_chars rejects it. " +12 " gives 12, while
// "12a" or an out-of-range value gives the fallback.
int IntOf(std::string_view cell, int fallback) {
    while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
    if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (cell.empty() || ec != std::errc() || end != cell.data() + cell.size()) return fallback;
    return value;
}

int IntroSecondsOf(std::string_view intro) {
    if (intro.size() != 4 || intro[1] != ':') return 0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(intro[0]) || !digit(intro[2]) || !digit(intro[3])) return 0;
    // For example, "1:05" gives 65; "10:05" has five characters and gives 0.
    return 60 * (intro[0] - '0') + 10 * (intro[2] - '0') + (intro[3] - '0');
}

std::string PitchLabel(int value, const QLocale& locale) {
    // For example, 1012 gives 1.2. Only positive values get a '+', since toString writes the minus
    // itself.
    const double p = (value - 1000) * 0.1;
    QString text = locale.toString(p, 'f', 1);
    if (p > 0) text.prepend(QLatin1Char('+'));
    return (text + QLatin1Char('%')).toStdString();
}

}  // namespace zv::decktexts
