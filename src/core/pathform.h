// File paths in the system's text files (library, jingle list, playlists). A Linux file name is
// any bytes, and one brought from an older system is often Latin-1, not UTF-8; the files are read
// as UTF-8 with a Windows-1252 fallback, which would turn such a name into another one. So a path
// that is not valid UTF-8 is stored as a "file://" URL with its bytes percent-encoded, which reads
// back byte for byte; every other path is stored as it is. (A stored text that happens to start
// with "file://" is escaped too, so the form is never ambiguous.) Any thread.
#pragma once

#include <string>
#include <string_view>

namespace zv {

inline constexpr std::string_view kStoredPathPrefix = "file://";

// True when the stored text is in the escaped form.
inline bool IsStoredPathForm(std::string_view text) {
    return text.starts_with(kStoredPathPrefix);
}

// The path as it is written to a file.
std::string StoredPathForm(std::string_view path);

// The path a stored text names: the escaped form decoded (a "localhost" host is dropped, as in
// the URLs other players write), anything else as it is.
std::string PathFromStoredForm(std::string_view stored);

}  // namespace zv
