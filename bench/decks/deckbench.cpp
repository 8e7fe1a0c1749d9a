// bench_decks: figures of the decks on the null device at real speed.
//   1. CPU of the whole program (main window offscreen, hundredths shown) playing two files in
//      both decks to their end, against the engine alone playing the same two files through two
//      zelvaron-play processes; whole runs against whole runs, interleaved. Target: at most 3x.
//   2. Play pressed on a loaded, paused deck (the deck's Play handler) to the first non-silent
//      sample handed to the device. Target: one device buffer + 5 ms.
// Usage: bench_decks [SECONDS] (length of the first file, 15 by default; the second is 1 s longer).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "audio/engine/audiosystem.h"
#include "settings/settingsmodel.h"
#include "support/benchprocess.h"
#include "support/benchtracks.h"
#include "support/benchverdict.h"
#include "support/firstsoundtap.h"

using namespace zv::audio;
using namespace zv::bench;
using Clock = std::chrono::steady_clock;

namespace {

// A stereo tone of `seconds`, made with lame.
QString MakeTrack(const QString& dir, int seconds, double hz) {
    const int rate = 44100;
    const QString wav = dir + QStringLiteral("/t%1.wav").arg(seconds),
                  mp3 = dir + QStringLiteral("/t%1.mp3").arg(seconds);
    std::vector<int16_t> pcm(size_t(seconds) * rate * 2);
    for (size_t i = 0; i < pcm.size() / 2; ++i)
        pcm[2 * i] = pcm[2 * i + 1] = int16_t(12000 * std::sin(2 * M_PI * hz * double(i) / rate));
    QFile f(wav);
    if (!f.open(QIODevice::WriteOnly)) return {};
    auto put = [&](uint32_t v, int n) { f.write(reinterpret_cast<const char*>(&v), n); };
    const uint32_t bytes = uint32_t(pcm.size() * 2);
    f.write("RIFF");
    put(36 + bytes, 4);
    f.write("WAVEfmt ");
    put(16, 4), put(1, 2), put(2, 2), put(rate, 4), put(rate * 4, 4), put(4, 2), put(16, 2);
    f.write("data");
    put(bytes, 4);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    f.close();
    return EncodeMp3(wav, mp3, {QStringLiteral("-b"), QStringLiteral("192")}) ? mp3 : QString();
}

// The engine alone: two zelvaron-play processes, one per file, run to their end.
double ReferenceRun(const QStringList& files) {
    const double before = CpuSeconds(RUSAGE_CHILDREN);
    std::vector<std::unique_ptr<QProcess>> players;
    for (const QString& f : files) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->start(QStringLiteral(ZELVARON_PLAY), {f});
        players.push_back(std::move(p));
    }
    for (auto& p : players) p->waitForFinished(600000);
    return CpuSeconds(RUSAGE_CHILDREN) - before;
}

// The whole program: the main window made, both decks loaded from the playlist and playing to
// the end of the second file, the window closed.
double ProgramRun(const QString& appDir, const QString& playlist, const QString& lastFile) {
    const double before = CpuSeconds(RUSAGE_SELF);
    {
        zv::SettingsModel settings;
        settings.Load();
        TForm1 form(nullptr, appDir, QString(), settings);
        form.SetWindows({});
        form.show();
        form.PlaylistView->LoadPlaylist(playlist);
        form.OpenInDeck(1, 1);
        form.OpenInDeck(2, 2);  // waits paused: the left deck plays
        WaitFor([&] { return form.DeckState(1) == 1 && form.DeckState(2) == 2; }, 120000);
        // Only a loaded, paused deck is started (Play on an idle deck would ask the playlist).
        if (form.DeckState(2) == 2) form.PlayClick(form.ThePlayers->Deck(2).Play);
        WaitFor([&] { return form.Decks().FinishedFile() == lastFile.toStdString(); }, 600000);
        form.FormClose(false);
    }
    return CpuSeconds(RUSAGE_SELF) - before;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf(
            "Usage: bench_decks [SECONDS]\n"
            "The whole program playing two decks against the engine alone (two zelvaron-play\n"
            "processes), whole runs interleaved, and Play to the first sample through the deck\n"
            "handler; SECONDS is the first file's length (15 by default). Needs lame.\n");
        return 0;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // figures show as they come, also into a file
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZELVARON_NULL_AUDIO", "1");
    qunsetenv("ZELVARON_NULL_SPEED");
    QTemporaryDir home;
    qputenv("ZELVARON_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    const QString appDir = home.path() + '/';
    QDir().mkpath(appDir + "lists");
    const QStringList files = {MakeTrack(home.path(), seconds, 440),
                               MakeTrack(home.path(), seconds + 1, 660)};
    if (files.contains(QString())) {
        std::fprintf(stderr, "bench_decks: lame could not make the test files\n");
        return kCouldNotRun;
    }
    const QString playlist = appDir + "lists/bench.m3u";
    QFile list(playlist);
    list.open(QIODevice::WriteOnly);
    list.write(("#EXTM3U\n" + files[0] + "\n" + files[1] + "\n").toUtf8());
    list.close();

    std::printf(
        "bench_decks: two decks, %d s and %d s of 44.1 kHz stereo at 192 kbit/s, null device at real speed\n",
        seconds, seconds + 1);
    std::printf("1. CPU, whole runs interleaved (seconds of CPU per run)\n");
    std::vector<double> ref, prog;
    for (int round = 0; round < 3; ++round) {
        ref.push_back(ReferenceRun(files));
        prog.push_back(ProgramRun(appDir, playlist, files[1]));
        std::printf("   round %d: engine alone %.2f s, whole program %.2f s, ratio %.2f\n", round + 1,
                    ref.back(), prog.back(), prog.back() / ref.back());
    }
    std::sort(ref.begin(), ref.end());
    std::sort(prog.begin(), prog.end());
    const double ratio = prog[1] / ref[1];
    Verdict verdict;
    std::printf("   median: engine alone %.2f s, whole program %.2f s; ratio %.2f (target <= 3.00) %s\n",
                ref[1], prog[1], ratio, verdict.AtMost(ratio, 3.0));

    // 2. Play through the deck handler to the first sample.
    NullDevice& null = AudioSystem::Instance().Null();
    null.SetWaitForDecoders(false);  // a device clock like a sound card's
    std::vector<double> latencies;
    {
        FirstSoundTap tap(null);
        zv::SettingsModel settings;
        settings.Load();
        TForm1 form(nullptr, appDir, QString(), settings);
        form.SetWindows({});
        form.show();
        form.PlaylistView->LoadPlaylist(playlist);
        form.OpenInDeck(1, 1);
        WaitFor([&] { return form.DeckState(1) == 1; }, 120000);
        zv::TQVButton* play = form.ThePlayers->Deck(1).Play;
        for (int i = 0; i < 25 && form.DeckState(1) == 1; ++i) {
            form.PlayClick(play);  // pause
            WaitFor([&] { return form.DeckState(1) == 2; }, 3000);
            Pause(150 + (i * 7) % 23);  // the decoder refills; a random phase
            tap.Arm();
            const auto t0 = Clock::now();
            form.PlayClick(play);  // play: the deck's own handler
            WaitFor([&] { return tap.Heard(); }, 2000);
            if (tap.Heard()) latencies.push_back(tap.MillisecondsSince(t0));
            WaitFor([&] { return form.DeckState(1) == 1; }, 3000);
        }
        form.FormClose(false);
    }
    if (latencies.empty()) {
        std::printf("2. Latency: no sound was heard: FAIL\n");
        return 1;
    }
    const Spread l = SpreadOf(latencies);
    const double buffer = 1000.0 * NullDevice::kBufferFrames / NullDevice::kRate;
    std::printf("2. Latency Play (deck handler) -> first non-silent sample handed to the device\n");
    std::printf(
        "   median %.2f ms, 90th percentile %.2f ms, max %.2f ms of %zu; target <= %.1f ms (buffer %.1f + 5) "
        "%s\n",
        l.median, l.p90, l.max, l.count, buffer + 5, buffer, verdict.AtMost(l.p90, buffer + 5));
    return verdict.ExitStatus();
}
