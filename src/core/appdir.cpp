#include "core/appdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "core/fileio.h"

namespace zv {

namespace {

QString WithSlash(QString path) {
    if (!path.endsWith('/')) path += '/';
    return path;
}

bool FolderIsWritable(const QString& folder) {
    // A real probe: permission bits alone lie on read-only mounts.
    QTemporaryFile probe(WithSlash(folder) + ".zelvaron-probe-XXXXXX");
    return probe.open();
}

QString ExecutableDir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

}  // namespace

QString ResolveAppDir() {
    const QString home = qEnvironmentVariable("ZELVARON_HOME");
    if (!home.isEmpty()) {
        QDir().mkpath(home);
        return WithSlash(QDir(home).absolutePath());
    }
    const QString exeDir = ExecutableDir();
    if (FolderIsWritable(exeDir)) return WithSlash(exeDir);
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    const QString dir = WithSlash(data) + QStringLiteral("zelvaron");
    QDir().mkpath(dir);
    return WithSlash(dir);
}

QString SettingsFilePath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
    return WithSlash(config) + QStringLiteral("zelvaron/zelvaron.ini");
}

QString ShippedAssetsDir() {
    const QString exeDir = ExecutableDir();
    // A build tree or portable copy keeps them in assets/ beside the program; an installed
    // program in ../share/zelvaron.
    for (const QString& candidate :
         {exeDir + QStringLiteral("/assets"), exeDir + QStringLiteral("/../share/zelvaron")}) {
        if (QFileInfo(candidate).isDir()) return QDir(candidate).absolutePath();
    }
    return QString();
}

int CopyMissingAssets(const QString& assetsDir, const QString& appDir) {
    if (assetsDir.isEmpty() || !QFileInfo(assetsDir).isDir()) return 0;
    const QDir source(assetsDir);
    int copied = 0;
    QDirIterator it(assetsDir, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString target = WithSlash(appDir) + source.relativeFilePath(from);
        if (QFileInfo::exists(target)) continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (QFile::copy(from, target)) ++copied;
    }
    return copied;
}

int RemoveStaleTempFilesAtStart(const QString& appDir) {
    int removed = 0;
    for (const QString& folder : {appDir, WithSlash(appDir) + "data", WithSlash(appDir) + "lists"})
        removed += RemoveStaleTempFiles(folder.toStdString(), 0);
    removed += RemoveStaleTempFiles(QFileInfo(SettingsFilePath()).absolutePath().toStdString(), 60);
    return removed;
}

}  // namespace zv
