// Waiting in tests for something another thread or a queued event brings about.
// Thread: the test thread (it runs that thread's event loop).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace zvtest {

// Processes events until done() holds (true) or timeoutMs of wall time have passed (false).
// The deadline only keeps a broken run from hanging the suite: no test asserts how long
// anything took.
template <typename F>
bool WaitFor(F&& done, int timeoutMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}  // namespace zvtest
