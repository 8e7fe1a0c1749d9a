/*
 * Writes and reads the one-line comma list through two layers. AppendCommaItem quotes an item only
 * when CommaItemNeedsQuotes asks for it, and CommaText joins items through it. ReadCommaItem takes
 * one item at a position and steps over the separator after it, and ParseCommaText calls it until
 * no item starts. Both sides treat NUL as the end of the text and characters 1..32 as blanks.
 */
#include "grid/commalist.h"

namespace zv {

namespace {

// Blanks are 1..32; NUL is left out so that it still stops the reader instead of being skipped.
inline bool IsBlank(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 1 && b <= 32;
}

}  // namespace

bool CommaItemNeedsQuotes(std::string_view item) {
    for (char c : item) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0) return false;  // the text ends here as far as the reader is concerned
        // A space counts too, since an unquoted item would end at it when read back.
        if (b <= 32 || c == '"' || c == ',') return true;
    }
    return false;
}

void AppendCommaItem(std::string& out, std::string_view item) {
    // A NUL ends the line for the reader: written, it would take every later item of the row
    // with it. The item ends there instead.
    item = item.substr(0, item.find('\0'));
    if (!CommaItemNeedsQuotes(item)) {
        out.append(item);
        return;
    }
    out += '"';
    size_t start = 0;
    for (size_t i = 0; i < item.size(); ++i) {
        // Each quote is copied with the text before it and then written once more, so a"b becomes
        // "a""b".
        if (item[i] == '"') {
            out.append(item.substr(start, i + 1 - start));
            out += '"';
            start = i + 1;
        }
    }
    out.append(item.substr(start));
    out += '"';
}

namespace {

template <typename Items>
std::string CommaTextOf(const Items& items) {
    // One empty item alone would write an empty line, which reads back as no items; an item
    // starting with NUL counts as empty, as AppendCommaItem would cut it there.
    if (items.size() == 1 && std::string_view(items[0]).substr(0, items[0].find('\0')).empty()) return "\"\"";
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        AppendCommaItem(out, items[i]);
    }
    return out;
}

}  // namespace

std::string CommaText(const std::vector<std::string>& items) {
    return CommaTextOf(items);
}
std::string CommaTextOfViews(const std::vector<std::string_view>& items) {
    return CommaTextOf(items);
}

void SkipCommaBlanks(std::string_view text, size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

bool ReadCommaItem(std::string_view text, size_t& pos, std::string& out) {
    out.clear();
    if (pos >= text.size() || text[pos] == '\0') return false;
    if (text[pos] == '"') {
        ++pos;
        while (pos < text.size()) {
            const size_t q = text.find('"', pos);
            if (q == std::string_view::npos) {  // no closing quote: the rest of the text
                out.append(text.substr(pos));
                pos = text.size();
                break;
            }
            out.append(text.substr(pos, q - pos));
            // A doubled quote is one quote of the item and the item goes on; any other quote
            // closes it.
            if (q + 1 < text.size() && text[q + 1] == '"') {
                out += '"';
                pos = q + 2;
            } else {
                pos = q + 1;
                break;
            }
        }
    } else {
        const size_t start = pos;
        while (pos < text.size() && static_cast<unsigned char>(text[pos]) > 32 && text[pos] != ',') ++pos;
        out.append(text.substr(start, pos - start));
    }
    SkipCommaBlanks(text, pos);
    if (pos < text.size() && text[pos] == ',') {
        ++pos;
        SkipCommaBlanks(text, pos);
    }
    return true;
}

std::vector<std::string> ParseCommaText(std::string_view text) {
    std::vector<std::string> items;
    size_t pos = 0;
    SkipCommaBlanks(text, pos);
    std::string item;
    while (ReadCommaItem(text, pos, item)) items.push_back(item);
    return items;
}

}  // namespace zv
