// A grid file as the library, the jingle list and the sort grids read it: any bytes load or are
// refused, and a file the grid wrote loads back to the same text.
#include "fuzz/fuzzsupport.h"
#include "grid/sortgridcore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = zvfuzz::WriteInput("grid.dat", data, size);
    zv::SortGridCore grid;
    grid.SetFileID("Zelvaron Database");
    grid.SetDataFile(path);
    if (!grid.LoadFromFile(path)) return 0;
    if (!grid.SaveToFile()) zvfuzz::Fail("cannot save the grid: " + grid.LastFileError());
    const std::string first = zvfuzz::ReadFile(path);

    zv::SortGridCore again;
    again.SetFileID("Zelvaron Database");
    again.SetDataFile(path);
    if (!again.LoadFromFile(path))
        zvfuzz::Fail("a written grid file does not load: " + again.LastFileError());
    if (again.LastLoadBadRows() != 0 || again.LastLoadBadWidths())
        zvfuzz::Fail("a written grid file is damaged");
    // Rows without a key (an empty first cell) are not written: every other row comes back.
    if (zvfuzz::KeyedRows(again) != zvfuzz::KeyedRows(grid) || again.ColCount() != grid.ColCount())
        zvfuzz::Fail("a written grid file loads back with another size");
    if (!again.SaveToFile()) zvfuzz::Fail("cannot save the grid again: " + again.LastFileError());
    if (zvfuzz::ReadFile(path) != first) zvfuzz::Fail("a written grid file loads back different");
    return 0;
}
