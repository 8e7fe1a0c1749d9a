#include "app/singleinstance.h"

#include "core/fileio.h"

namespace zv {

SingleInstance::SingleInstance(const QString& appDir)
    : lock_(std::make_unique<QLockFile>(appDir + QStringLiteral("zelvaron.lock"))) {
    // Never stale by age: a program that plays all night holds it for hours. A lock whose
    // process has gone is still detected and removed by QLockFile.
    lock_->setStaleLockTime(0);
    acquired_ = lock_->tryLock(0);
    // A folder that cannot be written looks like a taken lock to the caller; tell them apart.
    if (!acquired_) problem_ = QString::fromStdString(FolderWriteProblem(appDir.toStdString()));
}

}  // namespace zv
