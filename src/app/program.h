// The program's entry once its command line is understood: the single-instance guard, the
// splash, the nine windows and the message loop.
#pragma once

#include "app/commandline.h"

namespace zv {

// Returns the program's exit code: 0 after a normal run and when another copy is already
// running on the same program folder (that start ends silently, without a window).
int RunProgram(int& argc, char** argv, const CommandLine& commandLine);

}  // namespace zv
