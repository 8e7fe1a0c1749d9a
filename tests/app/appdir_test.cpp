#include "core/appdir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ctime>

#include <utime.h>

#include "support/testenv.h"

namespace {

TEST(AppDir, EnvironmentVariableWins) {
    const QString appDir = zv::ResolveAppDir();
    EXPECT_EQ(appDir, zvtest::AppDir());
    EXPECT_TRUE(appDir.endsWith('/'));
}

TEST(AppDir, SettingsLiveUnderXdgConfig) {
    EXPECT_EQ(zv::SettingsFilePath(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/zelvaron/zelvaron.ini");
}

TEST(AppDir, FallsBackToXdgDataWhenNoHomeIsSet) {
    const QByteArray saved = qgetenv("ZELVARON_HOME");
    qunsetenv("ZELVARON_HOME");
    const QString appDir = zv::ResolveAppDir();
    qputenv("ZELVARON_HOME", saved);
    // The test binary's folder is writable in a build tree; either way the result is a real folder.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME") + "/zelvaron/";
    EXPECT_TRUE(appDir == QCoreApplication::applicationDirPath() + '/' || appDir == xdg)
        << appDir.toStdString();
    EXPECT_TRUE(QDir(appDir).exists());
}

// Runs f with ZELVARON_HOME unset, as an installed or portable program starts.
template <typename F>
void WithoutHome(F f) {
    const QByteArray saved = qgetenv("ZELVARON_HOME");
    qunsetenv("ZELVARON_HOME");
    f();
    qputenv("ZELVARON_HOME", saved);
}

TEST(AppDir, InstalledProgramKeepsItsDataInXdgAndFindsItsAssetsInShare) {
    const QString root = zvtest::MakeTempDir("layouts");
    const QString xdgData = qEnvironmentVariable("XDG_DATA_HOME") + "/zelvaron/";
    // Installed: bin/ and share/zelvaron/ side by side. The bin folder is writable here (as it
    // is for root), yet the program must not write into it.
    QDir().mkpath(root + "/usr/bin");
    QDir().mkpath(root + "/usr/share/zelvaron/skins");
    // A build tree or portable copy: assets/ beside the program.
    QDir().mkpath(root + "/portable/assets");
    // A bare writable folder without assets anywhere near.
    QDir().mkpath(root + "/bare");
    // Shared data folders of the system, for a program that finds no assets near itself.
    QDir().mkpath(root + "/system-share/zelvaron");
    const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", (root + "/nothing-here:" + root + "/system-share").toUtf8());

    struct Case {
        const char* name;
        QString exeDir;
        QString appDir;
        QString assets;
    };
    const Case cases[] = {
        {"installed", root + "/usr/bin", xdgData, root + "/usr/share/zelvaron"},
        {"portable", root + "/portable", root + "/portable/", root + "/portable/assets"},
        {"bare", root + "/bare", root + "/bare/", root + "/system-share/zelvaron"},
        // Nobody may create files in /proc, not even root: the data goes to XDG.
        {"unwritable", "/proc", xdgData, root + "/system-share/zelvaron"},
    };
    WithoutHome([&] {
        for (const Case& c : cases) {
            EXPECT_EQ(zv::ResolveAppDirFor(c.exeDir), c.appDir) << c.name;
            EXPECT_EQ(zv::ShippedAssetsDirFor(c.exeDir), c.assets) << c.name;
        }
        EXPECT_TRUE(QDir(xdgData).exists());
        // Nothing was written beside the installed program.
        EXPECT_TRUE(QDir(root + "/usr/bin").isEmpty());
        qputenv("XDG_DATA_DIRS", (root + "/nothing-here").toUtf8());
        EXPECT_EQ(zv::ShippedAssetsDirFor(root + "/bare"), QString());
    });
    qputenv("XDG_DATA_DIRS", savedDirs);
}

TEST(AppDir, MissingAssetsAreCopiedButUserFilesAreKept) {
    const QString assets = zvtest::MakeTempDir("assets");
    const QString target = zvtest::MakeTempDir("target");
    zvtest::WriteFile(assets + "/English.lng", "shipped");
    zvtest::WriteFile(assets + "/skins/Dark/skin.ini", "[Skin]");
    zvtest::WriteFile(target + "/English.lng", "mine");
    EXPECT_EQ(zv::CopyMissingAssets(assets, target), 1);
    EXPECT_EQ(zvtest::ReadFile(target + "/English.lng"), "mine");
    EXPECT_EQ(zvtest::ReadFile(target + "/skins/Dark/skin.ini"), "[Skin]");
    EXPECT_EQ(zv::CopyMissingAssets(assets, target), 0);
}

TEST(AppDir, StartRemovesTemporaryFilesLeftByAKilledWrite) {
    const QString app = zvtest::MakeTempDir("stale-app") + '/';
    const QString settings = QFileInfo(zv::SettingsFilePath()).absolutePath();
    const QStringList leftovers = {app + ".zelvaron.npl.zvtmp-Ab12Cd", app + "data/.data.dat.zvtmp-x1y2z3",
                                   app + "lists/.party.npl.zvtmp-QQQQQQ"};
    for (const QString& f : leftovers) zvtest::WriteFile(f, "half");
    // The settings folder may be shared with a program that is writing right now: a fresh
    // temporary file there is left alone, an old one goes.
    const QString fresh = settings + "/.zelvaron.ini.zvtmp-fresh1";
    const QString old = settings + "/.zelvaron.ini.zvtmp-old123";
    zvtest::WriteFile(fresh, "half");
    zvtest::WriteFile(old, "half");
    const utimbuf hourAgo{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
    ASSERT_EQ(::utime(old.toLocal8Bit().constData(), &hourAgo), 0);
    zvtest::WriteFile(app + "data/data.dat", "kept");

    EXPECT_EQ(zv::RemoveStaleTempFilesAtStart(app), 4);
    for (const QString& f : leftovers) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_EQ(zvtest::ReadFile(app + "data/data.dat"), "kept");
}

}  // namespace
