// The real program as a separate process: single instance, command-line options, closing on
// signals from the system.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>

#include "support/testenv.h"

namespace {

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = zvtest::MakeTempDir("program");
        home = root + "/home/";
        config = root + "/config";
        QDir().mkpath(home);
    }

    std::unique_ptr<QProcess> Start(const QStringList& args = {}, const QString& platform = "offscreen") {
        auto p = std::make_unique<QProcess>();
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

}  // namespace
