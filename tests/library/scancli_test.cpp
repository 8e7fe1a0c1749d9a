// The command-line import end to end: the real program run as a process with its own program
// folder and settings folder, and no display.
#include <gtest/gtest.h>

#include <QDir>
#include <QLockFile>
#include <QProcess>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

#include "scantestsupport.h"

using scantest::Put;
using scantest::Tone;

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

class ScanCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString root = zvtest::MakeTempDir("cli");
        home = root + "/home/";
        music = root + "/music";
        QDir().mkpath(home);
        QDir().mkpath(music);
        config = root + "/config";
    }

    ProgramRun Zelvaron(const QStringList& args) {
        QProcess p;
        if (asNobody) {
            // Root reads every file: the permission cases run the program as nobody.
            p.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(127);
            });
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZELVARON_HOME", home);
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("QT_QPA_PLATFORM", "no-such-platform");  // a window would fail to open
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        p.setProcessEnvironment(env);
        p.start(ZELVARON_BIN, args);
        ProgramRun r;
        if (!p.waitForFinished(60000)) {
            p.kill();
            ADD_FAILURE() << "zelvaron did not finish";
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // The library file as the program left it.
    std::unique_ptr<zv::SortGridCore> Library() {
        auto grid = std::make_unique<zv::SortGridCore>();
        grid->SetFileID("Zelvaron Database");
        EXPECT_TRUE(grid->LoadFromFile((home + "data/data.dat").toStdString()));
        return grid;
    }
    static int RowOf(const zv::SortGridCore& g, const QString& path) {
        for (int r = 1; r < g.RowCount(); ++r)
            if (g.Cells(kColFile, r) == path.toStdString()) return r;
        return -1;
    }

    // When the test runs as root, the program runs as nobody on folders given to nobody (and
    // the folders above them opened for passing through).
    void RunWithoutRootWhenRoot() {
        if (::geteuid() != 0) return;
        asNobody = true;
        const QString root = QFileInfo(music).absolutePath();  // above home, music and config
        ASSERT_EQ(std::system(("chown -R 65534:65534 '" + root + "'").toLocal8Bit().constData()), 0);
        // Passing through the test's own folders above (others keep their modes; only x is added).
        const QString top = QFileInfo(qEnvironmentVariable("ZELVARON_TEST_TMP")).dir().absolutePath();
        for (QDir up(root); up.absolutePath().startsWith(top); up.cdUp()) {
            struct stat st;
            const QByteArray path = QFile::encodeName(up.absolutePath());
            if (::stat(path.constData(), &st) == 0) ::chmod(path.constData(), (st.st_mode & 07777) | 0111);
            if (up.absolutePath() == top) break;
        }
    }

    QString home, music, config;
    bool asNobody = false;
};

TEST_F(ScanCliTest, ImportsAFolderAndReportsRefusedFiles) {
    Put(Tone(1500, "Abba", "Waterloo"), music, "Pop/tagged.mp3");
    Put(Tone(1500), music, "Pop/Some Artist - Some Title.mp3");
    zvtest::WriteFile(music + "/Pop/broken.mp3", std::string(5000, 'q'));

    const ProgramRun first = Zelvaron({"--scan", music});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QStringList lines = first.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << first.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("refused: " + music + "/Pop/broken.mp3")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("2 added, 0 already present, 1 refused")) << lines[1].toStdString();

    auto lib = Library();
    EXPECT_EQ(lib->RowCount(), 3);  // the empty row was reused
    const int tagged = RowOf(*lib, music + "/Pop/tagged.mp3");
    const int ruled = RowOf(*lib, music + "/Pop/Some Artist - Some Title.mp3");
    ASSERT_GT(tagged, 0);
    ASSERT_GT(ruled, 0);
    EXPECT_EQ(lib->Cells(kColArtist, tagged), "Abba");
    EXPECT_EQ(lib->Cells(kColArtist, ruled), "Some Artist");
    EXPECT_EQ(lib->Cells(kColTitle, ruled), "Some Title");
    EXPECT_EQ(lib->Cells(kColID, ruled), "music");  // the folder's name without --id
    EXPECT_EQ(RowOf(*lib, music + "/Pop/broken.mp3"), -1);

    // Again, with an ID and a trailing '/': nothing new; the old rows keep their ID.
    Put(Tone(1500), music, "Pop/Late - Comer.mp3");
    const ProgramRun second = Zelvaron({"--scan", music + "/", "--id", "Night Shift"});
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains("1 added, 2 already present, 1 refused")) << second.out.toStdString();
    lib = Library();
    EXPECT_EQ(lib->RowCount(), 4);
    EXPECT_EQ(lib->Cells(kColID, RowOf(*lib, music + "/Pop/Late - Comer.mp3")), "Night Shift");
    EXPECT_EQ(lib->Cells(kColID, RowOf(*lib, music + "/Pop/tagged.mp3")), "music");
    EXPECT_FALSE(QFileInfo::exists(home + "zelvaron.lock"));  // released at the end
}

TEST_F(ScanCliTest, UsesTheRulesOfTheProgramFolder) {
    zvtest::WriteFile(home + "data/struct.dat", "Genre\\Artist\\Title.mp3\r\n");
    Put(Tone(1000), music, "House/DJ X/Track.mp3");
    const ProgramRun r = Zelvaron({"--scan", music});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    auto lib = Library();
    const int row = RowOf(*lib, music + "/House/DJ X/Track.mp3");
    ASSERT_GT(row, 0);
    EXPECT_EQ(lib->Cells(kColGenre2, row), "House");
    EXPECT_EQ(lib->Cells(kColArtist, row), "DJ X");
}

TEST_F(ScanCliTest, FileNameThatIsNotUtf8IsAddedOnceAndKeptByteForByte) {
    // A Latin-1 name from an old disk (renamed without Qt, which would change its bytes).
    const std::string utf8 = Put(Tone(1500, "Abba", "Waterloo"), music, "cafe.mp3");
    const std::string latin1 = music.toStdString() + "/Caf\xE9.mp3";
    ASSERT_EQ(::rename(utf8.c_str(), latin1.c_str()), 0);
    for (const char* run : {"first", "second"}) {
        const ProgramRun r = Zelvaron({"--scan", music});
        EXPECT_EQ(r.exitCode, 0) << run << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(std::string(run) == "first" ? "1 added, 0 already present"
                                                               : "0 added, 1 already present"))
            << run << ": " << r.out.toStdString();
        auto lib = Library();
        ASSERT_EQ(lib->RowCount(), 2) << run;
        EXPECT_EQ(lib->Cells(kColFile, 1), latin1) << run;
        EXPECT_EQ(lib->Cells(kColArtist, 1), "Abba") << run;
    }
    ::unlink(latin1.c_str());  // Qt cannot name it to clean it up
}

TEST_F(ScanCliTest, RefusesWhenItCannotRun) {
    Put(Tone(1000), music, "a.mp3");

    const ProgramRun missing = Zelvaron({"--scan", music + "/nowhere"});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains("no such folder")) << missing.err.toStdString();
    EXPECT_TRUE(missing.out.isEmpty());

    // Another program holds the program folder.
    {
        QLockFile running(home + "zelvaron.lock");
        ASSERT_TRUE(running.tryLock(0));
        const ProgramRun busy = Zelvaron({"--scan", music});
        EXPECT_NE(busy.exitCode, 0);
        EXPECT_TRUE(busy.err.contains("already running")) << busy.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(home + "data/data.dat"));
    }

    // The library cannot be written: "data" is a file, not a folder (this holds for root too).
    zvtest::WriteFile(home + "data", "not a folder");
    const ProgramRun readOnly = Zelvaron({"--scan", music});
    EXPECT_NE(readOnly.exitCode, 0);
    EXPECT_TRUE(readOnly.err.contains("cannot be written")) << readOnly.err.toStdString();
    EXPECT_NE(readOnly.exitCode, missing.exitCode);
}

TEST_F(ScanCliTest, SaysWhatItCannotScan) {
    Put(Tone(1500), music, "Pop/good.mp3");
    {  // a file of its own (a fixture copy may share the good file's inode)
        QFile good(music + "/Pop/good.mp3");
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        zvtest::WriteFile(music + "/Pop/locked.mp3", good.readAll().toStdString());
    }
    QDir().mkpath(music + "/Closed");
    RunWithoutRootWhenRoot();
    ::chmod(QFile::encodeName(music + "/Pop/locked.mp3"), 0);
    ::chmod(QFile::encodeName(music + "/Closed"), 0);

    const ProgramRun file = Zelvaron({"--scan", music + "/Pop/good.mp3"});
    EXPECT_EQ(file.exitCode, 3);
    EXPECT_TRUE(file.err.contains("good.mp3 is a file, not a folder")) << file.err.toStdString();

    const ProgramRun closed = Zelvaron({"--scan", music + "/Closed"});
    EXPECT_EQ(closed.exitCode, 6);
    EXPECT_TRUE(closed.err.contains("the folder " + music + "/Closed cannot be read: Permission denied"))
        << closed.err.toStdString();
    EXPECT_FALSE(closed.out.contains("added")) << closed.out.toStdString();

    const ProgramRun pop = Zelvaron({"--scan", music + "/Pop"});
    EXPECT_EQ(pop.exitCode, 0) << pop.err.toStdString();
    EXPECT_TRUE(pop.out.contains("refused: " + music + "/Pop/locked.mp3 (cannot be read: Permission denied)"))
        << pop.out.toStdString();
    EXPECT_TRUE(pop.out.contains("1 added, 0 already present, 1 refused")) << pop.out.toStdString();
}

TEST_F(ScanCliTest, AnEmptyFolderIsANormalRun) {
    const ProgramRun r = Zelvaron({"--scan", music});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("0 added, 0 already present, 0 refused")) << r.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(home + "data/data.dat"));
}

}  // namespace
