// The shell's plain rules: command line, window box, start playlist.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>

#include <climits>

#include "app/commandline.h"
#include "app/startplaylist.h"
#include "app/unattendeddialogs.h"
#include "app/windowgeometry.h"
#include "support/testenv.h"

namespace {

// Each case gives the arguments and what parsing must yield. An unknown option sets the error but
// the playlist after it is still taken. The "-style fusion" pair is skipped as a whole, so
// "fusion" never becomes the playlist. Of two names, the first one wins.
TEST(CommandLine, OptionsAreNeverThePlaylist) {
    struct Case {
        QStringList args;
        QString playlist;
        bool help, version, error;
    } cases[] = {
        {{}, "", false, false, false},
        {{"party.npl"}, "party.npl", false, false, false},
        {{"--help"}, "", true, false, false},
        {{"--version", "x.m3u"}, "x.m3u", false, true, false},
        {{"--frobnicate", "x.m3u"}, "x.m3u", false, false, true},
        {{"-style", "fusion", "list.m3u"}, "list.m3u", false, false, false},
        {{"a.npl", "b.npl"}, "a.npl", false, false, false},
    };
    for (const auto& c : cases) {
        const zv::CommandLine cl = zv::ParseCommandLine(c.args);
        EXPECT_EQ(cl.playlist, c.playlist) << c.args.join(' ').toStdString();
        EXPECT_EQ(cl.help, c.help);
        EXPECT_EQ(cl.version, c.version);
        // An error is reported as a message, so a non-empty text is what marks a failed parse.
        EXPECT_EQ(!cl.error.isEmpty(), c.error);
    }
}

// Each of "--scan" and "--id" takes the argument that follows it, so neither value becomes the
// playlist. A bare "--scan" with nothing after it is an error.
TEST(CommandLine, ScanTakesFolderAndId) {
    const auto cl = zv::ParseCommandLine({"--scan", "/music", "--id", "Disco"});
    EXPECT_EQ(cl.scanFolder, "/music");
    EXPECT_EQ(cl.scanId, "Disco");
    EXPECT_TRUE(cl.playlist.isEmpty());
    EXPECT_FALSE(zv::ParseCommandLine({"--scan"}).error.isEmpty());
}

// The playlist may come before or after "--automix". Combining it with "--analyse" or "--scan" is
// an error, yet the automix flag stays set.
TEST(CommandLine, AutomixTakesAnOptionalPlaylistAndGoesAlone) {
    struct Case {
        QStringList args;
        bool automix;
        QString playlist;
        bool error;
    } cases[] = {
        {{"--automix"}, true, "", false},
        {{"--automix", "night.m3u"}, true, "night.m3u", false},
        {{"night.m3u", "--automix"}, true, "night.m3u", false},
        {{"night.m3u"}, false, "night.m3u", false},
        {{"--automix", "--analyse"}, true, "", true},
        {{"--automix", "--scan", "/music"}, true, "", true},
    };
    for (const auto& c : cases) {
        const zv::CommandLine cl = zv::ParseCommandLine(c.args);
        EXPECT_EQ(cl.automix, c.automix) << c.args.join(' ').toStdString();
        EXPECT_EQ(cl.playlist, c.playlist) << c.args.join(' ').toStdString();
        EXPECT_EQ(!cl.error.isEmpty(), c.error) << c.args.join(' ').toStdString();
    }
}

TEST(UnattendedDialogs, MessagesGoToStandardErrorAndQuestionsGetTheSafeAnswer) {
    char* text = nullptr;
    size_t size = 0;
    // open_memstream collects everything written to `out` in a buffer. That buffer is owned here
    // and freed at the end.
    std::FILE* out = open_memstream(&text, &size);
    ASSERT_NE(out, nullptr);
    zv::UnattendedDialogs dialogs(out);
    using Kind = zv::DialogRequest::Kind;
    struct Case {
        Kind kind;
        zv::DialogAnswer answer;
    } cases[] = {{Kind::Warning, zv::DialogAnswer::Ok},      {Kind::Information, zv::DialogAnswer::Ok},
                 {Kind::YesNo, zv::DialogAnswer::No},        {Kind::YesNoCancel, zv::DialogAnswer::Cancel},
                 {Kind::OpenFile, zv::DialogAnswer::Cancel}, {Kind::SaveFile, zv::DialogAnswer::Cancel}};
    for (const Case& c : cases) {
        // The message text holds a line break, so the check below proves that it is flattened to a
        // space.
        const zv::DialogResult r = dialogs.Show(nullptr, {c.kind, "Card\nlost", "", "", "", ""});
        EXPECT_EQ(r.answer, c.answer);
        // No request, including the file choosers, may hand back a path when nobody is there to
        // pick one.
        EXPECT_TRUE(r.path.isEmpty());
    }
    // The stream must be closed before `text` and `size` are read, since only a flush or close
    // brings them up to date.
    std::fclose(out);
    // Only the two messages are told, each on one line.
    EXPECT_EQ(std::string(text, size), "zelvaron: Card lost\nzelvaron: Card lost\n");
    std::free(text);
}

// The screen is 1024 by 768. A saved box that sticks out is shortened to what is left past its
// corner. For example, x 100 with width 2000 gives 1024 - 100 = 924.
TEST(WindowGeometry, SizeIsCutToTheScreen) {
    const QSize screen(1024, 768);
    struct Case {
        QRect saved, expected;
    } cases[] = {
        {{0, 0, 640, 440}, {0, 0, 640, 440}},
        {{100, 50, 2000, 440}, {100, 50, 924, 440}},   // width cut to screen minus left
        {{10, 200, 640, 900}, {10, 200, 640, 568}},    // height cut to screen minus top
        {{-30, -10, 640, 440}, {-30, -10, 640, 440}},  // partly off screen: kept as saved
        {{3000, 2000, 640, 440}, {0, 0, 640, 440}},    // on a monitor that is gone
        {{0, 0, 1024, 768}, {0, 0, 1024, 768}},
        {{-5000, -5000, 640, 440}, {0, 0, 640, 440}},  // entirely off to the left and top
        // Damaged values at the ends of the range: a box that fits, never a wrapped sum.
        {QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)), {0, 0, 1024, 768}},
        {QRect(QPoint(INT_MAX - 5, 10), QPoint(INT_MAX, 20)), {0, 10, 6, 11}},
        {QRect(QPoint(-100, -50), QPoint(INT_MAX, 400)), {-100, -50, 1124, 451}},
    };
    // The saved x is streamed with each check so that a failing case can be told apart.
    for (const auto& c : cases) EXPECT_EQ(zv::FitWindowToScreen(c.saved, screen), c.expected) << c.saved.x();
}

// Saved positions never go below zero. Positive and zero values pass unchanged.
TEST(WindowGeometry, NegativePositionsAreStoredAsZero) {
    EXPECT_EQ(zv::StoredCoordinate(-8), 0);
    EXPECT_EQ(zv::StoredCoordinate(0), 0);
    EXPECT_EQ(zv::StoredCoordinate(37), 37);
}

// The temporary folder holds the default playlist, lists with upper-case and m3u8 extensions, and
// a text file. It also holds a folder and a FIFO whose names end in ".npl": both exist, but
// neither can be read as a playlist.
TEST(StartPlaylist, ParameterRulesAndDefault) {
    const QString dir = zvtest::MakeTempDir("start") + '/';
    zvtest::WriteFile(dir + "zelvaron.npl", "");
    zvtest::WriteFile(dir + "party.M3U", "");
    zvtest::WriteFile(dir + "mix.m3u8", "");
    zvtest::WriteFile(dir + "notes.txt", "");
    QDir().mkpath(dir + "folder.npl");
    // The FIFO's name goes through QFile::encodeName so that mkfifo gets the path in the file
    // system's encoding.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "pipe.npl").constData(), 0600), 0);
    // A name that cannot be used gives the playlist the program had (never an empty one that
    // the close would save over it), and a named playlist that cannot be used is told.
    struct Case {
        QString parameter;
        QString path;
        // This is true only when the named file itself is taken. A fallback to zelvaron.npl leaves
        // it false.
        bool fromCommandLine;
        QString problem;
    } cases[] = {
        {"", dir + "zelvaron.npl", false, ""},
        {"a.np", dir + "zelvaron.npl", false, ""},  // 4 characters: ignored
        {dir + "party.M3U", dir + "party.M3U", true, ""},
        {dir + "mix.m3u8", dir + "mix.m3u8", true, ""},
        {dir + "notes.txt", dir + "zelvaron.npl", false, ""},
        {dir + "noextension", dir + "zelvaron.npl", false, ""},
        {dir + "missing.npl", dir + "zelvaron.npl", false,
         "The playlist \"" + dir + "missing.npl\" does not exist."},
        {dir + "folder.npl", dir + "zelvaron.npl", false,
         "The playlist \"" + dir + "folder.npl\" cannot be read."},
        {dir + "pipe.npl", dir + "zelvaron.npl", false,
         "The playlist \"" + dir + "pipe.npl\" cannot be read."},
    };
    for (const auto& c : cases) {
        // A name that is too short or has another extension falls back to the default without a
        // problem text. A missing or unreadable .npl falls back too, but names itself in the
        // problem.
        const auto r = zv::ChooseStartPlaylist(c.parameter, dir);
        EXPECT_EQ(r.path, c.path) << c.parameter.toStdString();
        EXPECT_EQ(r.fromCommandLine, c.fromCommandLine) << c.parameter.toStdString();
        EXPECT_EQ(r.problem, c.problem) << c.parameter.toStdString();
    }
    // Without the default playlist nothing is loaded, and a missing named one is still told.
    const QString empty = zvtest::MakeTempDir("empty") + '/';
    // This folder has no zelvaron.npl, so there is nothing to fall back to and the path is empty.
    EXPECT_TRUE(zv::ChooseStartPlaylist("", empty).path.isEmpty());
    const auto missing = zv::ChooseStartPlaylist(empty + "gone.m3u", empty);
    EXPECT_TRUE(missing.path.isEmpty());
    // The problem text is still set even though there is no playlist to fall back to.
    EXPECT_TRUE(missing.problem.contains("gone.m3u")) << missing.problem.toStdString();
}

}  // namespace
