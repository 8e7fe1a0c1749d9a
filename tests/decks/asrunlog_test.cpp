// The as-run log file: its lines and quoting, one file a day, appending only, and what a full
// disk or a torn line leave behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <ctime>

#include "decks/asrunlog.h"
#include "support/testenv.h"

namespace {

class AsRunLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Local time is the log's time: fixed for the test.
        oldTz_ = std::getenv("TZ") ? std::getenv("TZ") : "";
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        folder = (zvtest::MakeTempDir("logs") + "/logs").toStdString();
    }
    void TearDown() override {
        if (oldTz_.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", oldTz_.c_str(), 1);
        ::tzset();
    }
    static zv::AsRunItem Item(int64_t startMs, const std::string& title, const std::string& how = "ended") {
        zv::AsRunItem item;
        item.startMs = startMs;
        item.source = "Player1";
        item.artist = "Band";
        item.title = title;
        item.file = "/music/a.mp3";
        item.heardHundredths = 18025;
        item.how = how;
        return item;
    }
    std::string Read(const std::string& path) const { return zvtest::ReadFile(QString::fromStdString(path)); }

    // 2026-12-13 23:59:58.250 UTC
    static constexpr int64_t kLateEvening = 1797206398250;
    std::string folder;

  private:
    std::string oldTz_;
};

TEST_F(AsRunLogTest, LinesQuoteWhatSpreadsheetsWouldSplit) {
    struct Case {
        std::string artist, title, file;
        int heard;
        std::string expected;
    } cases[] = {
        {"Band", "Song", "/m/a.mp3", 18025,
         "2026-12-13 23:59:58.250,Player1,Band,Song,/m/a.mp3,180.25,ended\r\n"},
        {"A, B", "Say \"hi\"", "/m/x y.mp3", 5,
         "2026-12-13 23:59:58.250,Player1,\"A, B\",\"Say \"\"hi\"\"\",/m/x y.mp3,0.05,ended\r\n"},
        {" Lead", "Two\nlines", "", 0,
         "2026-12-13 23:59:58.250,Player1,\" Lead\",\"Two\nlines\",,0.00,ended\r\n"},
        {"", "", "", -30, "2026-12-13 23:59:58.250,Player1,,,,0.00,ended\r\n"},
    };
    for (const Case& c : cases) {
        zv::AsRunItem item = Item(kLateEvening, c.title);
        item.artist = c.artist;
        item.file = c.file;
        item.heardHundredths = c.heard;
        EXPECT_EQ(zv::AsRunLog::Line(item), c.expected);
    }
}

TEST_F(AsRunLogTest, AppendsOneLineAFileADayAndNeverRewrites) {
    zv::AsRunLog log(folder + "/");
    ASSERT_TRUE(log.Append(Item(kLateEvening, "One")));
    ASSERT_TRUE(log.Append(Item(kLateEvening + 1000, "Two", "skipped")));
    // Two seconds later it is the next day: a new file, with its own header.
    ASSERT_TRUE(log.Append(Item(kLateEvening + 2000, "Three", "stopped")));
    const std::string first = folder + "/asrun-2026-12-13.csv";
    const std::string second = folder + "/asrun-2026-12-14.csv";
    EXPECT_EQ(log.FileFor(kLateEvening), first);
    EXPECT_EQ(Read(first), std::string(zv::AsRunLog::kHeader) +
                               "2026-12-13 23:59:58.250,Player1,Band,One,/music/a.mp3,180.25,ended\r\n"
                               "2026-12-13 23:59:59.250,Player1,Band,Two,/music/a.mp3,180.25,skipped\r\n");
    EXPECT_EQ(Read(second), std::string(zv::AsRunLog::kHeader) +
                                "2026-12-14 00:00:00.250,Player1,Band,Three,/music/a.mp3,180.25,stopped\r\n");
    EXPECT_EQ(log.Written(), 3);

    // What is already there stays byte for byte, even when someone edited it meanwhile.
    zvtest::WriteFile(QString::fromStdString(first), "start,edited by hand\r\n");
    ASSERT_TRUE(log.Append(Item(kLateEvening, "Four")));
    EXPECT_EQ(Read(first),
              "start,edited by hand\r\n"
              "2026-12-13 23:59:58.250,Player1,Band,Four,/music/a.mp3,180.25,ended\r\n");
}

TEST_F(AsRunLogTest, ALineTornByACrashIsCutBeforeTheNextOne) {
    const std::string path = folder + "/asrun-2026-12-13.csv";
    QDir().mkpath(QString::fromStdString(folder));
    const std::string whole =
        std::string(zv::AsRunLog::kHeader) + "2026-12-13 10:00:00.000,Jingle,,Hi,/j.mp3,3.00,ended\r\n";
    struct Case {
        std::string before, after;
    } cases[] = {
        {whole + "2026-12-13 10:00:05.000,Play", whole},
        {"no line end at all", ""},  // nothing whole: the new file starts over
        {whole, whole},
    };
    for (const Case& c : cases) {
        zvtest::WriteFile(QString::fromStdString(path), c.before);
        zv::AsRunLog log(folder);
        ASSERT_TRUE(log.Append(Item(kLateEvening, "New")));
        const std::string expected = (c.after.empty() ? std::string(zv::AsRunLog::kHeader) : c.after) +
                                     "2026-12-13 23:59:58.250,Player1,Band,New,/music/a.mp3,180.25,ended\r\n";
        EXPECT_EQ(Read(path), expected) << c.before;
    }
}

TEST_F(AsRunLogTest, AFullDiskOrAnUnwritableFolderLosesTheLineOnly) {
    // The day's file leads to a device that is always full.
    QDir().mkpath(QString::fromStdString(folder));
    ASSERT_TRUE(QFile::link("/dev/full", QString::fromStdString(folder + "/asrun-2026-12-13.csv")));
    zv::AsRunLog log(folder);
    EXPECT_FALSE(log.Append(Item(kLateEvening, "Lost")));
    EXPECT_NE(log.LastError().find("No space left on device"), std::string::npos) << log.LastError();
    EXPECT_EQ(log.Lost(), 1);
    // The next day's file is fine again.
    EXPECT_TRUE(log.Append(Item(kLateEvening + 86400000, "Kept")));
    EXPECT_EQ(log.Written(), 1);

    // A program folder where the logs folder cannot be made: a file stands in its place.
    const QString blocked = zvtest::MakeTempDir("blocked");
    zvtest::WriteFile(blocked + "/logs", "a file");
    zv::AsRunLog nowhere((blocked + "/logs").toStdString());
    EXPECT_FALSE(nowhere.Append(Item(kLateEvening, "Lost")));
    EXPECT_EQ(nowhere.Lost(), 1);
    EXPECT_EQ(zvtest::ReadFile(blocked + "/logs"), "a file");
}

}  // namespace
