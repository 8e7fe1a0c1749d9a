/*
 * Reads this process's CPU, memory and per-thread figures from getrusage and Linux /proc files,
 * and runs outside tools with QProcess. Each reader opens its source on every call and gives zero
 * or blank text when the source can't be read. RunTool blocks until the tool ends or times out,
 * and Mpg123Cpu wraps one such run between two readings of child CPU time.
 */
#include "support/benchprocess.h"

#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zv::bench {

double CpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    // Seconds and microseconds are summed separately and then joined, e.g. 1 s 700000 µs user plus
    // 0 s 500000 µs system gives 1 + 1.2 = 2.2 s.
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double ResidentMb() {
    std::ifstream f("/proc/self/statm");
    long size = 0, resident = 0;
    f >> size >> resident;
    // The second field of statm counts resident pages, e.g. 25600 pages of 4096 bytes give 100 MB.
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::map<std::string, double> ThreadCpu() {
    std::map<std::string, double> r;
    const long tick = sysconf(_SC_CLK_TCK);
    for (const QString& t : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const std::string task = "/proc/self/task/" + t.toStdString();
        std::ifstream f(task + "/stat");
        std::string line;
        std::getline(f, line);
        // The name sits in parentheses and may itself hold ')', so the last ')' ends it. Threads
        // that share a name add into one entry.
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        const std::string name = line.substr(open + 1, close - open - 1);
        // The scheduler's count of nanoseconds on a processor is exact; the stat line's user and
        // system times (fields 14 and 15) come in clock ticks of 10 ms and serve where it is missing.
        std::ifstream sched(task + "/schedstat");
        double ns = -1;
        if (sched >> ns && ns >= 0) {
            r[name] += ns / 1e9;
            continue;
        }
        // Skipping ") " puts the stream at field 3, so the loop counter matches the stat field
        // numbers.
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        double ut = 0, st = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) ut = std::atof(field.c_str());
            if (i == 15) st = std::atof(field.c_str());
        }
        r[name] += (ut + st) / double(tick);
    }
    return r;
}

std::string LoadAverage() {
    std::ifstream l("/proc/loadavg");
    std::string a, b, c;
    l >> a >> b >> c;
    return a + " " + b + " " + c;
}

bool RunTool(const QString& program, const QStringList& args, QByteArray* err, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    const bool ok =
        p.waitForFinished(timeoutMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (err) *err = p.readAllStandardError();
    return ok;
}

double Mpg123Cpu(const QStringList& files) {
    const double before = CpuSeconds(RUSAGE_CHILDREN);
    if (!RunTool(QStringLiteral("mpg123"), QStringList{QStringLiteral("-t"), QStringLiteral("-q")} + files))
        return -1;
    // Only children already waited for count in RUSAGE_CHILDREN, so the difference is the CPU time
    // of this run.
    return CpuSeconds(RUSAGE_CHILDREN) - before;
}

}  // namespace zv::bench
