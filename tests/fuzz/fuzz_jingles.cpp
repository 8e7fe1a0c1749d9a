// data/jingles.dat: any bytes give a usable two-column list, and a file that is set aside is kept
// byte for byte.
#include <sys/stat.h>

#include "decks/jinglelist.h"
#include "fuzz/fuzzsupport.h"
#include "grid/sortgridcore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zvfuzz::EmptyFolder(zvfuzz::ScratchDir());
    const std::string path = zvfuzz::WriteInput("jingles.dat", data, size);
    zv::SortGridCore grid;
    zv::JingleList list(grid);
    const zv::JingleLoadResult result = list.Load(path);
    if (grid.ColCount() != 2 || list.RowCount() < 1) zvfuzz::Fail("the jingle list is not usable");
    for (int i = 0; i < list.RowCount(); ++i) (void)list.Description(i).size();
    (void)list.Descriptions();
    if (result.outcome == zv::JingleLoadResult::Outcome::Rebuilt &&
        zvfuzz::ReadFile(result.backupPath) != zvfuzz::AsText(data, size))
        zvfuzz::Fail("the jingle list set aside differs from the file");
    return 0;
}
