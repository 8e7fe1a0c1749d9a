/*
 * Decides where the program keeps its writable files and where its shipped assets lie.
 * ResolveAppDirFor uses ZELVARON_HOME if set, else a writable executable folder of a build that is
 * not installed, else the XDG data folder. ShippedAssetsDirFor looks beside the executable, then
 * in the install layout, then in the XDG data folders. CopyMissingAssets fills the app folder with
 * asset files it lacks, and RemoveStaleTempFilesAtStart clears temporary files in the app, data,
 * lists and settings folders.
 */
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
    // Opening is the whole test; the probe file is removed when it goes out of scope.
    return probe.open();
}

QString ExecutableDir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Without a QCoreApplication, the Linux link to the running executable gives its folder.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// Where the install puts the shipped assets, relative to the bin folder (set by the build from
// the install folders; ../share/zelvaron for the usual layout).
#ifndef ZELVARON_ASSETS_FROM_BIN
#define ZELVARON_ASSETS_FROM_BIN "../share/zelvaron"
#endif

QString InstalledAssetsDir(const QString& exeDir) {
    return WithSlash(exeDir) + QStringLiteral(ZELVARON_ASSETS_FROM_BIN);
}

bool IsInstalled(const QString& exeDir) {
    return QFileInfo(InstalledAssetsDir(exeDir)).isDir();
}

}  // namespace

QString ResolveAppDir() {
    return ResolveAppDirFor(ExecutableDir());
}

QString ResolveAppDirFor(const QString& exeDir) {
    const QString home = qEnvironmentVariable("ZELVARON_HOME");
    if (!home.isEmpty()) {
        // Created if missing; a relative value is made absolute against the current folder.
        QDir().mkpath(home);
        return WithSlash(QDir(home).absolutePath());
    }
    // An installed copy never writes beside its binary, even when the folder is writable.
    if (!IsInstalled(exeDir) && FolderIsWritable(exeDir)) return WithSlash(exeDir);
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
    return ShippedAssetsDirFor(ExecutableDir());
}

QString ShippedAssetsDirFor(const QString& exeDir) {
    const QString beside = exeDir + QStringLiteral("/assets");
    if (QFileInfo(beside).isDir()) return QDir(beside).absolutePath();
    if (IsInstalled(exeDir)) return QDir(InstalledAssetsDir(exeDir)).absolutePath();
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    // Each colon-separated folder is tried in order, skipping empty entries: by default
    // /usr/local/share/zelvaron, then /usr/share/zelvaron.
    for (const QString& dir : dataDirs.split(':', Qt::SkipEmptyParts)) {
        const QString candidate = WithSlash(dir) + QStringLiteral("zelvaron");
        if (QFileInfo(candidate).isDir()) return QDir(candidate).absolutePath();
    }
    // Empty when no assets were found; CopyMissingAssets then copies nothing.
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
        // Existing files are never overwritten, so edited copies survive; copies that fail are not
        // counted.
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
