#include "app/singleinstance.h"

namespace zv {

SingleInstance::SingleInstance(const QString& appDir)
    : lock_(std::make_unique<QLockFile>(appDir + QStringLiteral("zelvaron.lock"))) {
    // Never stale by age: a program that plays all night holds it for hours. A lock whose
    // process has gone is still detected and removed by QLockFile.
    lock_->setStaleLockTime(0);
    acquired_ = lock_->tryLock(0);
}

}  // namespace zv
