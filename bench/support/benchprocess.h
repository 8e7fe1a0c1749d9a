// What every bench program measures the same way: CPU time of this process or of its finished
// children, resident memory, running a tool to its end, `mpg123 -t` as the decoding reference,
// and waiting on the event loop without spending CPU on the wait. Call from the bench's main thread.
#pragma once

#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <map>
#include <string>

namespace zv::bench {

// Exit status of a bench that could not run (a tool is missing, files could not be made).
constexpr int kCouldNotRun = 2;

// User and system CPU seconds of RUSAGE_SELF or RUSAGE_CHILDREN (children that have ended).
double CpuSeconds(int who);
// Resident memory of this process in MB.
double ResidentMb();
// CPU seconds of each thread of this process so far, summed by thread name (threads that have
// ended are gone from it).
std::map<std::string, double> ThreadCpu();
// The load average over the last 1, 5 and 15 minutes as the system prints it.
std::string LoadAverage();

// Runs `program` to its end; true when it exited normally with status 0. `err`, when given,
// receives its standard error.
bool RunTool(const QString& program, const QStringList& args, QByteArray* err = nullptr,
             int timeoutMs = 3600000);

// CPU seconds of one `mpg123 -t -q files` run (decoding only); -1 when mpg123 failed or is missing.
double Mpg123Cpu(const QStringList& files);

// Turns the event loop until done() or timeoutMs. Between events it sleeps (a timer looks at
// done() every `lookMs`), so the wait costs no CPU that would count as the program's.
// Returns done().
template <typename F>
bool WaitFor(F done, int timeoutMs, int lookMs = 10) {
    QElapsedTimer t;
    t.start();
    QTimer wake;
    wake.start(lookMs);
    while (!done() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// Lets the event loop run for ms milliseconds.
inline void Pause(int ms) {
    WaitFor([] { return false; }, ms, 1);
}

}  // namespace zv::bench
