// zelvaron: a two-deck MP3 player for disc jockeys and for unattended background music.
#include <cstdio>

#include <QStringList>
#include <memory>

#include "analysis/commandlineanalysis.h"
#include "app/commandline.h"
#include "app/program.h"
#include "app/singleinstance.h"
#include "library/commandlinescan.h"

// Turns the arguments after the program name, read in the local 8-bit encoding, into a CommandLine
// and takes one path. Help prints the usage text and version prints the version line, both exiting
// 0, with help checked first. A parse error goes to standard error with the usage text and exits
// 2. A scan folder, checked before the analysis flag, runs without a window, as does analysis.
// Each hands over a callback that makes a SingleInstance lock for the app directory and reports
// whether it was acquired. The lock lives in a local that outlasts the run. Otherwise the windowed
// program runs.
int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const zv::CommandLine commandLine = zv::ParseCommandLine(arguments);
    if (commandLine.help) {
        std::fputs(zv::UsageText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (commandLine.version) {
        std::puts("Zelvaron v1.7.2");
        return 0;
    }
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "zelvaron: %s\n\n%s", commandLine.error.toLocal8Bit().constData(),
                     zv::UsageText().toLocal8Bit().constData());
        return 2;
    }
    if (!commandLine.scanFolder.isEmpty()) {
        // Unattended import: no window, no display. The lock is held until the process ends.
        std::unique_ptr<zv::SingleInstance> lock;
        return zv::RunCommandLineScan(commandLine.scanFolder, commandLine.scanId,
                                      [&lock](const QString& appDir, QString& problem) {
                                          lock = std::make_unique<zv::SingleInstance>(appDir);
                                          problem = lock->Problem();
                                          return lock->Acquired();
                                      });
    }
    if (commandLine.analyse) {
        std::unique_ptr<zv::SingleInstance> lock;
        return zv::analysis::RunCommandLineAnalysis(
            commandLine.force,
            [&lock](const QString& appDir) {
                lock = std::make_unique<zv::SingleInstance>(appDir);
                return lock->Acquired();
            },
            argc, argv);
    }
    return zv::RunProgram(argc, argv, commandLine);
}
