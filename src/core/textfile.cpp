/*
 * Converts between UTF-8 and Windows-1252 and turns raw file bytes into lines. SplitLines breaks
 * text at any line ending and hands each line to DecodeLine, which keeps valid UTF-8 and otherwise
 * maps every byte through Windows-1252. Each line is judged alone, so one Windows-1252 line does
 * not change how its neighbours decode. DecodeUtf8 is the single decoder under both the validity
 * check and the conversion back.
 */
#include "core/textfile.h"

namespace zv {

namespace {

// Windows-1252 code points for bytes 0x80..0x9F; the rest of the byte range is Latin-1.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Encodes cp as 1 to 4 bytes: é (U+00E9) becomes C3 A9 and € (U+20AC) becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one code point at text[i]; returns its length, or 0 when the sequence is malformed.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are refused. For example, C0 80 decodes
    // to 0, which is below the two-byte minimum of 0x80, so it counts as malformed.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        // Plain ASCII runs are the common case in every file the system reads.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        const size_t len = DecodeUtf8(text, i, cp);
        // A single malformed sequence makes the whole text invalid.
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else if (b < 0xA0) {
            AppendUtf8(out, kCp1252High[b - 0x80]);
        } else {
            // Bytes 0xA0..0xFF are Latin-1 and equal their code point; 0xE9 is é.
            AppendUtf8(out, b);
        }
    }
    return out;
}

std::string Utf8ToWindows1252(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) {  // not UTF-8 at this point: keep the byte as it is
            out += text[i];
            ++i;
            continue;
        }
        i += len;
        // U+0080..U+009F fall through to the table, because those bytes stand for other characters
        // in Windows-1252.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        // Code points found in the table map back to their byte. U+0081 and the four other
        // undefined bytes sit in the table as themselves, so they survive a round trip. Any other
        // character becomes `replacement`.
        char mapped = replacement;
        for (int k = 0; k < 32; ++k) {
            if (kCp1252High[k] == cp) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

std::string DecodeLine(std::string_view raw) {
    if (IsValidUtf8(raw)) return std::string(raw);
    return Windows1252ToUtf8(raw);
}

std::vector<std::string> SplitLines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') continue;
        lines.push_back(DecodeLine(text.substr(start, i - start)));
        // A CR directly followed by LF is one break. So 'a\r\nb\n' gives 'a' and 'b', while
        // 'a\n\n' gives 'a' and an empty line.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(DecodeLine(text.substr(start)));
    return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
    auto data = ReadWholeFile(path);
    if (!data) return std::nullopt;
    return SplitLines(*data);
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    size_t total = 0;
    // Each line adds its two-byte CR LF to the reserved length.
    for (const auto& l : lines) total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace zv
