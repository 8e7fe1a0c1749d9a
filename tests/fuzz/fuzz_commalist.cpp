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
    // A list whose last item is empty loses it on the way back (a comma at the end of a line
    // gives no item); every other list must come back whole.
    if (items.empty() || !items.back().empty()) {
        if (zv::ParseCommaText(written) != items) zvfuzz::Fail("comma list does not read back: " + written);
    }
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
