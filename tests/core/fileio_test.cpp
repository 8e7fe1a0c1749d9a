// Whole-file reads and atomic writes against what a file name can really be on Linux: links,
// FIFOs, devices, folders.
#include "core/fileio.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QDir>
#include <QFileInfo>
#include <ctime>

#include "support/testenv.h"

namespace {

// Converts a QString to std::string, because the zv file functions take std::string paths.
std::string S(const QString& s) {
    return s.toStdString();
}

// Uses lstat so that a link to a FIFO does not count. This checks that the path itself is still a
// FIFO after a refused write.
bool IsFifo(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Files | Hidden | System also lists dot-named entries, broken links and FIFOs. Only the names the
// library itself recognises as its temp names are kept.
QStringList TempFilesIn(const QString& dir) {
    QStringList temps;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (zv::IsAtomicWriteTempName(name.toStdString())) temps << name;
    return temps;
}

// In each case, settings.ini in a fresh folder is a symlink to whatever the case makes. Writes go
// through to the link's target when it is a regular file or missing, and are refused for a FIFO, a
// folder, a device or a link loop.
TEST(FileIo, WritesThroughLinksAndRefusesWhatIsNotAFile) {
    struct Case {
        const char* what;
        // Makes what the link points at (inside `dir`) and returns the link's target text.
        std::function<std::string(const QString& dir)> make;
        bool written;
    };
    const Case cases[] = {
        {"link to a regular file",
         [](const QString& dir) {
             zvtest::WriteFile(dir + "/real/settings.ini", "old");
             return S(dir + "/real/settings.ini");
         },
         true},
        {"relative link through a second link",
         [](const QString& dir) {
             zvtest::WriteFile(dir + "/real/settings.ini", "old");
             EXPECT_EQ(::symlink("real/settings.ini", S(dir + "/middle").c_str()), 0);
             return std::string("middle");
         },
         true},
        {"dangling link",
         [](const QString& dir) {
             // Only the folder exists here. The write must create real/settings.ini behind the
             // dangling link.
             QDir().mkpath(dir + "/real");
             return S(dir + "/real/settings.ini");
         },
         true},
        {"link to a FIFO",
         [](const QString& dir) {
             QDir().mkpath(dir + "/real");
             EXPECT_EQ(::mkfifo(S(dir + "/real/settings.ini").c_str(), 0600), 0);
             return S(dir + "/real/settings.ini");
         },
         false},
        {"link to a folder",
         [](const QString& dir) {
             QDir().mkpath(dir + "/real/settings.ini");
             return S(dir + "/real/settings.ini");
         },
         false},
        {"link to a device", [](const QString&) { return std::string("/dev/null"); }, false},
        {"link to itself", [](const QString&) { return std::string("settings.ini"); }, false},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps one case's leftovers out of the next.
        const QString dir = zvtest::MakeTempDir("links");
        const std::string link = S(dir + "/settings.ini");
        ASSERT_EQ(::symlink(c.make(dir).c_str(), link.c_str()), 0) << c.what;
        std::string error;
        EXPECT_EQ(zv::WriteFileAtomically(link, "new\r\n", &error), c.written) << c.what;
        // The link itself is never replaced by a file.
        EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink()) << c.what;
        if (c.written) {
            EXPECT_EQ(zvtest::ReadFile(dir + "/real/settings.ini"), "new\r\n") << c.what;
            // Reading through the link returns the new contents, so ReadWholeFile follows links
            // too.
            EXPECT_EQ(*zv::ReadWholeFile(link), "new\r\n") << c.what;
        } else {
            // A refused write names the path it was given, which is the link, in its error.
            EXPECT_NE(error.find(link), std::string::npos) << c.what << ": " << error;
        }
        // No temp file may remain in either the link's folder or the target's folder, whether the
        // write succeeded or was refused.
        EXPECT_TRUE(TempFilesIn(dir).isEmpty() && TempFilesIn(dir + "/real").isEmpty()) << c.what;
    }
    // What the refused writes pointed at is as it was.
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// Here the path itself, not a link, is a FIFO and then a folder. Each error names the kind, and
// each object is left in place.
TEST(FileIo, RefusesToReplaceAFifoOrFolderStandingAtThePath) {
    const QString dir = zvtest::MakeTempDir("kinds");
    const std::string fifo = S(dir + "/data.dat");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(zv::WriteFileAtomically(fifo, "x", &error));
    EXPECT_NE(error.find("FIFO"), std::string::npos) << error;
    EXPECT_TRUE(IsFifo(fifo));
    QDir().mkpath(dir + "/lists");
    EXPECT_FALSE(zv::WriteFileAtomically(S(dir + "/lists"), "x", &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_TRUE(QFileInfo(dir + "/lists").isDir());
}

TEST(FileIo, ReadingNeverWaitsOnAFifoOrDevice) {
    const QString dir = zvtest::MakeTempDir("reads");
    const std::string fifo = S(dir + "/zelvaron.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    // A blocking open would hang here until the test's deadline.
    EXPECT_FALSE(zv::ReadWholeFile(fifo, &error));
    EXPECT_NE(error.find("FIFO"), std::string::npos) << error;
    EXPECT_FALSE(zv::ReadWholeFile("/dev/zero", &error));  // endless if read
    // A folder is refused as well.
    EXPECT_FALSE(zv::ReadWholeFile(S(dir), &error));
    EXPECT_FALSE(zv::ReadWholeFile(S(dir + "/missing"), &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    // A 200000-byte file must come back in full.
    zvtest::WriteFile(dir + "/plain", std::string(200000, 'x'));
    const auto plain = zv::ReadWholeFile(S(dir + "/plain"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size(), 200000u);
}

TEST(FileIo, ExistingFileKeepsItsPermissionsAndFailuresSayWhy) {
    const QString dir = zvtest::MakeTempDir("perms");
    const std::string path = S(dir + "/zelvaron.npl");
    zvtest::WriteFile(dir + "/zelvaron.npl", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(zv::WriteFileAtomically(path, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The 07777 mask also covers the setuid, setgid and sticky bits. All of them must match 0640
    // after the replacement.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    std::string error;
    EXPECT_FALSE(zv::WriteFileAtomically(S(dir + "/gone/zelvaron.npl"), "x", &error));
    // A missing folder reports the system's text for the failed call, not a generic unknown error.
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_EQ(error.find("Unknown error"), std::string::npos) << error;
}

TEST(FileIo, StaleTempFilesAreRemovedOthersKept) {
    const QString dir = zvtest::MakeTempDir("stale");
    const QString oldTemp = dir + "/.data.dat.zvtmp-a1B2c3";
    const QString newTemp = dir + "/.zelvaron.npl.zvtmp-Zz9Yy8";
    // Each kept name differs from a temp name in one way: it lacks the leading dot, has an empty
    // suffix, has an 8-character suffix, or has no .zvtmp- part at all. The two temps use
    // 6-character suffixes.
    const QStringList keep = {"data.dat", ".data.dat.zvtmp-", "data.dat.zvtmp-a1B2c3",
                              ".notes.zvtmp-toolong1"};
    for (const QString& name : keep) zvtest::WriteFile(dir + "/" + name, "user");
    zvtest::WriteFile(oldTemp, "half");
    zvtest::WriteFile(newTemp, "half");
    // Backdates only the old temp by an hour, so an age limit of 60 removes it alone. A limit of 0
    // then removes the fresh one. Each call returns the number of files removed.
    utimbuf times{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
    ASSERT_EQ(::utime(S(oldTemp).c_str(), &times), 0);

    EXPECT_EQ(zv::RemoveStaleTempFiles(S(dir), 60), 1);
    EXPECT_FALSE(QFileInfo::exists(oldTemp));
    EXPECT_TRUE(QFileInfo::exists(newTemp));
    EXPECT_EQ(zv::RemoveStaleTempFiles(S(dir), 0), 1);
    EXPECT_FALSE(QFileInfo::exists(newTemp));
    for (const QString& name : keep) EXPECT_TRUE(QFileInfo::exists(dir + "/" + name)) << name.toStdString();
}

}  // namespace
