/*
 * StoredPathForm escapes a path only when it is not valid UTF-8 or already starts with the prefix.
 * It does this by adding the prefix and percent-encoding byte by byte. PathFromStoredForm strips
 * that prefix and decodes the escapes back to the same bytes.
 */
#include "core/pathform.h"

#include "core/textfile.h"

namespace zv {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string StoredPathForm(std::string_view path) {
    if (!IsStoredPathForm(path) && IsValidUtf8(path)) return std::string(path);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(kStoredPathPrefix);
    out.reserve(out.size() + path.size() * 2);
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        // Printable ASCII stays readable; '%' itself, controls, spaces and the upper half are
        // encoded, so the stored text is one plain line.
        if (b > 0x20 && b < 0x7F && b != '%') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

std::string PathFromStoredForm(std::string_view stored) {
    if (!IsStoredPathForm(stored)) return std::string(stored);
    std::string_view rest = stored.substr(kStoredPathPrefix.size());
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    std::string out;
    out.reserve(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        // A '%' that is not followed by two hex digits is kept as it stands.
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 &&
            HexValue(rest[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
            i += 2;
        } else {
            out += rest[i];
        }
    }
    return out;
}

}  // namespace zv
