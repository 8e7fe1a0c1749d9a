// What the program was asked to do on its command line.
#pragma once

#include <QString>
#include <QStringList>

namespace zv {

struct CommandLine {
    bool help = false;
    bool version = false;
    QString playlist;      // the first argument that is not an option ("--..."); may be empty
    QString scanFolder;    // --scan FOLDER: import a folder into the library without a window
    QString scanId;        // --id NAME with --scan
    bool analyse = false;  // --analyse: measure the library's tracks without a window
    bool force = false;    // --force with --analyse: all tracks again, the operator's values too
    bool automix = false;  // --automix: automix on at start, the playlist's first entry playing
    QString error;         // an unknown option or a missing value
};

// Parses the arguments after the program name.
CommandLine ParseCommandLine(const QStringList& arguments);

QString UsageText();

}  // namespace zv
