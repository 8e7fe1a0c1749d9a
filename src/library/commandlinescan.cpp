/*
 * Runs a library scan from the command line, with each failure printed to standard error and
 * returned as its own exit code. First it checks that the folder exists, is a folder and can be
 * listed. Then it takes the program folder's lock through the caller's callback, removes leftover
 * temporary files, checks that the library can be written and loads it. Last it scans with a
 * console observer, while SIGINT and SIGTERM set a flag that the observer reports as cancellation.
 * The lock comes before the stale-file cleanup and every write, so no other instance can be
 * writing the same folder.
 */
#include "library/commandlinescan.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "core/appdir.h"
#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"
#include "library/libraryscanner.h"

namespace zv {

namespace {

// Written only by RequestStop and cleared before each scan; a volatile sig_atomic_t is the type a
// signal handler may write, and ConsoleObserver reads it through Cancelled.
volatile std::sig_atomic_t stopRequested = 0;

// Installed only for the length of Scan; it just raises the flag, so the stop takes effect when
// the scanner next asks Cancelled.
extern "C" void RequestStop(int) {
    stopRequested = 1;
}

// Lines for the operator's terminal (or a service's log).
class ConsoleObserver : public ScanObserver {
  public:
    // Called once per refused file and returns true for every one; the open is only a probe that
    // picks which of the two messages to print.
    bool WrongFile(const std::string& path) override {
        // The analyser's refusal does not tell a file it could not open from one that is no MP3.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // errno is read in this branch right after the failed open, before another call can change
        // it.
        if (fd < 0)
            std::printf("refused: %s (cannot be read: %s)\n", path.c_str(), std::strerror(errno));
        else
            std::printf("refused: %s (not MPEG audio, or damaged)\n", path.c_str());
        // Closes only a descriptor the probe actually opened.
        if (fd >= 0) ::close(fd);
        // Standard output is fully buffered when it is a pipe or a log, so each line is flushed to
        // appear at once.
        std::fflush(stdout);
        return true;
    }
    bool Cancelled() override { return stopRequested != 0; }
};

// Prefixes the program name and converts to the local 8-bit encoding for the terminal.
void Complain(const QString& text) {
    std::fprintf(stderr, "zelvaron: %s\n", text.toLocal8Bit().constData());
}

// A real probe: permission bits alone lie on read-only mounts and to root.
bool FolderIsWritable(const QString& folder) {
    // The XXXXXX is replaced by a unique suffix, and the file is removed again when probe goes out
    // of scope.
    QTemporaryFile probe(folder + QStringLiteral("/.zelvaron-probe-XXXXXX"));
    return probe.open();
}

// Why a folder cannot be listed (empty when it can): a scan of a folder it cannot enter would
// find nothing and look like a folder without music.
QString FolderReadProblem(const QString& folder) {
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    // errno here comes from opendir, for example "Permission denied".
    if (!d) return QString::fromLocal8Bit(std::strerror(errno));
    ::closedir(d);
    return {};
}

}  // namespace

// appDir is joined to "data" without a separator, so it must already end in one ("/opt/zv/" gives
// "/opt/zv/data"). dataFile is set before any check, so callers can name the file even on failure.
// The && chain stops early, so mkpath runs before the probe needs the folder. A library that does
// not exist yet passes; one that exists must be a writable regular file.
bool LibraryIsWritable(const QString& appDir, QString& dataFile) {
    const QString dataDir = appDir + QStringLiteral("data");
    const QFileInfo file(QString::fromStdString(LibraryDatabase::DataFilePath(appDir.toStdString())));
    dataFile = file.filePath();
    return QDir().mkpath(dataDir) && FolderIsWritable(dataDir) &&
           (!file.exists() || (file.isFile() && file.isWritable()));
}

int RunCommandLineScan(const QString& folder, const QString& id, const TakeAppDirLock& takeLock) {
    const QFileInfo folderInfo(folder);
    // A missing path and a path that is a file both end with kScanNoFolder, but with different
    // messages.
    if (!folderInfo.exists()) {
        Complain(QStringLiteral("no such folder: %1").arg(folder));
        return kScanNoFolder;
    }
    if (!folderInfo.isDir()) {
        Complain(QStringLiteral("%1 is a file, not a folder; name the folder to scan").arg(folder));
        return kScanNoFolder;
    }
    // Checked before the lock is taken, so an unlistable folder never blocks another instance or
    // touches the library.
    if (const QString problem = FolderReadProblem(folder); !problem.isEmpty()) {
        Complain(QStringLiteral("the folder %1 cannot be read: %2").arg(folder, problem));
        return kScanUnreadableFolder;
    }
    // One absolute, cleaned form is used for the scan, the default ID and the summary:
    // "music/../songs/" run from /home/a gives "/home/a/songs".
    const QString scanFolder = QDir::cleanPath(folderInfo.absoluteFilePath());

    const QString appDir = ResolveAppDir();
    QString lockProblem;
    // An empty takeLock skips locking. A refusal with a problem text means the folder cannot be
    // written; a refusal without one means another instance holds the lock.
    if (takeLock && !takeLock(appDir, lockProblem)) {
        if (!lockProblem.isEmpty()) {
            Complain(QStringLiteral("the program folder %1 cannot be written: %2").arg(appDir, lockProblem));
            return kScanNotWritable;
        }
        Complain(QStringLiteral("Zelvaron is already running with the program folder %1; "
                                "close it, then scan again")
                     .arg(appDir));
        return kScanRunning;
    }

    // A scan killed while it wrote the library left its temporary file: ours to remove now that
    // the program folder is ours.
    RemoveStaleTempFilesAtStart(appDir);

    QString dataFilePath;
    // Runs only after the lock is held, so the check and the later writes see the same state.
    if (!LibraryIsWritable(appDir, dataFilePath)) {
        Complain(QStringLiteral("the library %1 cannot be written").arg(dataFilePath));
        return kScanNotWritable;
    }
    const QFileInfo dataFile(dataFilePath);

    SortGridCore grid;
    LibraryDatabase library(grid);
    library.ConfigureGrid();
    // Load messages are printed but do not stop the run; either load flag below does, with
    // LastError appended when it is not empty.
    const LibraryLoadResult loaded = library.LoadDatabase(appDir.toStdString());
    for (const QString& message : loaded.messages) Complain(message);
    if (loaded.oldFileLeftInPlace || !loaded.saved) {
        Complain(QStringLiteral("the library %1 cannot be written%2")
                     .arg(dataFile.filePath(), library.LastError().empty()
                                                   ? QString()
                                                   : ": " + QString::fromStdString(library.LastError())));
        return kScanNotWritable;
    }

    TLibraryScanner scanner(library);
    scanner.Structures().LoadFromFile((appDir + QStringLiteral("data/struct.dat")).toStdString());
    // With no id the last part of the cleaned path is used, so a trailing '/' in the argument does
    // not matter.
    QString name =
        id.isEmpty() ? QString::fromStdString(TLibraryScanner::LastFolderPart(scanFolder.toStdString())) : id;
    // Cut to 22 characters of the QString before the conversion to bytes.
    scanner.SetDirID(name.left(22).toStdString());

    // The flag is reset so an earlier signal cannot cancel this scan. The handlers are installed
    // only around Scan, and the previous ones come back afterwards.
    stopRequested = 0;
    auto previousInt = std::signal(SIGINT, RequestStop);
    auto previousTerm = std::signal(SIGTERM, RequestStop);
    ConsoleObserver console;
    const ScanSummary s = scanner.Scan(scanFolder.toStdString(), &console);
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);

    // A failed save is an error only when files were found; a folder with no files exits with
    // kScanRan.
    if (s.found > 0 && !s.saved) {
        Complain(QStringLiteral("the library %1 could not be saved: %2")
                     .arg(dataFile.filePath(), QString::fromStdString(library.LastError())));
        return kScanNotWritable;
    }
    // Files handled = added + present + refused: 120 found, stopped after 30 added, 5 present and
    // 2 refused prints "Stopped after 37 of 120 files".
    if (s.cancelled)
        std::printf("Stopped after %d of %d files; what was added is saved.\n",
                    s.added + s.present + s.refused, s.found);
    std::printf("%s: %d added, %d already present, %d refused (ID \"%s\").\n",
                scanFolder.toLocal8Bit().constData(), s.added, s.present, s.refused, scanner.DirID().c_str());
    std::fflush(stdout);
    // A cancelled scan also exits with kScanRan, since what was added is kept.
    return kScanRan;
}

}  // namespace zv
