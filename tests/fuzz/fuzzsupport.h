// Helpers shared by the fuzz harnesses: a scratch folder of the process for readers that take a
// path, and writing one input into it. Each harness is one LLVMFuzzerTestOneInput; it runs under
// libFuzzer (the ZELVARON_FUZZ build) or under replaymain.cpp, which feeds it the kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zv {
class SortGridCore;
}

namespace zvfuzz {

// A folder of this process (made on first use, removed at exit), ending in '/'.
const std::string& ScratchDir();

// Writes the bytes to ScratchDir() + name, replacing the file; returns its path. Aborts when the
// file cannot be written (a harness that reads nothing proves nothing).
std::string WriteInput(const std::string& name, const uint8_t* data, size_t size);

// The bytes of a file (empty when it cannot be read).
std::string ReadFile(const std::string& path);

// Removes everything in the folder (the folder stays).
void EmptyFolder(const std::string& folder);

// Rows 1.. of a grid that name a file (column 0 not empty): a grid file keeps only those.
int KeyedRows(const zv::SortGridCore& grid);

// The input as text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A fault a harness found in a result (not a crash): printed, then abort() so that libFuzzer and
// the replay both report it.
[[noreturn]] void Fail(const std::string& what);

}  // namespace zvfuzz
