// Automix end to end: the main window as `zelvaron --automix night.m3u` makes it, the real engine
// on the null device driven by hand, five short tracks mixed one into the next. The as-run log,
// kept on the device's clock, shows each item once, in order, on alternating decks, each played
// to its end and the next one starting its segue before that end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "app/mainform.h"
#include "audio/engine/audiosystem.h"
#include "audio/engine/engineplayer.h"
#include "dialogs/scripteddialogs.h"
#include "settings/settingsmodel.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"

using zv::audio::AudioSystem;
using zv::audio::EnginePlayer;
using zv::audio::NullDevice;

namespace {

TEST(AutomixPlay, FiveTracksMixOneIntoTheNextWithTheirOverlapInTheLog) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    zv::ScriptedDialogsGuard dialogs;
    NullDevice& null = AudioSystem::Instance().Null();
    null.SetManualClock(true);
    const QString appDir = zvtest::MakeTempDir("appdir") + '/';
    // 14 s each with a segue of 5 (the seconds box's default): the next one is loaded at 9 s and
    // starts at 10 s, 4 s before the running one ends.
    std::string m3u = "#EXTM3U\n";
    std::vector<std::string> files;
    for (int i = 0; i < 5; ++i) {
        zvtest::Mp3Recipe r;
        r.lengthMs = 14000;
        r.sampleRate = 8000;
        r.channels = 1;
        r.bitrate = 8;
        r.toneHz = 300 + 100 * i;
        files.push_back(
            zvtest::CopyFixture(zvtest::MakeMp3(r), appDir.toStdString(), "t" + std::to_string(i) + ".mp3"));
        m3u += files.back() + "\n";
    }
    zvtest::WriteFile(appDir + "lists/night.m3u", m3u);
    zv::SettingsModel settings;
    settings.Load();
    // The real engine; the test keeps its players to let their threads catch up after each step.
    std::vector<EnginePlayer*> engines;
    TForm1 form(nullptr, appDir, appDir + "lists/night.m3u", settings, [&engines] {
        auto engine = std::make_unique<EnginePlayer>();
        engines.push_back(engine.get());
        return engine;
    });
    // After a step of the hand clock: every decoder thread has run its loop twice (commands
    // taken, notices sent) and the notices are handled, twice over for the commands they cause.
    auto settle = [&engines] {
        for (int round = 0; round < 2; ++round) {
            std::vector<uint64_t> marks;
            for (EnginePlayer* e : engines) marks.push_back(e->Loops());
            for (int pass = 1; pass <= 2; ++pass) {
                for (EnginePlayer* e : engines) e->Wake();
                for (size_t i = 0; i < engines.size(); ++i)
                    while (engines[i]->Loops() < marks[i] + uint64_t(pass)) std::this_thread::yield();
            }
            QCoreApplication::processEvents();
        }
    };
    form.SetWindows({});
    form.AutomixAtStart = true;
    // The log's clock is the device's: what was heard, not how fast the test ran.
    constexpr int64_t kMidnight = 1797206400000;
    const uint64_t frames0 = null.FramesPlayed();
    auto streamMs = [&] { return int64_t((null.FramesPlayed() - frames0) * 1000 / NullDevice::kRate); };
    form.OnAirLog->Recorder().SetClock([&] { return kMidnight + streamMs(); });
    form.FormActivate();
    settle();
    ASSERT_TRUE(form.AutomixOn());
    ASSERT_FALSE(form.Player1->Filename().empty());  // row 1 goes to the left deck at once

    const std::string logFile = form.OnAirLog->Log().FileFor(kMidnight);
    QStringList lines;
    // Stepped by hand, 20 ms at a time; the bound only ends a run that goes wrong.
    while (streamMs() < 90000) {
        null.Step(NullDevice::kRate / 50);
        settle();
        lines = QString::fromStdString(zvtest::ReadFile(QString::fromStdString(logFile)))
                    .split("\r\n", Qt::SkipEmptyParts);
        if (lines.size() >= 6) break;
    }
    null.SetManualClock(false);
    ASSERT_GE(lines.size(), 6) << "after " << streamMs() << " ms: " << lines.join("\n").toStdString();
    EXPECT_EQ(lines[0].toStdString() + "\r\n", zv::AsRunLog::kHeader) << lines.join("\n").toStdString();
    double previousStart = -1;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QStringList f = lines[i + 1].split(',');
        ASSERT_EQ(f.size(), 7);
        EXPECT_EQ(f[1], i % 2 == 0 ? "Player1" : "Player2");
        EXPECT_EQ(f[4].toStdString(), files[size_t(i)]);
        EXPECT_EQ(f[6], "ended");
        EXPECT_NEAR(f[5].toDouble(), 14.0, 0.3);
        // "2026-12-14 00:00:ss.zzz": seconds since the clock started.
        const QStringList hms = f[0].section(' ', 1).split(':');
        const double start = hms[1].toDouble() * 60 + hms[2].toDouble();
        if (i == 0) {
            EXPECT_LT(start, 0.5);
        }
        if (previousStart >= 0) {
            // One second after the start point: 10 s after the one before, which still had 4 s.
            EXPECT_NEAR(start - previousStart, 10.0, 0.3);
        }
        previousStart = start;
    }
    for (const zv::DialogRequest& r : dialogs->asked) ADD_FAILURE() << "asked: " << r.text.toStdString();
    form.FormClose(false);
}

}  // namespace
