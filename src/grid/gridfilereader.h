// Reading a grid file as records: one record per line, except that a line break inside a quoted
// item belongs to the item (so a cell holding CR or LF reads back whole). Lines end with CR LF,
// LF or CR; a UTF-8 byte-order mark is dropped; a record that is not valid UTF-8 is read as
// Windows-1252. A final line break does not make an extra empty record. Any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/gridrow.h"

namespace zv {

// Calls `record` for each record of the text, in order (the view is valid during the call).
void ForEachGridRecord(std::string_view text, const std::function<void(std::string_view)>& record);
// All records of a file; nullopt when it cannot be read.
std::optional<std::vector<std::string>> ReadGridRecords(const std::string& path);
// Parses a comma list into a row's cells (appended after any it holds); returns the item count.
// `wellFormed` (optional) tells whether the list is one the system writes: every quoted item
// closed, and every item followed by a comma or the end (blanks aside).
int ParseCommaRecordInto(std::string_view text, GridRow& row, std::string& scratch,
                         bool* wellFormed = nullptr);
// The first item of a comma list (empty when it has none).
std::string FirstCommaItem(std::string_view text);

}  // namespace zv
