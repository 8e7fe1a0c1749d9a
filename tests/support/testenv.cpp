/*
 * Reads the folders that the test entry puts in the environment, and wraps file reads and writes.
 */
#include "support/testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zvtest {

QString AppDir() {
    QString home = qEnvironmentVariable("ZELVARON_HOME");
    if (!home.endsWith('/')) home += '/';
    return home;
}

// Each call gets a new numbered name, and any leftover folder of that name is removed before it is
// made again.
QString MakeTempDir(const QString& name) {
    const QString base = qEnvironmentVariable("ZELVARON_TEST_TMP");
    static int counter = 0;
    const QString dir = base + '/' + name + '-' + QString::number(++counter);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

void WriteFile(const QString& path, const std::string& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT returns from this function and fails the test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

std::string ReadFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, just like an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

}  // namespace zvtest
