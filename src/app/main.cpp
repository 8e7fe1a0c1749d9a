// zelvaron: a two-deck MP3 player for disc jockeys and for unattended background music.
#include <cstdio>

#include <QStringList>

#include "commandline.h"
#include "program.h"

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
        std::fputs("zelvaron: --scan is not part of this build yet\n", stderr);
        return 2;
    }
    return zv::RunProgram(argc, argv, commandLine);
}
