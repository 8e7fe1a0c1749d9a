// The comma list: one line of texts separated by commas, as the grid files and the playlist
// file store a row. Any thread.
//
// Writing: items are joined with "," (no comma after the last). An item is written in double
// quotes when it holds a space, a control character (1..31), a double quote or a comma; a quote
// inside is doubled. An item ends at its first NUL character (the reader could not see past it).
// A list of one empty item is written as "" (two quote characters); an empty
// list as an empty line.
//
// Reading: leading characters 1..32 are skipped; an item starting with a quote runs to its
// closing quote ("" inside stands for one quote; without a closing quote it runs to the end);
// any other item runs up to the next character 0..32 or comma. After an item, characters 1..32
// are skipped, then one comma and the characters 1..32 after it. So ",," gives an empty item
// but a comma at the end of the line gives none. A NUL character ends the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv {

// True when the item must be written in quotes.
bool CommaItemNeedsQuotes(std::string_view item);
// Appends one item (quoted when needed) to `out`.
void AppendCommaItem(std::string& out, std::string_view item);
// The comma list of the items.
std::string CommaText(const std::vector<std::string>& items);
std::string CommaTextOfViews(const std::vector<std::string_view>& items);
// The items of a comma list.
std::vector<std::string> ParseCommaText(std::string_view text);

// Low-level reader: reads the next item at `pos` (which must point at an item, that is after
// the leading blanks) into `out` (replaced), then skips the separator as the rules say. Returns
// false when no item starts at `pos` (end of text or NUL).
bool ReadCommaItem(std::string_view text, size_t& pos, std::string& out);
// Skips the leading characters 1..32 of a list.
void SkipCommaBlanks(std::string_view text, size_t& pos);

}  // namespace zv
