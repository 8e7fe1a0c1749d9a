/*
 * Gives the grid's text rules: byte-wise folding of A to Z for comparing, sort keys and searching,
 * and readers that turn a cell's text into a number or a count of seconds. Each reader trims
 * spaces first and returns nullopt rather than a partial value when a character does not fit.
 * FoldedFinder folds its needle once when built, while haystack bytes are folded one at a time
 * during Find, so a search copies no text.
 */
#include "grid/gridtext.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zv {

std::string FoldedAZ(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(FoldAZ(static_cast<unsigned char>(c)));
    return out;
}

int CompareFoldedAZ(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldAZ(static_cast<unsigned char>(a[i]));
        const unsigned char y = FoldAZ(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Byte i lands in bits 56-8i and missing bytes stay 0, so "Ab" gives 0x6162000000000000 and sorts
// before "abc" as CompareFoldedAZ does.
uint64_t FoldedPrefix(std::string_view text) {
    uint64_t key = 0;
    const size_t n = std::min<size_t>(text.size(), 8);
    for (size_t i = 0; i < 8; ++i) {
        key <<= 8;
        if (i < n) key |= FoldAZ(static_cast<unsigned char>(text[i]));
    }
    return key;
}

FoldedFinder::FoldedFinder(std::string_view needle) : needle_(FoldedAZ(needle)) {
    const size_t m = needle_.size();
    for (size_t& s : skip_) s = m;
    if (m == 0) return;
    // The last needle byte stays out of the table, as Horspool requires; the upper-case twin gets
    // the same shift because Find looks up the raw haystack byte. For "Abc": a and A shift 2, b
    // and B shift 1, any other byte 3.
    for (size_t i = 0; i + 1 < m; ++i) {
        const auto b = static_cast<unsigned char>(needle_[i]);
        skip_[b] = m - 1 - i;
        if (b >= 'a' && b <= 'z') skip_[b - 32] = m - 1 - i;
    }
}

size_t FoldedFinder::Find(std::string_view hay, size_t from) const {
    const size_t m = needle_.size();
    // hay.size() < m is tested before hay.size() - m, so the unsigned subtraction never wraps.
    if (m == 0 || hay.size() < m || from > hay.size() - m) return std::string_view::npos;
    const auto* h = reinterpret_cast<const unsigned char*>(hay.data());
    const auto* n = reinterpret_cast<const unsigned char*>(needle_.data());
    const unsigned char last = n[m - 1];
    size_t pos = from;
    const size_t end = hay.size() - m;
    if (m == 1) {
        for (; pos <= end; ++pos)
            if (FoldAZ(h[pos]) == last) return pos;
        return std::string_view::npos;
    }
    while (pos <= end) {
        const unsigned char c = FoldAZ(h[pos + m - 1]);
        if (c == last) {
            size_t i = 0;
            while (i + 1 < m && FoldAZ(h[pos + i]) == n[i]) ++i;
            if (i + 1 == m) return pos;
        }
        // The shift comes from the raw byte under the window's end, whether or not the window
        // matched.
        pos += skip_[h[pos + m - 1]];
    }
    return std::string_view::npos;
}

namespace {

std::string_view Trim(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

char LocaleDecimalPoint() {
    const QString dp = QLocale().decimalPoint();
    // A decimal point longer than one character or outside ASCII falls back to '.'.
    return dp.size() == 1 && dp[0].unicode() < 128 ? static_cast<char>(dp[0].unicode()) : '.';
}

}  // namespace

std::optional<double> ReadGridNumber(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    const char dp = LocaleDecimalPoint();
    char buf[64];
    if (text.size() >= sizeof(buf)) return std::nullopt;
    size_t n = 0;
    for (char c : text) {
        if (c == dp) {
            buf[n++] = '.';
        } else if (c == '.' && dp != '.') {
            return std::nullopt;
        } else if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E') {
            buf[n++] = c;
        } else {
            return std::nullopt;
        }
    }
    const char* begin = buf;
    // std::from_chars does not accept a leading '+', so it is stepped over.
    if (buf[0] == '+') ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, buf + n, value, std::chars_format::general);
    // Text that from_chars left over, such as "-2" in "1-2", fails the whole read.
    if (ec != std::errc() || ptr != buf + n || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> ReadGridTime(std::string_view text) {
    text = Trim(text);
    // Up to three parts of digits separated by ':'; every part after the first below 60.
    long parts[3] = {0, 0, 0};
    int count = 0;
    size_t i = 0;
    const size_t size = text.size();
    while (true) {
        const size_t start = i;
        long v = 0;
        while (i < size && text[i] >= '0' && text[i] <= '9' && i - start < 9) v = v * 10 + (text[i++] - '0');
        if (i == start || count == 3) return std::nullopt;
        parts[count++] = v;
        if (i == size || text[i] != ':') break;
        ++i;
    }
    // An empty part, a fourth part or a bare number is no time.
    if (count < 2) return std::nullopt;
    double fraction = 0;
    if (i < size) {
        // A fraction of a second after the last part.
        if (text[i] != '.' || i + 1 == size) return std::nullopt;
        double scale = 0.1;
        for (++i; i < size; ++i, scale /= 10) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            fraction += (text[i] - '0') * scale;
        }
    }
    double value = 0;
    for (int p = 0; p < count; ++p) {
        if (p > 0 && parts[p] > 59) return std::nullopt;
        // Base 60 from the left: "1:02:03.5" gives (1*60+2)*60+3 = 3723, plus 0.5.
        value = value * 60 + static_cast<double>(parts[p]);
    }
    return value + fraction;
}

std::optional<double> ReadGridDateTime(std::string_view text) {
    text = Trim(text);
    if (text.empty() || text.size() > 64) return std::nullopt;
    std::string_view datePart = text;
    std::optional<double> timeOfDay = 0.0;
    if (const size_t sp = text.find(' '); sp != std::string_view::npos) {
        datePart = text.substr(0, sp);
        timeOfDay = ReadGridTime(text.substr(sp + 1));
        if (!timeOfDay) return std::nullopt;
        // A time after a date is a time of day: h:mm or h:mm:ss.
        if (text.substr(sp + 1).find(':') == std::string_view::npos) return std::nullopt;
        const std::string_view t = Trim(text.substr(sp + 1));
        // ReadGridTime reads two parts as m:ss, so one colon after a date is scaled up: "9:30"
        // gives 570, then 34200 seconds.
        if (std::count(t.begin(), t.end(), ':') == 1) *timeOfDay *= 60;  // h:mm
    }
    const QString ds = QString::fromUtf8(datePart.data(), static_cast<qsizetype>(datePart.size()));
    QDate date = QDate::fromString(ds, Qt::ISODate);
    // ISO is tried first; the locale's short form gets a turn only when that fails.
    if (!date.isValid()) date = QLocale().toDate(ds, QLocale::ShortFormat);
    if (!date.isValid()) return std::nullopt;
    // Days count from the Julian day number, times 86400 seconds, plus the time of day.
    return static_cast<double>(date.toJulianDay()) * 86400.0 + *timeOfDay;
}

}  // namespace zv
