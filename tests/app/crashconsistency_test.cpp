// The real program killed at random moments: a command-line scan into a 20,000-row library
// (SIGKILL), and the window program closing (SIGTERM, then SIGKILL 0-300 ms later). Whenever the
// kill lands, the library and the playlist load whole (the old or the new content), temporary
// files do not pile up, and a library write that finds no room keeps the old file and says so.
// ZELVARON_CRASH_MOMENTS sets the number of kill moments per case (a few by default; 50 for the
// long run).
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <random>

#include "core/fileio.h"
#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"

namespace {

constexpr int kLibraryRows = 20000;
constexpr int kNewFiles = 30;

int Moments() {
    const int n = qEnvironmentVariableIntValue("ZELVARON_CRASH_MOMENTS");
    return n > 0 ? n : 4;
}

int TempFilesIn(const QString& folder) {
    int n = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (zv::IsAtomicWriteTempName(name.toStdString())) ++n;
    return n;
}

class CrashConsistencyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = zvtest::MakeTempDir("crash");
        home = root + "/home/";
        config = root + "/config";
        music = root + "/music";
        QDir().mkpath(home + "data");
        QDir().mkpath(music);
        // Seeded from the clock so that runs try different moments; printed to repeat one.
        seed = static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch());
        std::printf("kill moments seeded with %u\n", seed);
        random.seed(seed);
    }

    // A library of the current layout with `rows` tracks (their files need not exist).
    void WriteLibrary(int rows) {
        // The widths, identification and header lines of a new library, as the program makes them.
        const QString fresh = root + "/fresh/";
        {
            zv::SortGridCore grid;
            zv::LibraryDatabase db(grid);
            db.ConfigureGrid();
            db.LoadDatabase(fresh.toStdString());
        }
        std::string text = zvtest::ReadFile(fresh + "data/data.dat");
        size_t headerEnd = 0;
        for (int line = 0; line < 3; ++line) headerEnd = text.find("\r\n", headerEnd) + 2;
        text.resize(headerEnd);
        text.reserve(static_cast<size_t>(rows) * 110);
        for (int i = 0; i < rows; ++i) {
            const std::string n = std::to_string(i);
            text += "/archive/" + n + ".mp3,Artist" + n + ",Title" + n +
                    ",Album,1999,,Pop,3:30,0,0:00,3:20,archive,5,0,\r\n";
        }
        library = text;
        zvtest::WriteFile(home + "data/data.dat", library);
    }

    // Rows of the library file (header included); -1 when it does not load whole.
    int LibraryRows() {
        zv::SortGridCore grid;
        grid.SetFileID("Zelvaron Database");
        if (!grid.LoadFromFile((home + "data/data.dat").toStdString())) return -1;
        if (grid.LastLoadBadRows() != 0 || grid.LastLoadBadWidths() || grid.ColCount() != 15) return -1;
        return grid.RowCount();
    }

    std::unique_ptr<QProcess> Start(const QStringList& args, const QString& platform,
                                    const std::function<void()>& inChild = {}) {
        auto p = std::make_unique<QProcess>();
        if (inChild) p->setChildProcessModifier(inChild);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZELVARON_HOME", home);
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("QT_QPA_PLATFORM", platform);
        p->setProcessEnvironment(env);
        p->start(ZELVARON_BIN, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    std::unique_ptr<QProcess> Scan(const std::function<void()>& inChild = {}) {
        return Start({"--scan", music}, "no-such-platform", inChild);
    }

    // How long a whole scan runs here (to spread the kill moments over it), and the rows after.
    qint64 TimeOneScan(int& rowsAfter) {
        QElapsedTimer clock;
        clock.start();
        auto p = Scan();
        EXPECT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        rowsAfter = LibraryRows();
        return clock.elapsed();
    }

    void Kill(QProcess& p, unsigned long afterMs) {
        QThread::msleep(afterMs);
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        ASSERT_TRUE(p.waitForFinished(30000));
    }

    QString root, home, config, music;
    std::string library;
    unsigned seed = 0;
    std::mt19937 random;
};

TEST_F(CrashConsistencyTest, KilledScanLeavesTheOldOrTheNewLibrary) {
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 400;
    recipe.sampleRate = 22050;
    recipe.channels = 1;
    recipe.bitrate = 32;
    const std::string tone = zvtest::MakeMp3(recipe);
    for (int i = 0; i < kNewFiles; ++i)
        zvtest::CopyFixture(tone, music.toStdString(), "new " + std::to_string(i) + ".mp3");
    WriteLibrary(kLibraryRows);
    const int oldRows = LibraryRows();
    ASSERT_EQ(oldRows, kLibraryRows + 1);
    int newRows = 0;
    const qint64 whole = TimeOneScan(newRows);
    ASSERT_EQ(newRows, oldRows + kNewFiles);

    std::uniform_int_distribution<qint64> moment(0, whole + whole / 10);
    int sawOld = 0, sawNew = 0;
    for (int i = 0; i < Moments(); ++i) {
        zvtest::WriteFile(home + "data/data.dat", library);
        auto p = Scan();
        const qint64 at = moment(random);
        Kill(*p, static_cast<unsigned long>(at));
        const int rows = LibraryRows();
        EXPECT_TRUE(rows == oldRows || rows == newRows)
            << "killed after " << at << " ms: " << rows << " rows";
        (rows == oldRows ? sawOld : sawNew)++;
        // A kill between writing and renaming leaves one temporary file; the next run removes it.
        EXPECT_LE(TempFilesIn(home + "data"), 1) << "killed after " << at << " ms";
    }
    std::printf("a whole scan took %lld ms; %d kills left the old library, %d the new one\n",
                static_cast<long long>(whole), sawOld, sawNew);

    // The next whole run cleans up after the killed ones.
    int rows = 0;
    TimeOneScan(rows);
    EXPECT_EQ(rows, newRows);
    EXPECT_EQ(TempFilesIn(home + "data"), 0);
}

TEST_F(CrashConsistencyTest, ClosingWindowKilledAtAnyMomentKeepsLibraryAndPlaylist) {
    WriteLibrary(kLibraryRows);
    // A playlist whose files exist (the program drops entries whose file is gone).
    std::string playlist = "Zelvaron Playlist\r\n";
    for (int i = 0; i < 300; ++i) {
        const QString file = music + QString("/track%1.mp3").arg(i);
        zvtest::WriteFile(file, "");
        playlist += "Band,Song" + std::to_string(i) + ",100,0,0:00,0:00,5\r\n" + file.toStdString() + "\r\n";
    }
    zvtest::WriteFile(home + "zelvaron.npl", playlist);
    const auto entries = [](const std::string& text) {
        return text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0
                   ? static_cast<int>(std::count(text.begin(), text.end(), '\n') - 1) / 2
                   : -1;
    };

    std::uniform_int_distribution<unsigned long> moment(0, 300);
    for (int i = 0; i < Moments(); ++i) {
        auto p = Start({}, "offscreen");
        // Up once the main window has made the lists folder; polled, the deadline only stops
        // a broken run from hanging the suite.
        for (int t = 0; t < 600 && !QFileInfo(home + "lists").isDir() && p->state() == QProcess::Running; ++t)
            QThread::msleep(50);
        ASSERT_EQ(p->state(), QProcess::Running);
        ::kill(static_cast<pid_t>(p->processId()), SIGTERM);
        const unsigned long at = moment(random);
        Kill(*p, at);
        EXPECT_EQ(LibraryRows(), kLibraryRows + 1) << "killed " << at << " ms after the close began";
        EXPECT_EQ(entries(zvtest::ReadFile(home + "zelvaron.npl")), 300) << "killed " << at << " ms after";
        EXPECT_LE(TempFilesIn(home + "data") + TempFilesIn(home), 1) << "killed " << at << " ms after";
        QDir(home + "lists").removeRecursively();
    }
}

TEST_F(CrashConsistencyTest, LibraryWriteWithoutRoomKeepsTheOldFileAndSaysSo) {
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 400;
    const std::string tone = zvtest::MakeMp3(recipe);
    zvtest::CopyFixture(tone, music.toStdString(), "one.mp3");
    WriteLibrary(kLibraryRows);
    // Room for the program's own probe, not for the grown library.
    const rlim_t room = static_cast<rlim_t>(library.size()) - 1;
    auto p = Scan([room] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_TRUE(p->waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(p->readAllStandardError());
    EXPECT_EQ(p->exitCode(), 4) << err.toStdString();
    EXPECT_TRUE(err.contains("could not be saved") && err.contains("File too large")) << err.toStdString();
    EXPECT_EQ(zvtest::ReadFile(home + "data/data.dat"), library);
    EXPECT_EQ(TempFilesIn(home + "data"), 0);
}

}  // namespace
