// The short scramble older installations stored for the management password. Reentrant.
#pragma once

#include <string>
#include <string_view>

namespace zv {

// Starts from 5 and multiplies, keeping the low 32 bits, by 201 + 2 * place for the capitals
// A..Z, 301 + 2 * place for the small letters a..z and 888 for every other character; the result
// in upper-case hexadecimal without leading zeros ("" gives "5", "abc" gives "84A431F").
// `text` is UTF-8 and each character counts once, however many bytes it takes, so a scramble
// made from the same text in an 8-bit code page matches.
std::string Decode(std::string_view text);

// The number of characters of UTF-8 text, counted as Decode counts them.
int CharacterCount(std::string_view text);

}  // namespace zv
