#include "app/startplaylist.h"

#include <QFileInfo>

namespace zv {

StartPlaylist ChooseStartPlaylist(const QString& parameter, const QString& appDir) {
    StartPlaylist result;
    QString name = parameter;
    result.fromCommandLine = name.size() >= 5;
    if (!result.fromCommandLine) name = appDir + QStringLiteral("zelvaron.npl");
    const int dot = name.lastIndexOf('.');
    if (dot < 0) return {};
    const QString extension = name.mid(dot + 1, 3).toLower();
    if (extension != QLatin1String("npl") && extension != QLatin1String("m3u")) return {};
    if (!QFileInfo(name).isFile()) return {};
    result.path = name;
    return result;
}

}  // namespace zv
