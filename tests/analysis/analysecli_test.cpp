// `zelvaron --analyse [--force]` end to end: the real program run as a process with its own
// program folder and settings folder and no display, on a library of real MP3 files.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "analysis/soundfixtures.h"
#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"
#include "support/testenv.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string out, err;
};

class AnalyseCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString root = zvtest::MakeTempDir("cli");
        home = root + "/home/";
        config = root + "/config";
        music = (root + "/music").toStdString();
        QDir().mkpath(home);
        QDir().mkpath(QString::fromStdString(music));
    }

    ProgramRun Zelvaron(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZELVARON_HOME", home);
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("QT_QPA_PLATFORM", "no-such-platform");  // a window would fail to open
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        p.setProcessEnvironment(env);
        p.start(ZELVARON_BIN, args);
        ProgramRun r;
        if (!p.waitForFinished(120000)) {
            p.kill();
            ADD_FAILURE() << "zelvaron did not finish";
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput().toStdString();
        r.err = p.readAllStandardError().toStdString();
        return r;
    }

    // Makes the library of the program folder: file, gain, outro per row.
    void MakeLibrary(const std::vector<std::array<std::string, 3>>& rows) {
        zv::SortGridCore grid;
        zv::LibraryDatabase db(grid);
        db.ConfigureGrid();
        db.LoadDatabase(home.toStdString());
        grid.SetRowCount(int(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            db.SetDBField("File", int(i) + 1, rows[i][0]);
            db.SetDBField("Artist", int(i) + 1, "Artist " + std::to_string(i));
            db.SetDBField("Gain", int(i) + 1, rows[i][1]);
            db.SetDBField("Outro", int(i) + 1, rows[i][2]);
        }
        ASSERT_TRUE(db.SaveDatabase());
    }
    std::string Cell(const std::string& file, const char* header) {
        zv::SortGridCore grid;
        zv::LibraryDatabase db(grid);
        db.ConfigureGrid();
        db.LoadDatabase(home.toStdString());
        for (int r = 1; r < grid.RowCount(); ++r)
            if (db.GetDBField("File", r) == file) return db.GetDBField(header, r);
        return "<no row>";
    }
    std::string Track(const std::string& name, double lufs, double fade) {
        zvtest::Sound s = zvtest::PinkNoise(6 + fade, 2, 21);
        zvtest::ScaleToLoudness(s, lufs);
        if (fade > 0) zvtest::FadeOutLinear(s, fade);
        const std::string path = music + "/" + name;
        EXPECT_TRUE(zvtest::WriteMp3(path, s));
        return path;
    }

    QString home, config;
    std::string music;
};

}  // namespace

TEST_F(AnalyseCliTest, FillsTheLibraryResumesAndForces) {
    const std::string quiet = Track("quiet fade.mp3", -19, 5);
    const std::string loud = Track("loud.mp3", -10, 0);
    const std::string gone = music + "/gone.mp3";
    MakeLibrary({{quiet, "0", "0:00"}, {loud, "3", "0:00"}, {gone, "0", "0:00"}});

    ProgramRun run = Zelvaron({"--analyse"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("failed: " + gone), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3 tracks: 2 analysed, 0 left as they were, 1 failed (target -16.0 LUFS)"),
              std::string::npos)
        << run.out;
    // -19 LUFS wants +3 dB: volume 76 * 1.41 = 107, as far as the slider goes (100).
    EXPECT_EQ(Cell(quiet, "Gain"), "24");
    EXPECT_EQ(Cell(quiet, "Outro"), "0:05");
    EXPECT_EQ(Cell(loud, "Gain"), "3") << "the operator's gain stays";
    EXPECT_EQ(Cell(loud, "Outro"), "0:00");
    EXPECT_EQ(Cell(gone, "Gain"), "0");

    // Again: nothing new to do, the failed file is tried again.
    run = Zelvaron({"--analyse"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("3 tracks: 0 analysed, 2 left as they were, 1 failed"), std::string::npos)
        << run.out;

    // A target from the settings file and --force: every track again, the operator's gain too.
    QDir().mkpath(config + "/zelvaron");
    zvtest::WriteFile(config + "/zelvaron/zelvaron.ini", "[Analysis]\nTargetLoudness=-20\n");
    run = Zelvaron({"--analyse", "--force"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("2 analysed"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(target -20.0 LUFS)"), std::string::npos) << run.out;
    // -10 LUFS to -20: volume 24 (-10 dB), a Gain near -52 (lame's low-pass takes a few tenths
    // off, hence a few steps either way). The quiet track's fade brings it under -20: a small raise.
    EXPECT_NEAR(std::stoi(Cell(loud, "Gain")), -52, 3);
    EXPECT_GT(std::stoi(Cell(quiet, "Gain")), 0);
    EXPECT_LT(std::stoi(Cell(quiet, "Gain")), 12);

    EXPECT_EQ(Zelvaron({"--force"}).exitCode, 2);
}
