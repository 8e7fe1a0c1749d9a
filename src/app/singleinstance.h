// Guards the program folder: one running program per AppDir, because the library and the
// playlist files there may have only one writer. UI thread only.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace zv {

class SingleInstance {
  public:
    // Tries once to take AppDir/zelvaron.lock. A lock left by a program that died is taken over.
    explicit SingleInstance(const QString& appDir);
    bool Acquired() const { return acquired_; }
    // When the lock was not taken: why, if it is not that another program holds it (the folder
    // is read-only or full). Empty otherwise.
    const QString& Problem() const { return problem_; }

  private:
    std::unique_ptr<QLockFile> lock_;
    bool acquired_ = false;
    QString problem_;
};

}  // namespace zv
