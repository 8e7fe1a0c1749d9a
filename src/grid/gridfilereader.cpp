#include "grid/gridfilereader.h"

#include <array>
#include <cstring>

#include "core/textfile.h"
#include "grid/commalist.h"

namespace zv {

namespace {

// The end of the record that starts at `pos`: the first line break outside a quoted item. A
// quote starts a quoted item only where an item starts (at the start, or after a comma or a
// blank); one that is never closed does not carry the item past its own line.
size_t RecordEnd(std::string_view text, size_t start) {
    static const auto special = [] {
        std::array<bool, 256> t{};
        t['\r'] = t['\n'] = t['"'] = true;
        return t;
    }();
    const size_t size = text.size();
    const char* data = text.data();
    size_t pos = start;
    while (true) {
        while (pos < size && !special[static_cast<unsigned char>(data[pos])]) ++pos;
        if (pos >= size) return size;
        if (data[pos] != '"') return pos;  // CR or LF
        const auto prev = static_cast<unsigned char>(pos == start ? ',' : data[pos - 1]);
        if (prev != ',' && !(prev >= 1 && prev <= 32)) {
            ++pos;  // a quote inside a plain item
            continue;
        }
        size_t q = pos + 1;
        while (true) {
            const void* hit = q < size ? std::memchr(data + q, '"', size - q) : nullptr;
            if (!hit) {
                const size_t eol = text.find_first_of("\r\n", pos);
                return eol == std::string_view::npos ? size : eol;
            }
            q = static_cast<const char*>(hit) - data;
            if (q + 1 < size && data[q + 1] == '"') {
                q += 2;
                continue;
            }
            break;
        }
        pos = q + 1;
    }
}

}  // namespace

void ForEachGridRecord(std::string_view text, const std::function<void(std::string_view)>& record) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string decoded;
    // A file that is valid UTF-8 as a whole needs no check per record.
    const bool allUtf8 = IsValidUtf8(text);
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = RecordEnd(text, pos);
        const std::string_view raw = text.substr(pos, end - pos);
        if (allUtf8 || IsValidUtf8(raw)) {
            record(raw);
        } else {
            decoded = Windows1252ToUtf8(raw);
            record(decoded);
        }
        pos = end;
        if (pos < text.size()) {
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
            ++pos;
        }
    }
}

std::optional<std::vector<std::string>> ReadGridRecords(const std::string& path) {
    const auto text = ReadWholeFile(path);
    if (!text) return std::nullopt;
    std::vector<std::string> records;
    ForEachGridRecord(*text, [&](std::string_view r) { records.emplace_back(r); });
    return records;
}

int ParseCommaRecordInto(std::string_view text, GridRow& row, std::string& scratch, bool* wellFormed) {
    size_t pos = 0;
    SkipCommaBlanks(text, pos);
    int count = 0;
    const size_t size = text.size();
    bool good = true;
    while (pos < size && text[pos] != '\0') {
        if (text[pos] == '"') {
            if (wellFormed && good) {
                // The closing quote (a doubled one is a quote inside), then a comma or the end.
                size_t q = pos + 1;
                while (true) {
                    q = text.find('"', q);
                    if (q == std::string_view::npos || q + 1 >= size || text[q + 1] != '"') break;
                    q += 2;
                }
                if (q == std::string_view::npos) {
                    good = false;
                } else {
                    ++q;
                    SkipCommaBlanks(text, q);
                    good = q >= size || text[q] == ',' || text[q] == '\0';
                }
            }
            ReadCommaItem(text, pos, scratch);
            row.AppendCell(scratch);
        } else {
            // Plain item: taken straight from the text.
            const size_t start = pos;
            while (pos<size&& static_cast<unsigned char>(text[pos])> 32 && text[pos] != ',') ++pos;
            row.AppendCell(text.substr(start, pos - start));
            SkipCommaBlanks(text, pos);
            if (pos < size && text[pos] == ',') {
                ++pos;
                SkipCommaBlanks(text, pos);
            } else if (pos < size && text[pos] != '\0') {
                good = false;  // two items with only blanks between them
            }
        }
        ++count;
    }
    if (wellFormed) *wellFormed = good;
    return count;
}

std::string FirstCommaItem(std::string_view text) {
    size_t pos = 0;
    SkipCommaBlanks(text, pos);
    std::string item;
    ReadCommaItem(text, pos, item);
    return item;
}

}  // namespace zv
