// Reading and writing the system's text files (library, jingle list, structure rules, playlists).
// All functions are reentrant and may be called from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fileio.h"

namespace zv {

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Windows-1252 (a superset of Latin-1 for printable text) to UTF-8 and back. Characters that
// Windows-1252 cannot hold become `replacement` on the way out.
std::string Windows1252ToUtf8(std::string_view text);
std::string Utf8ToWindows1252(std::string_view text, char replacement = '?');

// A line as stored on disk: UTF-8 when valid, else taken as Windows-1252 (files brought over
// from older installations keep their accented letters).
std::string DecodeLine(std::string_view raw);

// Splits text into lines at CR LF, LF or a lone CR, after dropping a UTF-8 byte-order mark.
// Each line is decoded with DecodeLine. A final line break does not make an extra empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Reads a file as decoded lines; nullopt when it cannot be opened or read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// Joins lines with CR LF after each one (the form every file of the system is written in).
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace zv
