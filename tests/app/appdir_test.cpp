#include "core/appdir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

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

}  // namespace
