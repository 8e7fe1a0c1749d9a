// zelvaron-play end to end on the null device at high speed: files played to their end, the exit
// status, the errors for files it cannot play, and the options.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include "support/mp3fixtures.h"
#include "support/testenv.h"

namespace {

// Exit code of the run, or -1 when the process did not exit normally (crashed or killed), so no
// test that expects 0, 1 or 2 can pass by accident; also everything it wrote to each stream.
struct Result {
    int code;
    std::string out, err;
};

// Runs the zelvaron-play binary found beside the test executable, with this process's environment
// plus the two ZELVARON_NULL_* variables. It waits up to 60 s; a timeout is reported by EXPECT but
// the result is still returned.
Result Play(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZELVARON_NULL_AUDIO", "1");
    env.insert("ZELVARON_NULL_SPEED", "20");
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + "/zelvaron-play", args);
    EXPECT_TRUE(p.waitForFinished(60000));
    // exitCode() only means something after a normal exit, hence the -1 otherwise.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The next search starts one past the last hit, so overlapping hits count: Count("aaa", "aa")
    // is 2. An empty `what` matches at every position up to the end, so Count("ab", "") is 3.
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
    return n;
}

TEST(ZelvaronPlay, PlaysEachFileToItsEndAndExitsZero) {
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 4000;
    const QString a = QString::fromStdString(zvtest::MakeMp3(recipe));
    recipe.lengthMs = 3000;
    const QString b = QString::fromStdString(zvtest::MakeMp3(recipe));
    // A 4 s and a 3 s file, with every option set, must each print one "playing" and one "ended"
    // line, and nothing must reach stderr.
    const Result r = Play({"--pitch", "1100", "--volume", "50", "--channel", "left", "--eq", "-20", a, b});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Count(r.out, ": playing"), 2u);
    EXPECT_EQ(Count(r.out, ": ended"), 2u);
    // The first file's length as m:ss after its path.
    EXPECT_NE(r.out.find(a.toStdString() + ": 0:04"), std::string::npos);
    EXPECT_NE(r.out.find("  0:02"), std::string::npos);  // the time as it plays
    EXPECT_EQ(r.err, "");
}

TEST(ZelvaronPlay, SeeksAndListsDevices) {
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 6000;
    const QString a = QString::fromStdString(zvtest::MakeMp3(recipe));
    const Result r = Play({"--seek", "4", a});
    EXPECT_EQ(r.code, 0) << r.err;
    // With --seek 4 on a 6 s file, the running time skips 0:01 and still reaches 0:05.
    EXPECT_EQ(r.out.find("  0:01"), std::string::npos);  // started at 0:04
    EXPECT_NE(r.out.find("  0:05"), std::string::npos);
    const Result list = Play({"--list-devices"});
    EXPECT_EQ(list.code, 0);
    EXPECT_NE(list.out.find("0: Null"), std::string::npos);
}

// Three inputs fail in different ways before a good file: 4000 'a' bytes named .mp3, a path never
// created, and a folder named album.mp3. The run goes on and exits 2; option values the player
// rejects make it exit 1.
TEST(ZelvaronPlay, AFileItCannotPlayIsNamedAndTheExitStatusIsNotZero) {
    const QString dir = zvtest::MakeTempDir("play");
    zvtest::WriteFile(dir + "/notes.mp3", std::string(4000, 'a'));
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 2000;
    const QString good = QString::fromStdString(zvtest::MakeMp3(recipe));
    QDir().mkpath(dir + "/album.mp3");
    const Result r = Play({dir + "/notes.mp3", dir + "/missing.mp3", dir + "/album.mp3", good});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("cannot play " + (dir + "/notes.mp3").toStdString() + ": it is not MPEG audio"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("missing.mp3: cannot read it"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("album.mp3: it is a folder"), std::string::npos) << r.err;
    EXPECT_EQ(Count(r.out, ": ended"), 1u);  // the good one still plays
    EXPECT_EQ(Play({"--pitch", "9000", good}).code, 1);
    EXPECT_EQ(Play({"--device", "7", good}).code, 1);
}

}  // namespace
