// The library analysis as the operator starts it: the maintenance window's button (the whole
// library, the operator's values kept, a second press stops it) and the library pop-up's entry
// (the selected rows, overwritten), with the progress and the outcome in the status bar.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <atomic>

#include "analysis/analysisjob.h"
#include "app/analysisrunner.h"
#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"
#include "library/ui/editdatabase.h"
#include "settings/settingsmodel.h"
#include "support/testenv.h"

using namespace zv;

namespace {

analysis::TrackAnalysis Loud() {
    analysis::TrackAnalysis a;
    a.ok = true;
    a.loudness = -10;  // -6 dB from the target -16: volume 38, a Gain of -38
    a.peak = 1.0;
    a.duration = 100;
    a.silence.audible = true;
    a.silence.fadeStart = 91;
    return a;
}

}  // namespace

TEST(AnalysisRunner, ButtonAndPopUpStartItAndTheStatusBarTells) {
    const QString dir = zvtest::MakeTempDir("runner") + "/";
    SortGridCore grid;
    LibraryDatabase db(grid);
    db.ConfigureGrid();
    db.LoadDatabase(dir.toStdString());
    grid.SetRowCount(4);
    const char* gains[] = {"0", "5", "0"};
    for (int r = 1; r <= 3; ++r) {
        db.SetDBField("File", r, "/m/" + std::to_string(r) + ".mp3");
        db.SetDBField("Artist", r, std::string(1, char('A' + r)));
        db.SetDBField("Gain", r, gains[r - 1]);
        db.SetDBField("Outro", r, "0:00");
    }
    SettingsModel settings(dir + "zelvaron.ini");
    settings.Load();
    QMainWindow window;
    AnalysisRunner runner(db, dir, settings, window.statusBar());
    std::atomic<int> calls{0};
    runner.Job().SetTagProbe([](const std::string&) { return analysis::TagMarks{}; });
    runner.Job().SetAnalyser([&](const std::string&, const std::atomic<bool>*) {
        ++calls;
        return Loud();
    });
    auto* status = window.statusBar()->findChild<QLabel*>("AnalysisStatus");
    ASSERT_NE(status, nullptr);

    // The maintenance window's button.
    TEditDatabase maintenance;
    maintenance.OnAnalyse = [&runner] { runner.StartAll(); };
    QTest::mouseClick(maintenance.AnalyseBtn, Qt::LeftButton);
    EXPECT_TRUE(runner.Running());
    while (runner.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(db.GetDBField("Gain", 1), "-38");
    EXPECT_EQ(db.GetDBField("Outro", 1), "0:09");
    EXPECT_EQ(db.GetDBField("Gain", 2), "5") << "the operator's gain stays";
    EXPECT_EQ(db.GetDBField("Outro", 2), "0:09");
    EXPECT_EQ(status->text(), "Analysis done: 3 analysed, 0 kept, 0 failed");

    // The pop-up on the selected row: that row only, its gain overwritten.
    grid.SetRow(2);
    db.SetDBField("Gain", 2, "7");
    calls = 0;
    runner.PopupAction()->trigger();
    while (runner.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(db.GetDBField("Gain", 2), "-38");

    // A second press of the button stops a running analysis.
    for (int r = 1; r <= 3; ++r) db.SetDBField("Gain", r, "0");
    QFile::remove(dir + "data/analysis.dat");
    AnalysisRunner fresh(db, dir, settings, window.statusBar());
    fresh.Job().SetTagProbe([](const std::string&) { return analysis::TagMarks{}; });
    fresh.Job().SetAnalyser([&](const std::string&, const std::atomic<bool>* cancel) {
        while (!cancel->load()) QThread::yieldCurrentThread();
        analysis::TrackAnalysis c;
        c.cancelled = true;
        return c;
    });
    fresh.StartAll();
    ASSERT_TRUE(fresh.Running());
    fresh.StartAll();
    while (fresh.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(fresh.Job().Summary().analysed, 0);
    EXPECT_TRUE(fresh.Job().Summary().cancelled);
    EXPECT_EQ(db.GetDBField("Gain", 1), "0");
}
