// Sorting: the style of a column and the stable multi-key sort by permuting rows.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "grid/commalist.h"
#include "grid/gridtext.h"
#include "grid/sortgridcore.h"

namespace zv {

namespace {

bool IsTextStyle(TSortStyle s) {
    return s != TSortStyle::ssNumeric && s != TSortStyle::ssDateTime && s != TSortStyle::ssTime;
}

std::optional<double> ReadKey(TSortStyle style, std::string_view text) {
    switch (style) {
        case TSortStyle::ssNumeric:
            return ReadGridNumber(text);
        case TSortStyle::ssDateTime:
            return ReadGridDateTime(text);
        case TSortStyle::ssTime:
            return ReadGridTime(text);
        default:
            return std::nullopt;
    }
}

}  // namespace

TSortStyle SortGridCore::DetermineSortStyle(int ACol) const {
    bool numeric = true, time = true, dateTime = true;
    for (int r = 1; r < rowCount_ && (numeric || time || dateTime); ++r) {
        const std::string_view text = CellView(ACol, r);
        if (numeric && !ReadGridNumber(text)) numeric = false;
        if (time && !ReadGridTime(text)) time = false;
        if (dateTime && !ReadGridDateTime(text)) dateTime = false;
    }
    if (numeric) return TSortStyle::ssNumeric;
    if (dateTime) return TSortStyle::ssDateTime;
    if (time) return TSortStyle::ssTime;
    return TSortStyle::ssNormal;
}

// One pass of a numeric, time or date-time sort: reorders `order` (the store rows of data
// positions 1..n) stably by the cells of column `key`; equal keys keep their order in both
// directions. A cell that does not convert equals everything: such rows keep their positions
// and the others are sorted among the remaining positions.
void SortGridCore::SortPass(int key, std::vector<uint32_t>& order) const {
    const size_t n = order.size();
    const bool descending = sortOptions_.SortDirection == TSortDirection::sdDescending;
    const TSortStyle style = sortOptions_.SortStyle;
    std::vector<uint32_t> next(n);
    {
        struct Entry {
            double value;
            uint32_t pos;
        };
        std::vector<Entry> entries;
        entries.reserve(n);
        std::vector<uint32_t> slots;
        slots.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            next[i] = order[i];
            if (i + 8 < n) {
                const GridRow& ahead = store_[order[i + 8]];
                __builtin_prefetch(ahead.Ends().data());
                __builtin_prefetch(ahead.Data().data());
            }
            if (const auto v = ReadKey(style, store_[order[i]].Cell(key))) {
                entries.push_back(Entry{*v, static_cast<uint32_t>(i)});
                slots.push_back(static_cast<uint32_t>(i));
            }
        }
        std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            if (a.value == b.value) return a.pos < b.pos;
            return descending ? a.value > b.value : a.value < b.value;
        });
        for (size_t j = 0; j < slots.size(); ++j) next[slots[j]] = order[entries[j].pos];
    }
    order.swap(next);
}

// All keys at once (text styles): each key's cells are folded into one contiguous buffer, so most
// comparisons look at an 8-byte prefix and the rest compare folded bytes directly.
void SortGridCore::SortTextKeys(const std::vector<int>& keys, std::vector<uint32_t>& order) const {
    const size_t n = order.size();
    const size_t k = keys.size();
    if (k == 0) return;
    struct KeyTexts {
        std::string folded;
        std::vector<uint32_t> offsets;  // n + 1
        std::vector<uint64_t> prefixes;
        std::string_view At(uint32_t i) const {
            return std::string_view(folded).substr(offsets[i], offsets[i + 1] - offsets[i]);
        }
    };
    std::vector<KeyTexts> texts(k);
    for (KeyTexts& t : texts) {
        t.folded.reserve(n * 16);
        t.offsets.resize(n + 1);
        t.prefixes.resize(n);
    }
    // One visit per row for all keys; the rows' texts lie scattered, so fetch ahead.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            const GridRow& ahead = store_[order[i + kAhead]];
            __builtin_prefetch(ahead.Ends().data());
            __builtin_prefetch(ahead.Data().data());
        }
        const GridRow& row = store_[order[i]];
        for (size_t j = 0; j < k; ++j) {
            KeyTexts& t = texts[j];
            const std::string_view cell = row.Cell(keys[j]);
            t.offsets[i] = static_cast<uint32_t>(t.folded.size());
            const size_t at = t.folded.size();
            t.folded.resize(at + cell.size());
            char* out = t.folded.data() + at;
            for (size_t c = 0; c < cell.size(); ++c)
                out[c] = static_cast<char>(FoldAZ(static_cast<unsigned char>(cell[c])));
            t.prefixes[i] = FoldedPrefix(cell);
        }
    }
    for (KeyTexts& t : texts) t.offsets[n] = static_cast<uint32_t>(t.folded.size());
    struct Entry {
        uint64_t prefix;
        uint32_t pos;
    };
    std::vector<Entry> entries(n);
    for (size_t i = 0; i < n; ++i) entries[i] = Entry{texts[0].prefixes[i], static_cast<uint32_t>(i)};
    const bool descending = sortOptions_.SortDirection == TSortDirection::sdDescending;
    auto compareKey = [&](size_t j, uint32_t a, uint32_t b) {
        const KeyTexts& t = texts[j];
        if (t.prefixes[a] != t.prefixes[b]) return t.prefixes[a] < t.prefixes[b] ? -1 : 1;
        const std::string_view x = t.At(a), y = t.At(b);
        const size_t m = std::min(x.size(), y.size());
        if (m > 8) {
            const int c = std::memcmp(x.data() + 8, y.data() + 8, m - 8);
            if (c != 0) return c;
        }
        if (x.size() == y.size()) return m <= 8 ? std::memcmp(x.data(), y.data(), m) : 0;
        if (m <= 8) {
            const int c = std::memcmp(x.data(), y.data(), m);
            if (c != 0) return c;
        }
        return x.size() < y.size() ? -1 : 1;
    };
    auto less = [&](const Entry& a, const Entry& b) {
        int c = 0;
        if (a.prefix != b.prefix) {
            c = a.prefix < b.prefix ? -1 : 1;
        } else {
            c = compareKey(0, a.pos, b.pos);
        }
        for (size_t j = 1; c == 0 && j < k; ++j) c = compareKey(j, a.pos, b.pos);
        if (c == 0) return a.pos < b.pos;
        return descending ? c > 0 : c < 0;
    };
    // A library is saved sorted, so at load the rows are often in order already.
    if (std::is_sorted(entries.begin(), entries.end(), less)) return;
    std::sort(entries.begin(), entries.end(), less);
    std::vector<uint32_t> next(n);
    for (size_t i = 0; i < n; ++i) next[i] = order[entries[i].pos];
    order.swap(next);
}

void SortGridCore::SortColumn(int ACol) {
    if (!sortOptions_.SortActive) return;
    if (OnBeginSort) OnBeginSort(ACol);
    searchOptions_.SearchText = std::string(CellView(0, row_));
    UpdateGuard update(*this);
    sortOptions_.sortCol_ = ACol;

    // The keys: the sorted column first, then the SecondaryIndex columns (without it).
    std::vector<std::string> items = ParseCommaText(secondaryIndex_);
    const std::string colText = std::to_string(ACol);
    if (auto it = std::find(items.begin(), items.end(), colText); it != items.end()) items.erase(it);
    items.insert(items.begin(), colText);
    std::vector<int> keys;
    for (const std::string& item : items) {
        int k = 0;
        const auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), k);
        if (ec == std::errc() && ptr == item.data() + item.size() && k >= 0) keys.push_back(k);
    }

    if (rowCount_ > 2) {
        const int n = rowCount_ - 1;
        StoreRow(rowCount_ - 1);
        std::vector<uint32_t> order(n);
        for (int i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i + 1);
        // The last key first: the first key decides last and the others break its ties. The
        // style found for an automatic sort holds for every pass.
        if (sortOptions_.SortStyle == TSortStyle::ssAutomatic && !keys.empty())
            sortOptions_.SortStyle = DetermineSortStyle(keys.back());
        if (IsTextStyle(sortOptions_.SortStyle)) {
            // Text comparison is a consistent order, so the passes fold into one sort by all keys
            // in turn, then by the previous position: the same result, one pass.
            SortTextKeys(keys, order);
        } else {
            for (auto k = keys.rbegin(); k != keys.rend(); ++k) SortPass(*k, order);
        }
        bool moved = false;
        for (int i = 0; i < n && !moved; ++i) moved = order[i] != static_cast<uint32_t>(i + 1);
        if (moved) {
            std::vector<GridRow> rows(n);
            for (int i = 0; i < n; ++i) rows[i] = std::move(store_[order[i]]);
            std::move(rows.begin(), rows.end(), store_.begin() + 1);
            ContentChanged();
        }
    }
    Search(1);
}

}  // namespace zv
