// The ID3v1 genre list: 146 names, "Unknown" first, then the names of genre codes 0 to 144.
// Reentrant; the list is built once and never changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv {

const std::vector<std::string>& Id3v1Genres();

// Index of a name in Id3v1Genres() ignoring the case of A to Z; -1 when it is not there.
int Id3v1GenreIndex(std::string_view name);

// The name for a genre byte: codes 0..144 give their name, every other byte "Unknown".
const std::string& Id3v1GenreName(unsigned char code);

// The genre byte for a name: its index minus one in its low 8 bits, so "Unknown" gives 255 and
// a name not in the list 254.
unsigned char Id3v1GenreCode(std::string_view name);

}  // namespace zv
