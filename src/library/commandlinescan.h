// The command-line import for unattended machines: `zelvaron --scan FOLDER [--id NAME]` adds a
// folder tree to the library like the maintenance window's "Search && Add", without any window
// or display. Main thread of a program that has no QApplication (one QCoreApplication at most).
#pragma once

#include <QString>
#include <functional>

namespace zv {

// Exit codes of RunCommandLineScan.
enum CommandLineScanExit : int {
    kScanRan = 0,               // the scan ran (refused files included); the library was saved
    kScanNoFolder = 3,          // the folder does not exist or is not a folder
    kScanNotWritable = 4,       // the library file or its folder cannot be written (or saving failed)
    kScanRunning = 5,           // the program is running on the same program folder
    kScanUnreadableFolder = 6,  // the folder cannot be read (listed)
};

// Takes the program folder's single-instance lock for the rest of the process; false when it is
// not taken, with `problem` saying why when it is not that another program holds it (a folder
// that is read-only or full). (The program entry passes its own lock, so this library needs no
// window code.)
using TakeAppDirLock = std::function<bool(const QString& appDir, QString& problem)>;

// Loads the library of the program folder, scans folder with the structure rules of
// data/struct.dat, and saves the library. The ID name is `id`, or the folder's last part when
// `id` is empty (at most 22 characters, as the window allows). Prints one line per refused file
// on standard output, then a summary (added, already present, refused); problems go to standard
// error with a non-zero exit code. Ctrl+C (SIGINT) or SIGTERM stop the scan after the current
// file and save what was added.
int RunCommandLineScan(const QString& folder, const QString& id, const TakeAppDirLock& takeLock);

// Whether a command-line run may write the library of appDir: makes data/ when missing, and
// checks that the folder really takes a file and that the library, if there, is a writable file.
// `dataFile` receives the library's path for messages.
bool LibraryIsWritable(const QString& appDir, QString& dataFile);

}  // namespace zv
