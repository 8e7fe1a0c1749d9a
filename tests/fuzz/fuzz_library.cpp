// The library file at start (LoadDatabase with its upgrades from 12 and 13 columns, the salvage
// of damaged rows, the rebuild): any bytes give a 15-column library, and a file that is set
// aside or salvaged is kept byte for byte.
#include <sys/stat.h>

#include "fuzz/fuzzsupport.h"
#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string appDir = zvfuzz::ScratchDir() + "app/";
    zvfuzz::EmptyFolder(zvfuzz::ScratchDir());
    ::mkdir(appDir.c_str(), 0700);
    ::mkdir((appDir + "data").c_str(), 0700);
    const std::string input(zvfuzz::AsText(data, size));
    zvfuzz::WriteInput("app/data/data.dat", data, size);

    zv::SortGridCore grid;
    zv::LibraryDatabase library(grid);
    library.ConfigureGrid();
    const zv::LibraryLoadResult result = library.LoadDatabase(appDir);
    using Outcome = zv::LibraryLoadResult::Outcome;

    if (grid.ColCount() < 14) zvfuzz::Fail("the library has too few columns");
    if (!result.saved) zvfuzz::Fail("the library was not saved");
    if (result.outcome == Outcome::Rebuilt || result.outcome == Outcome::Salvaged ||
        result.outcome == Outcome::Upgraded) {
        if (result.backupPath.empty()) zvfuzz::Fail("no copy of the old library");
        if (zvfuzz::ReadFile(result.backupPath) != input) zvfuzz::Fail("the copy of the old library differs");
    }
    if (result.outcome == Outcome::Loaded &&
        zvfuzz::ReadFile(zv::LibraryDatabase::DataFilePath(appDir)) != input)
        zvfuzz::Fail("a library loaded as it was has been changed on disk");

    // What was written loads as it is.
    zv::SortGridCore again;
    zv::LibraryDatabase reloaded(again);
    reloaded.ConfigureGrid();
    const zv::LibraryLoadResult second = reloaded.LoadDatabase(appDir);
    if (second.outcome != Outcome::Loaded) zvfuzz::Fail("the library written at load does not load as it is");
    if (zvfuzz::KeyedRows(again) != zvfuzz::KeyedRows(grid))
        zvfuzz::Fail("the library written at load lost rows");
    return 0;
}
