// The ID3v1 tag (the last 128 bytes of an MP3 file), read and written by our own code.
// Texts are UTF-8 here and Windows-1252 in the file; widths count the bytes in the file.
// Reentrant: functions may run on any thread, on different files at once.
#pragma once

#include <string>
#include <string_view>

namespace zv {

struct Id3v1Texts {
    std::string title, artist, album, year, comment;
    std::string genre = "Unknown";  // a name of Id3v1Genres()
};

enum Id3v1Result : int {
    kId3v1Ok = 0,
    kId3v1CannotOpen = 1,   // cannot be opened (for reading, or for update when writing)
    kId3v1NoTag = 2,        // reading: no "TAG" 128 bytes before the end, or a short read
    kId3v1TooShort = 3,     // reading: the file is shorter than 128 bytes
    kId3v1WriteFailed = 4,  // writing: the 128 bytes did not all reach the file
};

// Fills texts from the tag (each field up to its first zero byte, white space trimmed). texts is
// left alone unless the result is kId3v1Ok.
int ReadId3v1Tag(const std::string& path, Id3v1Texts& texts);

// Overwrites the tag in place when the file ends with one, else appends one. Fields are cut to
// their widths, trimmed (trailing white space becomes zero bytes), and the genre byte is the
// name's code (255 for "Unknown", 254 for a name not in the list).
int WriteId3v1Tag(const std::string& path, const Id3v1Texts& texts);

// The 128 bytes WriteId3v1Tag writes.
std::string RenderId3v1Tag(const Id3v1Texts& texts);

// UTF-8 text in its closest Windows-1252 form: letters Windows-1252 lacks lose their accents
// ("Dvořák" becomes "Dvorak", "Łódź" "Lodz"); what has no such form becomes '?'.
std::string ClosestWindows1252(std::string_view text);

// Blank, tab, line feed, vertical tab, form feed and carriage return removed at both ends.
std::string TrimId3v1Text(std::string text);

}  // namespace zv
