// Helpers every test may use: a private program folder and settings folder per test process,
// and small file utilities.
#pragma once

#include <QString>
#include <string>

namespace zvtest {

// The temporary program folder of this test process (ZELVARON_HOME), with a trailing '/'.
QString AppDir();
// A fresh empty folder inside the temporary area, removed when the process ends.
QString MakeTempDir(const QString& name);
// Writes bytes to a file (making its folder); fails the test when it cannot.
void WriteFile(const QString& path, const std::string& bytes);
std::string ReadFile(const QString& path);

}  // namespace zvtest
