// Which playlist the program loads when it starts. Plain values, no widgets.
#pragma once

#include <QString>

namespace zv {

struct StartPlaylist {
    QString path;                  // the file to load; empty when none is to be loaded
    bool fromCommandLine = false;  // then its first entry is opened in a deck
};

// The first command-line parameter when it is at least 5 characters long, else the default
// playlist AppDir/zelvaron.npl. It is loaded only when its extension (the three characters after
// the last '.', lower-cased) is "npl" or "m3u" and the file exists.
StartPlaylist ChooseStartPlaylist(const QString& parameter, const QString& appDir);

}  // namespace zv
