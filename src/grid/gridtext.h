// Text rules of the sort grid: lower case in the letters A to Z only (byte by byte, so UTF-8
// text is compared by its bytes), substring search in that case, and the number, time and
// date-time readings used by the sort styles. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// 'A'..'Z' to 'a'..'z'; every other byte unchanged.
inline unsigned char FoldAZ(unsigned char b) {
    return (b >= 'A' && b <= 'Z') ? b + 32 : b;
}
std::string FoldedAZ(std::string_view text);
// Compares as unsigned bytes after folding A-Z; a prefix comes first. <0, 0, >0.
int CompareFoldedAZ(std::string_view a, std::string_view b);
// The first 8 folded bytes, big-endian, zero-padded: ordering by it agrees with CompareFoldedAZ
// whenever two prefixes differ.
uint64_t FoldedPrefix(std::string_view text);

// Finds a text anywhere inside another, A-Z case-blind (Horspool). An empty needle finds nothing.
class FoldedFinder {
  public:
    explicit FoldedFinder(std::string_view needle);
    bool Empty() const { return needle_.empty(); }
    // Position of the first occurrence at or after `from`, or npos.
    size_t Find(std::string_view haystack, size_t from = 0) const;
    bool In(std::string_view haystack) const { return Find(haystack) != std::string_view::npos; }
    size_t Size() const { return needle_.size(); }

  private:
    std::string needle_;  // folded
    size_t skip_[256];
};

// A number in the locale's form (decimal point of QLocale(); surrounding spaces allowed).
std::optional<double> ReadGridNumber(std::string_view text);
// A length or time "m:ss" (minutes and seconds, any number of minutes) or "h:mm:ss", in
// seconds; a fraction of a second after "." is allowed on the last part.
std::optional<double> ReadGridTime(std::string_view text);
// A date, optionally followed by a time: ISO (yyyy-mm-dd) or the locale's short date form; in
// seconds since the epoch.
std::optional<double> ReadGridDateTime(std::string_view text);

}  // namespace zv
