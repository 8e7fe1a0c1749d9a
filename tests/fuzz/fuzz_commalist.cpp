// The comma list and the grid file's record splitter: any bytes parse, and what the writer makes
// of the parsed items reads back as the same items.
#include <string>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "grid/commalist.h"
#include "grid/gridfilereader.h"
#include "grid/gridrow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = zvfuzz::AsText(data, size);

    const std::vector<std::string> items = zv::ParseCommaText(text);
    const std::string written = zv::CommaText(items);
    // What reads back: each item up to its first NUL (the format cannot hold one), and a last
    // item that is empty is lost (a comma at the end of a line gives no item).
    std::vector<std::string> expected;
    for (const std::string& item : items) expected.push_back(item.substr(0, item.find('\0')));
    if (expected.size() > 1 && expected.back().empty()) expected.pop_back();
    if (zv::ParseCommaText(written) != expected) zvfuzz::Fail("comma list does not read back: " + written);
    (void)zv::FirstCommaItem(text);

    std::string scratch;
    zv::ForEachGridRecord(text, [&](std::string_view record) {
        zv::GridRow row;
        bool wellFormed = false;
        const int n = zv::ParseCommaRecordInto(record, row, scratch, &wellFormed);
        if (n < 0) zvfuzz::Fail("negative item count");
    });
    return 0;
}
