// Which playlist the program loads when it starts. Plain values, no widgets.
#pragma once

#include <QString>

namespace zv {

struct StartPlaylist {
    QString path;                  // the file to load; empty when none is to be loaded
    bool fromCommandLine = false;  // then its first entry is opened in a deck
    QString problem;               // for the operator: the named playlist could not be used
};

// The first command-line parameter when it is at least 5 characters long, else the default
// playlist AppDir/zelvaron.npl. It is loaded only when its extension (the three characters after
// the last '.', lower-cased) is "npl" or "m3u" and the file exists.
// A command-line parameter that names no playlist, or a playlist that does not exist or cannot
// be read (`problem` then names it), gives the default playlist instead: the program starts with
// the playlist it had, and its close never saves an empty list over it.
StartPlaylist ChooseStartPlaylist(const QString& parameter, const QString& appDir);

}  // namespace zv
