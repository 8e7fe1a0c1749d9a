/*
 * Chooses the start playlist. A usable command-line playlist wins; otherwise the default one in
 * AppDir is used, carrying any complaint about the named file.
 */
#include "app/startplaylist.h"

#include <QFileInfo>

#include "core/fileio.h"

namespace zv {

namespace {

bool IsPlaylistName(const QString& name) {
    const int dot = name.lastIndexOf('.');
    if (dot < 0) return false;
    // At most three characters are compared, so "list.m3u8" counts as "m3u".
    const QString extension = name.mid(dot + 1, 3).toLower();
    return extension == QLatin1String("npl") || extension == QLatin1String("m3u");
}

}  // namespace

StartPlaylist ChooseStartPlaylist(const QString& parameter, const QString& appDir) {
    // Shorter parameters are treated as no parameter.
    if (parameter.size() >= 5) {
        StartPlaylist named;
        if (IsPlaylistName(parameter)) {
            std::string error;
            if (!QFileInfo::exists(parameter)) {
                named.problem = QStringLiteral("The playlist \"%1\" does not exist.").arg(parameter);
            } else if (!QFileInfo(parameter).isFile() || !ReadWholeFile(parameter.toStdString(), &error)) {
                named.problem = QStringLiteral("The playlist \"%1\" cannot be read.").arg(parameter);
            } else {
                named.path = parameter;
                named.fromCommandLine = true;
                return named;
            }
        }
        // The recursive call with an empty parameter takes the default branch, and the named
        // file's problem is copied onto its result.
        StartPlaylist fallback = ChooseStartPlaylist(QString(), appDir);
        fallback.problem = named.problem;
        return fallback;
    }
    const QString name = appDir + QStringLiteral("zelvaron.npl");
    StartPlaylist result;
    // A missing default playlist leaves path empty, so nothing is loaded.
    if (QFileInfo(name).isFile()) result.path = name;
    return result;
}

}  // namespace zv
