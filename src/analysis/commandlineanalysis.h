// The command-line analysis for unattended machines: `zelvaron --analyse [--force]` measures the
// library's tracks and fills their Gain and Outro like the maintenance window's button, without
// any window or display. Main thread of a program that has no QApplication yet.
#pragma once

#include <QString>
#include <functional>

namespace zv::analysis {

// Exit codes of RunCommandLineAnalysis (the same numbers as the command-line import's).
enum CommandLineAnalysisExit : int {
    kAnalysisRan = 0,          // the analysis ran (files that failed included); the library was saved
    kAnalysisNotWritable = 4,  // the library file or its folder cannot be written (or saving failed)
    kAnalysisRunning = 5,      // the program is running on the same program folder
};

// Takes the program folder's single-instance lock for the rest of the process; false when another
// program holds it.
using TakeAppDirLock = std::function<bool(const QString& appDir)>;

// Loads the library of the program folder and analyses its tracks (`force`: all of them again,
// overwriting the operator's values), with the target loudness of the settings file. Prints one
// line per file that failed and a summary on standard output; problems go to standard error with
// a non-zero exit code. Ctrl+C (SIGINT) or SIGTERM stop after the files being decoded and save
// what was found; the next run goes on from there.
int RunCommandLineAnalysis(bool force, const TakeAppDirLock& takeLock, int argc, char** argv);

}  // namespace zv::analysis
