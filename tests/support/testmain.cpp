// Test entry: one QApplication on the offscreen platform, a fixed C locale for number and date
// texts, and a private program folder and settings folder for the whole process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/zelvaron-test-XXXXXX"));
    if (!tmp.isValid()) return 2;
    const QString root = tmp.path();
    QDir().mkpath(root + "/appdir");
    QDir().mkpath(root + "/config");
    QDir().mkpath(root + "/data");
    QDir().mkpath(root + "/tmp");
    qputenv("ZELVARON_HOME", (root + "/appdir").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
    qputenv("ZELVARON_TEST_TMP", (root + "/tmp").toUtf8());
    QDir().mkpath(root + "/runtime");
    QFile::setPermissions(root + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (root + "/runtime").toUtf8());
    QLocale::setDefault(QLocale::c());

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zelvaron"));
    return RUN_ALL_TESTS();
}
