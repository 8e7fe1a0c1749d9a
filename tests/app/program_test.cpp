// The real program as a separate process: single instance, command-line options, closing on
// signals from the system.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <csignal>

#include "support/mp3fixtures.h"
#include "support/testenv.h"

namespace {

// In the child before it starts: the program runs without the power to override file
// permissions, so a folder without write permission is read-only to it even under root.
void WithoutPermissionOverride() {
    // Out of the bounding set, or the program would get them back when it is started.
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
}

// In the child: no file may grow, as on a full disk (a write fails instead of stopping it).
void WithoutRoomToWrite() {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = zvtest::MakeTempDir("program");
        home = root + "/home/";
        config = root + "/config";
        QDir().mkpath(home);
    }

    std::unique_ptr<QProcess> Start(const QStringList& args = {}, const QString& platform = "offscreen",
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

    // The program is up once its main window has been created (it makes the lists folder then).
    bool WaitUntilRunning(QProcess& p) {
        // Polling, not timing: the deadline only stops a broken run from hanging the suite.
        for (int i = 0; i < 600; ++i) {
            if (QFileInfo(home + "lists").isDir() && QFileInfo::exists(home + "zelvaron.lock")) {
                QThread::msleep(300);  // let the message loop start
                return p.state() == QProcess::Running;
            }
            if (p.state() != QProcess::Running) return false;
            QThread::msleep(50);
        }
        return false;
    }

    // A playlist of `count` entries whose files exist (the program drops entries whose file
    // is gone); returns its bytes.
    std::string WritePlaylist(int count) {
        std::string text = "Zelvaron Playlist\r\n";
        QDir().mkpath(root + "/music");
        for (int i = 0; i < count; ++i) {
            const QString file = root + QString("/music/track%1.mp3").arg(i, 3, 10, QChar('0'));
            zvtest::WriteFile(file, "");
            text += "Band,Song" + std::to_string(i) + ",100,0,0:00,0:00,5\r\n" + file.toStdString() + "\r\n";
        }
        zvtest::WriteFile(home + "zelvaron.npl", text);
        return text;
    }

    static int PlaylistEntries(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n') - 1) / 2;
    }

    // Waits until the process sits idle (no processor time used over several samples), as it
    // does while a message box waits for an answer.
    static bool WaitUntilIdle(QProcess& p) {
        const QString stat = QString("/proc/%1/stat").arg(p.processId());
        long long last = -1;
        int still = 0;
        for (int i = 0; i < 400 && p.state() == QProcess::Running; ++i) {
            const QStringList fields = QString::fromLatin1(zvtest::ReadFile(stat)).section(')', 1).split(' ');
            const long long used =
                fields.size() > 13 ? fields[12].toLongLong() + fields[13].toLongLong() : -1;
            still = used == last ? still + 1 : 0;
            if (still >= 5) return true;
            last = used;
            QThread::msleep(100);
        }
        return false;
    }

    QString root, home, config;
};

TEST_F(ProgramTest, HelpAndVersionPrintWithoutAWindow) {
    // No usable window system at all: still fine, since no window is made.
    for (const char* option : {"--help", "--version"}) {
        auto p = Start({option}, "no-such-platform");
        ASSERT_TRUE(p->waitForFinished(10000));
        EXPECT_EQ(p->exitCode(), 0) << option;
        const QString out = QString::fromLocal8Bit(p->readAllStandardOutput());
        EXPECT_TRUE(out.contains(QString(option) == "--help" ? "Usage: zelvaron" : "Zelvaron v1.7.2"))
            << option;
        EXPECT_FALSE(QFileInfo::exists(home + "zelvaron.lock"));
    }
    auto bad = Start({"--no-such-option"}, "no-such-platform");
    ASSERT_TRUE(bad->waitForFinished(10000));
    EXPECT_NE(bad->exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(bad->readAllStandardError()).contains("--no-such-option"));
}

TEST_F(ProgramTest, SecondStartEndsSilentlyWhileTheFirstRuns) {
    auto first = Start();
    ASSERT_TRUE(WaitUntilRunning(*first));
    auto second = Start();
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardOutput().isEmpty());
    EXPECT_EQ(first->state(), QProcess::Running);

    ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
    ASSERT_TRUE(first->waitForFinished(20000));
    // With the first one gone, the program folder is free again.
    auto third = Start();
    EXPECT_TRUE(WaitUntilRunning(*third));
    ::kill(static_cast<pid_t>(third->processId()), SIGTERM);
    EXPECT_TRUE(third->waitForFinished(20000));
}

TEST_F(ProgramTest, SystemSignalsCloseInOrderAndWriteSettings) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QFile::remove(config + "/zelvaron/zelvaron.ini");
        auto p = Start();
        ASSERT_TRUE(WaitUntilRunning(*p)) << signal;
        ::kill(static_cast<pid_t>(p->processId()), signal);
        ASSERT_TRUE(p->waitForFinished(20000)) << signal;
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(p->exitCode(), 0) << signal;
        const std::string ini = zvtest::ReadFile(config + "/zelvaron/zelvaron.ini");
        EXPECT_NE(ini.find("Width=640"), std::string::npos) << signal << ini;
        EXPECT_NE(ini.find("AutomixSec=4"), std::string::npos) << signal;
        EXPECT_FALSE(QFileInfo::exists(home + "zelvaron.lock")) << signal;
        EXPECT_TRUE(QFileInfo(home + "zelvaron.npl").isFile()) << signal;  // the playlist is kept
        QFile::remove(home + "zelvaron.npl");
    }
}

TEST_F(ProgramTest, SignalAtAnyMomentOfTheStartNeverShortensThePlaylist) {
    const std::string playlist = WritePlaylist(500);
    // The signal lands before, during and after the start-up steps; whenever it comes, the
    // playlist file is the old one or a full new one, never shorter.
    for (int delayMs = 0; delayMs <= 500; delayMs += 25) {
        auto p = Start();
        QThread::msleep(static_cast<unsigned long>(delayMs));
        ::kill(static_cast<pid_t>(p->processId()), SIGTERM);
        ASSERT_TRUE(p->waitForFinished(30000)) << delayMs;
        const std::string after = zvtest::ReadFile(home + "zelvaron.npl");
        EXPECT_EQ(PlaylistEntries(after), 500) << "signal after " << delayMs << " ms";
        if (PlaylistEntries(after) != 500) zvtest::WriteFile(home + "zelvaron.npl", playlist);
    }
}

TEST_F(ProgramTest, SignalClosesEveryStartUpMessageBoxAndKeepsThePlaylist) {
    struct Case {
        const char* box;
        std::function<void(const QString& home)> make;
    };
    const Case cases[] = {
        {"damaged library",
         [](const QString& h) { zvtest::WriteFile(h + "data/data.dat", "1,2\r\nnot ours\r\n"); }},
        {"library that cannot be read",
         [](const QString& h) {
             QDir().mkpath(h + "data");
             ASSERT_EQ(::mkfifo((h + "data/data.dat").toLocal8Bit().constData(), 0600), 0);
         }},
        {"library that cannot be written",
         [](const QString& h) {
             QDir().mkpath(h + "data");
             ASSERT_EQ(
                 ::symlink("/nonexistent-folder/data.dat", (h + "data/data.dat").toLocal8Bit().constData()),
                 0);
         }},
        {"data is not a folder", [](const QString& h) { zvtest::WriteFile(h + "data", "a file"); }},
        {"settings file is a FIFO",
         [this](const QString&) {
             QDir().mkpath(config + "/zelvaron");
             QFile::remove(config + "/zelvaron/zelvaron.ini");
             ASSERT_EQ(::mkfifo((config + "/zelvaron/zelvaron.ini").toLocal8Bit().constData(), 0600), 0);
         }},
    };
    for (const Case& c : cases) {
        QDir(home).removeRecursively();
        QDir().mkpath(home);
        const std::string playlist = WritePlaylist(50);
        c.make(home);
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            auto p = Start();
            // The box is up: the program waits for an answer (before the mend it waited for
            // ever, signal or not).
            ASSERT_TRUE(WaitUntilIdle(*p)) << c.box;
            ::kill(static_cast<pid_t>(p->processId()), signal);
            ASSERT_TRUE(p->waitForFinished(10000)) << c.box << ": still waiting after signal " << signal;
            EXPECT_EQ(p->exitCode(), 0) << c.box;
            EXPECT_EQ(zvtest::ReadFile(home + "zelvaron.npl"), playlist) << c.box << ", signal " << signal;
            EXPECT_FALSE(QFileInfo::exists(home + "zelvaron.lock")) << c.box;
        }
        QFile::remove(config + "/zelvaron/zelvaron.ini");
    }
}

TEST_F(ProgramTest, NamedPlaylistThatCannotBeUsedLeavesThePlaylistItHad) {
    WritePlaylist(40);
    QDir().mkpath(root + "/folder.m3u");
    for (const QString& named : {root + "/gone.npl", root + "/folder.m3u"}) {
        auto p = Start({named});
        // The message naming it waits for an answer; the signal closes it and the program.
        ASSERT_TRUE(WaitUntilIdle(*p)) << named.toStdString();
        ::kill(static_cast<pid_t>(p->processId()), SIGTERM);
        ASSERT_TRUE(p->waitForFinished(20000));
        EXPECT_EQ(p->exitCode(), 0);
        // Before the mend the close saved an empty playlist over the one the program had.
        EXPECT_EQ(PlaylistEntries(zvtest::ReadFile(home + "zelvaron.npl")), 40) << named.toStdString();
    }
}

TEST_F(ProgramTest, ProgramFolderThatCannotBeWrittenIsNamedWithTheReason) {
    struct Case {
        const char* what;
        void (*inChild)();
        mode_t mode;
        const char* reason;
    } cases[] = {
        {"read-only", WithoutPermissionOverride, 0555, "Permission denied"},
        {"full", WithoutRoomToWrite, 0755, "File too large"},
    };
    QDir().mkpath(root + "/music");
    for (const Case& c : cases) {
        ASSERT_EQ(::chmod(home.toLocal8Bit().constData(), c.mode), 0);
        // The unattended scan says what is wrong instead of "already running".
        auto scan = Start({"--scan", root + "/music"}, "no-such-platform", c.inChild);
        ASSERT_TRUE(scan->waitForFinished(30000)) << c.what;
        const QString scanErr = QString::fromLocal8Bit(scan->readAllStandardError());
        EXPECT_EQ(scan->exitCode(), 4) << c.what << scanErr.toStdString();
        EXPECT_TRUE(scanErr.contains("cannot be written") && scanErr.contains(c.reason))
            << scanErr.toStdString();
        EXPECT_FALSE(scanErr.contains("already running")) << c.what;

        // The window program tells it in a box (closed here by a signal) and fails.
        auto window = Start({}, "offscreen", c.inChild);
        ASSERT_TRUE(WaitUntilIdle(*window)) << c.what;
        ::kill(static_cast<pid_t>(window->processId()), SIGTERM);
        ASSERT_TRUE(window->waitForFinished(10000)) << c.what;
        const QString err = QString::fromLocal8Bit(window->readAllStandardError());
        EXPECT_NE(window->exitCode(), 0) << c.what;
        EXPECT_TRUE(err.contains("program folder") && err.contains(c.reason)) << err.toStdString();
    }
    ::chmod(home.toLocal8Bit().constData(), 0755);
}

TEST_F(ProgramTest, PlaylistThatIsALinkIsWrittenThroughIt) {
    // The playlist kept elsewhere (a shared folder) and linked into the program folder.
    const std::string playlist = WritePlaylist(20);
    QDir().mkpath(root + "/shared");
    ASSERT_TRUE(QFile::rename(home + "zelvaron.npl", root + "/shared/evening.npl"));
    ASSERT_EQ(::symlink((root + "/shared/evening.npl").toLocal8Bit().constData(),
                        (home + "zelvaron.npl").toLocal8Bit().constData()),
              0);
    struct stat before {};
    ASSERT_EQ(::stat((root + "/shared/evening.npl").toLocal8Bit().constData(), &before), 0);
    auto p = Start();
    ASSERT_TRUE(WaitUntilRunning(*p));
    ::kill(static_cast<pid_t>(p->processId()), SIGTERM);
    ASSERT_TRUE(p->waitForFinished(20000));
    EXPECT_TRUE(QFileInfo(home + "zelvaron.npl").isSymLink());
    EXPECT_EQ(zvtest::ReadFile(root + "/shared/evening.npl"), playlist);
    // Written by the close (a new file renamed into place), not just left alone.
    struct stat after {};
    ASSERT_EQ(::stat((root + "/shared/evening.npl").toLocal8Bit().constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
}

}  // namespace

namespace {

TEST_F(ProgramTest, AutomixWithoutADisplayRunsWindowlessAndSaysSo) {
    // Three 14-second tracks (small files: 8 kHz mono), mixed at the null device's top speed.
    QDir().mkpath(root + "/music");
    std::string m3u = "#EXTM3U\n";
    for (int i = 0; i < 3; ++i) {
        zvtest::Mp3Recipe r;
        r.lengthMs = 14000;
        r.sampleRate = 8000;
        r.channels = 1;
        r.bitrate = 8;
        r.toneHz = 400 + 100 * i;
        m3u += zvtest::CopyFixture(zvtest::MakeMp3(r), (root + "/music").toStdString(),
                                   "t" + std::to_string(i) + ".mp3") +
               "\n";
    }
    zvtest::WriteFile(root + "/music/night.m3u", m3u);
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZELVARON_HOME", home);
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("ZELVARON_NULL_AUDIO", "1");
    env.insert("ZELVARON_NULL_SPEED", "max");
    // A service's environment: no display named, no platform chosen.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    p->setProcessEnvironment(env);
    p->start(ZELVARON_BIN, {"--automix", root + "/music/night.m3u"});
    ASSERT_TRUE(p->waitForStarted(10000));
    // The library is empty: a desktop start would open the maintenance window and wait there for
    // the operator. Nobody is there: the list plays, as the as-run log shows.
    const QString logs = home + "logs";
    QStringList lines;
    for (int i = 0; i < 1200 && lines.size() < 3 && p->state() == QProcess::Running; ++i) {
        QThread::msleep(50);
        const QStringList files = QDir(logs).entryList({"asrun-*.csv"}, QDir::Files);
        if (!files.isEmpty())
            lines = QString::fromStdString(zvtest::ReadFile(logs + "/" + files.first()))
                        .split("\r\n", Qt::SkipEmptyParts);
    }
    ASSERT_EQ(p->state(), QProcess::Running);
    ::kill(static_cast<pid_t>(p->processId()), SIGTERM);
    ASSERT_TRUE(p->waitForFinished(20000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    const QString err = QString::fromLocal8Bit(p->readAllStandardError());
    EXPECT_TRUE(err.contains("zelvaron: no display")) << err.toStdString();
    EXPECT_TRUE(err.contains("offscreen")) << err.toStdString();
    // The first two entries went on air on the two decks and played to their ends.
    ASSERT_GE(lines.size(), 3) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines[1].contains(",Player1,t0.mp3,") && lines[1].endsWith(",ended"))
        << lines.join(QChar(10)).toStdString();
    EXPECT_TRUE(lines[2].contains(",Player2,t1.mp3,") && lines[2].endsWith(",ended"))
        << lines.join(QChar(10)).toStdString();
    // Asking once on the command line is not a setting: the next desktop start has automix off.
    const std::string ini = zvtest::ReadFile(config + "/zelvaron/zelvaron.ini");
    EXPECT_EQ(ini.find("StartMix=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Width=640"), std::string::npos) << ini;
}

}  // namespace
