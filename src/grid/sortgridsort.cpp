// Sorting: the style of a column and the stable multi-key sort by permuting rows.
#include <algorithm>
#include <charconv>
#include <optional>

#include "commalist.h"
#include "gridtext.h"
#include "sortgridcore.h"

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

// One pass: reorders `order` (the store rows of data positions 1..n) stably by the cells of
// column `key`. Equal keys keep their order in both directions. In the numeric, time and
// date-time styles a cell that does not convert equals everything: such rows keep their
// positions and the others are sorted among the remaining positions.
void SortGridCore::SortPass(int key, std::vector<uint32_t>& order) const {
    const size_t n = order.size();
    const bool descending = sortOptions_.SortDirection == TSortDirection::sdDescending;
    const TSortStyle style = sortOptions_.SortStyle;
    std::vector<uint32_t> next(n);
    if (IsTextStyle(style)) {
        struct Entry {
            uint64_t prefix;
            uint32_t pos;
        };
        std::vector<Entry> entries(n);
        std::vector<std::string_view> texts(n);
        for (size_t i = 0; i < n; ++i) {
            texts[i] = store_[order[i]].Cell(key);
            entries[i] = Entry{FoldedPrefix(texts[i]), static_cast<uint32_t>(i)};
        }
        std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            int c;
            if (a.prefix != b.prefix) {
                c = a.prefix < b.prefix ? -1 : 1;
            } else {
                const std::string_view x = texts[a.pos], y = texts[b.pos];
                c = (x.size() >= 8 && y.size() >= 8) ? CompareFoldedAZ(x.substr(8), y.substr(8))
                                                     : CompareFoldedAZ(x, y);
            }
            if (c == 0) return a.pos < b.pos;
            return descending ? c > 0 : c < 0;
        });
        for (size_t i = 0; i < n; ++i) next[i] = order[entries[i].pos];
    } else {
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
        // The last key first: the first key decides last and the others break its ties.
        for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
            if (sortOptions_.SortStyle == TSortStyle::ssAutomatic)
                sortOptions_.SortStyle = DetermineSortStyle(*k);
            SortPass(*k, order);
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
