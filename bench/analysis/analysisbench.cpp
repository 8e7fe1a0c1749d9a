// Figures of the library analysis, each against a reference measured in the same run:
//   1. Throughput on one core: CPU time of analysing the files one after another against
//      `mpg123 -t` decoding the same files (rounds interleaved, best of each); target: the analysis
//      runs at >= 0.75 of mpg123's rate. Then the wall time on one helper thread against one per
//      core: the speed-up.
//   2. Loudness agreement with `ffmpeg -af ebur128` on every file: target >= 95 % within 0.5 LU.
//   3. With --underrun-seconds N: two decks at real speed on a device clock that does not wait for
//      the decoders while the analysis runs on every core but one (its helper threads at their
//      lower priority), against the same N seconds without the analysis; underrun frames.
// Usage: zelvaron-analysis-bench [--files N] [--seconds S] [--underrun-seconds N]
// Needs lame, mpg123 and ffmpeg (scripts/install-deps.sh --with-bench).
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "analysis/analysisjob.h"
#include "analysis/trackanalyser.h"
#include "audio/engine/audiosystem.h"
#include "audio/engine/engineplayer.h"
#include "audio/engine/nulldevice.h"
#include "audio/qvcxaudio.h"
#include "support/benchprocess.h"
#include "support/benchtracks.h"
#include "support/benchverdict.h"

using namespace zv::audio;
using zv::analysis::AnalyseTrack;
using namespace zv::bench;

namespace {

struct Deck {
    TQVCXAudio audio;
    int engineState = -1;
    Deck() {
        audio.OnNotifyMessage = [this](TQVCXAudio*, XA_Message m) {
            if (m.code == XA_MSG_NOTIFY_PLAYER_STATE) engineState = m.Byte(0);
        };
    }
    EnginePlayer& Engine() { return *dynamic_cast<EnginePlayer*>(audio.Engine()); }
    bool Ready() {
        return Engine().Channel().Ring().ReadableFrames() > 44100 || Engine().Channel().DecoderDone();
    }
};

// Underrun frames of two decks playing for `seconds` at real speed, the analysis running or not.
unsigned long long Underruns(const std::vector<std::string>& files, int seconds, bool analysing) {
    std::atomic<bool> stop{false};
    std::atomic<size_t> next{0};
    std::vector<std::thread> helpers;
    if (analysing) {
        for (int i = 0; i < zv::analysis::AnalysisJob::DefaultThreads(); ++i)
            helpers.emplace_back([&] {
                // The same priority as the job's helpers.
                setpriority(PRIO_PROCESS, 0, 10);
                while (!stop) AnalyseTrack(files[next++ % files.size()], &stop);
            });
    }
    Deck d1, d2;
    d1.audio.InputOpen(files[0]);
    d2.audio.InputOpen(files[1]);
    WaitFor([&] { return d1.Ready() && d2.Ready(); }, 5000);
    d1.audio.Play();
    d2.audio.Play();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < seconds * 1000) {
        for (Deck* d : {&d1, &d2})
            if (d->engineState == 3) {
                d->audio.InputSeek(0, 1000);
                d->audio.Play();
                d->engineState = 1;
            }
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop = true;
    for (std::thread& h : helpers) h.join();
    const unsigned long long u =
        d1.Engine().Channel().UnderrunFrames() + d2.Engine().Channel().UnderrunFrames();
    d1.audio.Stop();
    d2.audio.Stop();
    return u;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf(
                "Usage: zelvaron-analysis-bench [--files N] [--seconds S] [--underrun-seconds N]\n"
                "The library analysis against mpg123 -t on N generated files of S seconds (200 and 20 by\n"
                "default): CPU rate on one core and the speed-up on all, loudness against ffmpeg's ebur128\n"
                "filter; with --underrun-seconds also underruns of two decks while it runs. Needs lame,\n"
                "mpg123 and ffmpeg.\n");
            return 0;
        }
    qputenv("ZELVARON_NULL_AUDIO", "1");
    QCoreApplication app(argc, argv);
    int count = 200, seconds = 20, underrunSeconds = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--files") count = std::max(2, std::atoi(argv[i + 1]));
        if (a == "--seconds") seconds = std::max(2, std::atoi(argv[i + 1]));
        if (a == "--underrun-seconds") underrunSeconds = std::max(0, std::atoi(argv[i + 1]));
    }
    QTemporaryDir tmp;
    const std::string dir = tmp.path().toStdString();
    std::printf(
        "zelvaron-analysis-bench: %d files of %d s (44.1 kHz; levels -30..-4 dB, a fifth mono, "
        "fades and lead-in silence)\n",
        count, seconds);
    std::printf("machine: %ld cores; helper threads: %d\n", sysconf(_SC_NPROCESSORS_ONLN),
                zv::analysis::AnalysisJob::DefaultThreads());

    // The files, encoded two at a time.
    std::vector<std::string> files(static_cast<size_t>(count));
    {
        std::atomic<int> next{0};
        std::atomic<bool> failed{false};
        auto encode = [&] {
            for (int i; (i = next++) < count;) {
                const std::string wav = dir + "/src" + std::to_string(i) + ".wav";
                files[size_t(i)] = dir + "/track" + std::to_string(i) + ".mp3";
                const int channels = i % 5 == 4 ? 1 : 2;
                MusicRecipe m;
                m.seconds = seconds;
                m.seed = i;
                m.gainDb = -4.0 - (i * 7 % 27);
                m.channels = channels;
                m.lead = i % 3 == 0 ? 1.5 : 0.0;
                m.fade = i % 2 == 0 ? 6.0 : 0.0;
                m.beat = true;
                if (!WriteMusicWav(wav, m)) {
                    failed = true;
                    continue;
                }
                const QStringList mode =
                    i % 4 == 1 ? QStringList{"-V", "2"} : QStringList{"--cbr", "-b", "192"};
                if (!EncodeMp3(QString::fromStdString(wav), QString::fromStdString(files[size_t(i)]), mode))
                    failed = true;
                QFile::remove(QString::fromStdString(wav));
            }
        };
        std::thread other(encode);
        encode();
        other.join();
        if (failed) {
            std::fprintf(stderr, "lame failed or is missing (scripts/install-deps.sh --with-bench)\n");
            return kCouldNotRun;
        }
    }
    QStringList fileArgs;
    for (const std::string& f : files) fileArgs << QString::fromStdString(f);
    Verdict verdict;

    // 1. Throughput on one core, interleaved with the reference.
    double bestMpg = 1e18, bestOurs = 1e18;
    std::vector<zv::analysis::TrackAnalysis> results(files.size());
    for (int round = 0; round < 3; ++round) {
        const double mpg123 = Mpg123Cpu(fileArgs);
        if (mpg123 < 0) {
            std::fprintf(stderr, "mpg123 failed or is missing (scripts/install-deps.sh --with-bench)\n");
            return kCouldNotRun;
        }
        bestMpg = std::min(bestMpg, mpg123);
        const double before = CpuSeconds(RUSAGE_SELF);
        for (size_t i = 0; i < files.size(); ++i) results[i] = AnalyseTrack(files[i]);
        bestOurs = std::min(bestOurs, CpuSeconds(RUSAGE_SELF) - before);
    }
    const double audioSeconds = double(count) * seconds;
    const double ratio = bestMpg / bestOurs;
    std::printf("\n1. Throughput on one core (CPU time, best of 3 interleaved rounds)\n");
    std::printf("   mpg123 -t (reference): %6.2f s CPU, %6.0fx real time\n", bestMpg, audioSeconds / bestMpg);
    std::printf("   analysis             : %6.2f s CPU, %6.0fx real time\n", bestOurs,
                audioSeconds / bestOurs);
    std::printf("   rate against mpg123  : %.2f (target >= 0.75) %s\n", ratio, verdict.AtLeast(ratio, 0.75));

    auto wallOn = [&](int threads) {
        std::atomic<size_t> next{0};
        QElapsedTimer t;
        t.start();
        std::vector<std::thread> pool;
        for (int i = 0; i < threads; ++i)
            pool.emplace_back([&] {
                for (size_t k; (k = next++) < files.size();) AnalyseTrack(files[k]);
            });
        for (std::thread& p : pool) p.join();
        return double(t.elapsed()) / 1000.0;
    };
    const int cores = std::max(1, int(std::thread::hardware_concurrency()));
    double one = 1e18, all = 1e18;
    for (int round = 0; round < 2; ++round) {
        one = std::min(one, wallOn(1));
        all = std::min(all, wallOn(cores));
    }
    std::printf(
        "   wall time, 1 thread: %.2f s; %d threads: %.2f s; speed-up %.2fx (machine shared, load "
        "counts)\n",
        one, cores, all, one / all);

    // 2. Loudness agreement with ffmpeg's ebur128 filter (mono counted as dual mono, as here).
    int within = 0, compared = 0;
    double worst = 0;
    const QRegularExpression integrated(QStringLiteral("I:\\s+(-?[0-9.]+|-inf) LUFS"));
    for (size_t i = 0; i < files.size(); ++i) {
        QByteArray err;
        if (!RunTool("ffmpeg",
                     {"-nostats", "-hide_banner", "-i", fileArgs[int(i)], "-af", "ebur128=dualmono=true",
                      "-f", "null", "-"},
                     &err)) {
            std::fprintf(stderr, "ffmpeg failed or is missing (scripts/install-deps.sh --with-bench)\n");
            return kCouldNotRun;
        }
        // The summary's "I:" is the last one printed.
        QRegularExpressionMatch last;
        for (auto it = integrated.globalMatch(QString::fromUtf8(err)); it.hasNext();) last = it.next();
        if (!last.hasMatch() || !results[i].ok) continue;
        ++compared;
        const double diff = std::fabs(last.captured(1).toDouble() - results[i].loudness);
        worst = std::max(worst, diff);
        if (diff <= 0.5) ++within;
    }
    const double share = compared ? 100.0 * within / compared : 0;
    std::printf(
        "\n2. Loudness against ffmpeg -af ebur128: %d of %d within 0.5 LU (%.1f %%), worst %.2f LU "
        "(target >= 95 %%) %s\n",
        within, compared, share, worst, verdict.Check(share >= 95 && compared == count));

    // 3. Underruns with the analysis running.
    if (underrunSeconds > 0) {
        NullDevice& null = AudioSystem::Instance().Null();
        null.SetSpeed(1.0);
        null.SetWaitForDecoders(false);  // a device clock like a sound card's
        const unsigned long long quiet = Underruns(files, underrunSeconds, false);
        const unsigned long long busy = Underruns(files, underrunSeconds, true);
        std::printf(
            "\n3. %d s of two decks at real speed: underrun frames %llu without the analysis, %llu "
            "with it on %d helper threads (target 0) %s\n",
            underrunSeconds, quiet, busy, zv::analysis::AnalysisJob::DefaultThreads(),
            verdict.AtMost(double(busy), 0));
    }
    return verdict.Finish();
}
