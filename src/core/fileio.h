// Reading and writing whole files safely: reads never block on a FIFO or a device, writes go
// to a temporary file renamed into place, through symbolic links, and never over anything that
// is not a regular file. All functions are reentrant and may be called from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zv {

// Reads a whole regular file; nullopt when it is missing, cannot be read, or is not a regular
// file (a FIFO, a device or a folder is refused without waiting on it). `error` (optional)
// then says why.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

// Writes the whole contents to a temporary file beside the file and renames it into place, so
// a crash or a full disk never leaves a half-written file: on failure the old file is untouched.
// A symbolic link is followed to its final target, which is written in its own folder (the link
// stays); a target that exists and is not a regular file (a device, a FIFO, a folder) is never
// replaced. An existing file keeps its permissions unless `access` is OwnerOnly (secrets: the
// file is owner-only from its first byte). Returns false when anything failed; `error`
// (optional) then gives the path and the system's reason.
enum class FileAccess { Shared, OwnerOnly };
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error = nullptr,
                         FileAccess access = FileAccess::Shared);

// The file a write of `path` lands on: `path` itself, or the final target of a chain of
// symbolic links (a dangling link gives the path it points at). Empty when the chain loops.
std::string FinalLinkTarget(const std::string& path);

// True when `path`, after its links, names a regular file or nothing yet (a file may be made
// there); false for a device, a FIFO, a socket, a folder or a looping link. `error` (optional)
// then says what is in the way.
bool IsWritableFileSlot(const std::string& path, std::string* error = nullptr);

// Removes the temporary files that WriteFileAtomically left in `folder` when the process was
// killed between writing and renaming, if they are at least `minAgeSeconds` old (0: all of
// them; use 0 only for folders no other process writes to). Returns how many were removed.
int RemoveStaleTempFiles(const std::string& folder, int minAgeSeconds);

// Why nothing can be written in `folder` (read-only, full, missing), tried with a small file
// that is removed again; empty when writing works.
std::string FolderWriteProblem(const std::string& folder);

// True when `name` (a bare file name) is one of those temporary files.
bool IsAtomicWriteTempName(std::string_view name);

}  // namespace zv
