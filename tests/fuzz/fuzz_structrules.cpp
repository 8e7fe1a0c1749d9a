// The structure rules file and its matching: the input up to its first zero byte is
// data/struct.dat, the lines after it are relative paths tried against the rules.
#include <cstring>

#include "core/textfile.h"
#include "fuzz/fuzzsupport.h"
#include "library/structurerules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t rulesSize = zero ? size_t(zero - data) : size;
    const std::string path = zvfuzz::WriteInput("struct.dat", data, rulesSize);

    TStructureRules rules;
    if (!rules.LoadFromFile(path)) zvfuzz::Fail("a readable rules file was not taken");
    rules.SortStruct();
    std::vector<std::string> paths = {"Artist/Album/01 - Song.mp3", "a - b.mp3", "x\\y\\z.mp3", ""};
    if (zero) {
        for (std::string& p : zv::SplitLines(zvfuzz::AsText(zero + 1, size - rulesSize - 1)))
            paths.push_back(std::move(p));
    }
    for (const std::string& p : paths) {
        StructureFields fields;
        const int index = rules.Apply(p, fields);
        if (index < -1 || index >= int(rules.Items().size())) zvfuzz::Fail("rule index out of range");
        // Each rule also against its own text, where the keywords meet themselves.
    }
    for (const std::string& rule : rules.Items()) {
        StructureFields fields;
        (void)TStructureRules::CheckStructure(rule, rule, fields);
        (void)TStructureRules::CountDirs(rule);
    }
    return 0;
}
