// Figures of the audio engine, each printed with the reference measured in the same run:
//   1. CPU time per hour of audio for two decks playing through the null device as fast as it goes,
//      against `mpg123 -t` (decode only) on the same files: pitch 1000, and pitch 1080 with the
//      equalizer on.
//   2. Latency from Play to the first non-silent sample handed to the device (null device at real
//      speed, 256-frame buffers).
//   3. Resident memory per playing deck.
//   4. With --underrun-seconds N: two decks at real speed for N seconds on a device clock that does
//      not wait for the decoders, with a busy thread loading the other core; underrun frames.
// Usage: zelvaron-audio-bench [--minutes M] [--underrun-seconds N]
// Needs lame and mpg123 (scripts/install-deps.sh --with-bench).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "audio/engine/audiosystem.h"
#include "audio/engine/engineplayer.h"
#include "audio/qvcxaudio.h"
#include "support/benchprocess.h"
#include "support/benchtracks.h"
#include "support/benchverdict.h"
#include "support/firstsoundtap.h"

using namespace zv::audio;
using namespace zv::bench;
using Clock = std::chrono::steady_clock;

namespace {

// CPU seconds of `mpg123 -t -q files` (best of three).
double Mpg123Best(const QStringList& files) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double cpu = Mpg123Cpu(files);
        if (cpu < 0) return -1;
        best = std::min(best, cpu);
    }
    return best;
}

struct Deck {
    TQVCXAudio audio;
    int engineState = -1;
    int timeCodes = 0;
    Deck() {
        audio.OnNotifyMessage = [this](TQVCXAudio*, XA_Message m) {
            if (m.code == XA_MSG_NOTIFY_INPUT_TIMECODE) ++timeCodes;
            if (m.code == XA_MSG_NOTIFY_PLAYER_STATE) engineState = m.Byte(0);
        };
    }
    EnginePlayer& Engine() { return *dynamic_cast<EnginePlayer*>(audio.Engine()); }
    bool Ready() {
        return Engine().Channel().Ring().ReadableFrames() > 44100 || Engine().Channel().DecoderDone();
    }
};

// CPU seconds of two decks playing the files to their end (best of three).
double DecksCpu(const std::string& a, const std::string& b, int pitch, bool eq, double& wall,
                std::map<std::string, double>& threads) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        Deck d1, d2;
        XA_EqualizerInfo levels{};
        for (int i = 0; i < 32; ++i) levels.left[i] = levels.right[i] = int8_t(i < 4 ? 60 : i > 24 ? -40 : 0);
        for (Deck* d : {&d1, &d2}) {
            d->audio.SetPlayerEnvironmentInteger(kEnvPitch, pitch);
            if (eq) d->audio.SetCodecEqualizer(&levels);
        }
        if (d1.audio.InputOpen(a) != 0 || d2.audio.InputOpen(b) != 0) return -1;
        WaitFor([&] { return d1.Ready() && d2.Ready(); }, 10000);
        const double before = CpuSeconds(RUSAGE_SELF);
        auto threadsBefore = ThreadCpu();
        QElapsedTimer t;
        t.start();
        d1.audio.Play();
        d2.audio.Play();
        WaitFor([&] { return d1.engineState == 3 && d2.engineState == 3; }, 600000);
        const double cpu = CpuSeconds(RUSAGE_SELF) - before;
        if (cpu < best) {
            best = cpu;
            threads.clear();
            for (auto& [name, s] : ThreadCpu()) threads[name] = s - threadsBefore[name];
        }
        wall = double(t.elapsed()) / 1000;
        d1.audio.Stop();
        d2.audio.Stop();
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf(
                "Usage: zelvaron-audio-bench [--minutes M] [--underrun-seconds N]\n"
                "Two decks through the null device against mpg123 -t on the same files: CPU per hour\n"
                "of audio, Play-to-first-sample latency, memory per deck; with N > 0 also underruns\n"
                "over N seconds at real speed. Needs lame and mpg123.\n");
            return 0;
        }
    }
    // The null device, as fast as the decoders go; set before the sound system starts.
    qputenv("ZELVARON_NULL_AUDIO", "1");
    qputenv("ZELVARON_NULL_SPEED", "0");
    QCoreApplication app(argc, argv);
    int minutes = 5, underrunSeconds = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--minutes") minutes = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--underrun-seconds")
            underrunSeconds = std::max(0, std::atoi(argv[i + 1]));
    }
    QTemporaryDir tmp;
    const std::string dir = tmp.path().toStdString();
    std::printf("zelvaron-audio-bench: two decks, %d-minute tracks (44.1 kHz stereo)\n", minutes);
    std::printf("machine: %ld cores; load average before: %s\n", sysconf(_SC_NPROCESSORS_ONLN),
                LoadAverage().c_str());
    const double rssStart = ResidentMb();
    AudioSystem::Instance();
    const double rssBase = ResidentMb();

    // The files: one CBR 192 kbit/s, one VBR (lame -V2).
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        const std::string wav = dir + "/src" + std::to_string(i) + ".wav";
        const std::string mp3 = dir + "/deck" + std::to_string(i) + ".mp3";
        MusicRecipe music;
        music.seconds = minutes * 60;
        music.seed = i;
        if (!WriteMusicWav(wav, music)) return kCouldNotRun;
        const QStringList mode = i == 0 ? QStringList{"--cbr", "-b", "192"} : QStringList{"-V", "2"};
        if (!EncodeMp3(QString::fromStdString(wav), QString::fromStdString(mp3), mode)) {
            std::fprintf(stderr, "lame failed or is missing (scripts/install-deps.sh --with-bench)\n");
            return kCouldNotRun;
        }
        QFile::remove(QString::fromStdString(wav));
        files << QString::fromStdString(mp3);
    }
    const double audioHours = 2.0 * minutes / 60.0;

    // 1. CPU per hour of audio.
    const double ref = Mpg123Best(files);
    if (ref < 0) {
        std::fprintf(stderr, "mpg123 failed or is missing (scripts/install-deps.sh --with-bench)\n");
        return kCouldNotRun;
    }
    std::printf("\n1. CPU per hour of audio, two decks through the null device as fast as it goes\n");
    const char* resampler = std::getenv("ZELVARON_RESAMPLER");
    std::printf("   pitch converter: %s\n", resampler && std::string(resampler) == "linear"
                                                ? "linear (libsamplerate)"
                                                : "band-limited (libsoxr)");
    std::printf("   mpg123 -t (reference)              : %7.2f s per hour of audio\n", ref / audioHours);
    struct Case {
        const char* name;
        int pitch;
        bool eq;
        double target;
    };
    for (const Case& c :
         {Case{"pitch 1000", 1000, false, 1.25}, Case{"pitch 1080, equalizer on", 1080, true, 2.0},
          Case{"pitch 1000, equalizer on", 1000, true, 0}, Case{"pitch 1080", 1080, false, 0}}) {
        double wall = 0;
        std::map<std::string, double> threads;
        const double cpu =
            DecksCpu(files[0].toStdString(), files[1].toStdString(), c.pitch, c.eq, wall, threads);
        std::printf("   zelvaron, %-25s: %7.2f s per hour of audio = %.2fx mpg123", c.name, cpu / audioHours,
                    cpu / ref);
        if (c.target > 0) std::printf(" (target <= %.2fx)", c.target);
        std::printf("; %.0fx real time\n", minutes * 60 / std::max(wall, 0.001));
        std::printf("      by thread (s per hour of audio):");
        for (auto& [name, s] : threads)
            if (s > 0) std::printf(" %s %.2f", name.c_str(), s / audioHours);
        std::printf("\n");
    }

    // 2. Latency: real speed, Play at a random moment, the tap sees the first sound.
    NullDevice& null = AudioSystem::Instance().Null();
    null.SetSpeed(1.0);
    null.SetWaitForDecoders(false);  // a device clock like a sound card's
    std::vector<double> latencies;
    {
        FirstSoundTap tap(null);
        Deck d;
        d.audio.InputOpen(files[0].toStdString());
        for (int i = 0; i < 30; ++i) {
            const int codes = d.timeCodes;
            d.audio.InputSeek(100 + i * 10, 1000);
            WaitFor([&] { return d.timeCodes != codes; }, 2000, 1);  // the seek has been done
            WaitFor([&] { return d.Ready(); }, 5000);
            Pause(7 + (i * 3) % 11);  // a random phase of the device clock
            tap.Arm();
            const auto t0 = Clock::now();
            d.audio.Play();
            WaitFor([&] { return tap.Heard(); }, 2000, 1);
            latencies.push_back(tap.MillisecondsSince(t0));
            d.audio.Pause();
            WaitFor([&] { return d.engineState == 2; }, 2000);
        }
        d.audio.Stop();
    }
    if (std::getenv("ZELVARON_BENCH_VERBOSE"))
        for (double l : latencies) std::printf("   latency %.2f ms\n", l);
    const Spread spread = SpreadOf(latencies);
    const double buffer = 1000.0 * NullDevice::kBufferFrames / NullDevice::kRate;
    std::printf(
        "\n2. Latency Play -> first non-silent sample handed to the device (%d-frame buffers = %.1f ms)\n",
        NullDevice::kBufferFrames, buffer);
    std::printf(
        "   median %.2f ms, 90th percentile %.2f ms, max %.2f ms of %zu; target <= %.1f ms (buffer + 5 ms)\n",
        spread.median, spread.p90, spread.max, spread.count, buffer + 5);

    // 3. Memory per playing deck.
    {
        const double before = ResidentMb();
        Deck d1, d2;
        d1.audio.InputOpen(files[0].toStdString());
        d2.audio.InputOpen(files[1].toStdString());
        d1.audio.Play();
        d2.audio.Play();
        Pause(2000);
        const double after = ResidentMb();
        std::printf(
            "\n3. Resident memory: process %.1f MB before the sound system, %.1f MB with it, %.1f MB with "
            "two\n"
            "   decks playing: %.2f MB per playing deck (target <= 30 MB)\n",
            rssStart, rssBase, after, (after - before) / 2);
        d1.audio.Stop();
        d2.audio.Stop();
    }

    // 4. Underruns at real speed under load.
    if (underrunSeconds > 0) {
        std::atomic<bool> stop{false};
        std::thread hog([&] {
            volatile double x = 0;
            while (!stop) x = x + std::sin(x);
        });
        Deck d1, d2;
        d1.audio.InputOpen(files[0].toStdString());
        d2.audio.InputOpen(files[1].toStdString());
        WaitFor([&] { return d1.Ready() && d2.Ready(); }, 5000);
        d1.audio.Play();
        d2.audio.Play();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < underrunSeconds * 1000) {
            // Tracks shorter than the run start again.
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
        hog.join();
        std::printf(
            "\n4. %d s of two decks at real speed, a busy thread on the other core: underrun frames %llu + "
            "%llu\n",
            underrunSeconds, (unsigned long long)d1.Engine().Channel().UnderrunFrames(),
            (unsigned long long)d2.Engine().Channel().UnderrunFrames());
        d1.audio.Stop();
        d2.audio.Stop();
    }
    return 0;
}
