// bench_jingles: figures of the jingles on the null device.
//   1. Four jingles and two decks sounding at once on one card, against one deck alone, each
//      played to its end with the null device as fast as the decoders go; whole runs, interleaved,
//      median of three. The mixer runs on the device's clock thread: its CPU is the figure (target
//      at most 4x one deck's); the whole process's CPU (six decoders against one) is shown beside it.
//   2. A jingle started through the jingle code (LoadJingle: the player made, the file opened,
//      Play) to its first non-silent sample handed to the device, at real speed, against a plain
//      engine player opening and playing the same file, interleaved, while a deck plays silently. Target: the
//      engine's latency target, one device buffer + 5 ms (90th percentile).
// Usage: bench_jingles [--seconds S] (length of the tracks in part 1, 60 by default).
// Needs lame (scripts/install-deps.sh --with-bench).
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audio/engine/audiosystem.h"
#include "audio/engine/nulldevice.h"
#include "audio/qvcxaudio.h"
#include "core/ticksource.h"
#include "decks/jinglecore.h"
#include "decks/jinglehub.h"
#include "support/benchprocess.h"
#include "support/benchtracks.h"
#include "support/benchverdict.h"
#include "support/firstsoundtap.h"

using namespace zv::audio;
using namespace zv::bench;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kMixerThread = "zv-null-clock";

struct Player {
    TQVCXAudio audio;
    int engineState = -1;
    Player() {
        audio.OnNotifyMessage = [this](TQVCXAudio*, XA_Message m) {
            if (m.code == XA_MSG_NOTIFY_PLAYER_STATE) engineState = m.Byte(0);
        };
    }
};

struct Cpu {
    double mixer = 0, process = 0;
};

// CPU of the mixer thread and the process while `run` plays its players to their end.
template <typename F>
Cpu Measure(F run) {
    const double mixer = ThreadCpu()[kMixerThread], process = CpuSeconds(RUSAGE_SELF);
    run();
    return {ThreadCpu()[kMixerThread] - mixer, CpuSeconds(RUSAGE_SELF) - process};
}

Cpu OneDeck(const std::string& file) {
    Player deck;
    if (deck.audio.InputOpen(file) != 0) return {-1, -1};
    Pause(300);  // the decoder fills what it keeps ahead
    return Measure([&] {
        deck.audio.Play();
        WaitFor([&] { return deck.engineState == 3; }, 600000);
    });
}

Cpu DecksAndJingles(const std::vector<std::string>& decks, const std::vector<std::string>& jingles,
                    zv::JingleHub& hub) {
    Player d1, d2;
    if (d1.audio.InputOpen(decks[0]) != 0 || d2.audio.InputOpen(decks[1]) != 0) return {-1, -1};
    Pause(300);
    bool started = true;
    const Cpu cpu = Measure([&] {
        d1.audio.Play();
        d2.audio.Play();
        for (const std::string& j : jingles)
            started = hub.LoadJingle(false, j, zv::JingleCore::kRestVolume, "bench") && started;
        WaitFor([&] { return d1.engineState == 3 && d2.engineState == 3 && hub.OpenCount() == 0; }, 600000);
    });
    WaitFor([&] { return hub.PendingFree() == 0; }, 5000);
    return started ? cpu : Cpu{-1, -1};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf(
                "Usage: bench_jingles [--seconds S]\n"
                "Four jingles and two decks on one card against one deck (mixer CPU, whole runs\n"
                "interleaved), and a jingle's start to its first sample against a plain player's.\n"
                "S is the length of the tracks of the CPU runs (60 by default). Needs lame.\n");
            return 0;
        }
        if (a == "--seconds" && i + 1 < argc) seconds = std::max(2, std::atoi(argv[++i]));
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("ZELVARON_NULL_AUDIO", "1");
    qputenv("ZELVARON_NULL_SPEED", "0");  // as fast as the decoders go; set before the sound system starts
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString dir = tmp.path();

    // Six different tracks of `seconds` for part 1, and a short jingle for part 2.
    std::vector<std::string> tracks;
    for (int i = 0; i < 7; ++i) {
        MusicRecipe m;
        m.seconds = i < 6 ? seconds : 1;
        m.seed = i;
        m.gainDb = -6;
        const QString wav = dir + QStringLiteral("/t%1.wav").arg(i),
                      mp3 = dir + QStringLiteral("/t%1.mp3").arg(i);
        if (!WriteMusicWav(wav.toStdString(), m) ||
            !EncodeMp3(wav, mp3, {QStringLiteral("--cbr"), QStringLiteral("-b"), QStringLiteral("192")})) {
            std::fprintf(stderr,
                         "bench_jingles: lame failed or is missing (scripts/install-deps.sh --with-bench)\n");
            return kCouldNotRun;
        }
        tracks.push_back(mp3.toStdString());
    }
    const std::vector<std::string> decks(tracks.begin(), tracks.begin() + 2);
    const std::vector<std::string> jingles(tracks.begin() + 2, tracks.begin() + 6);
    const std::string shortJingle = tracks[6];

    zv::JingleHost host;
    zv::JingleHub hub(host, zv::DefaultTickSource());
    Verdict verdict;

    std::printf("bench_jingles: %d s tracks of 44.1 kHz stereo at 192 kbit/s, null device; machine load %s\n",
                seconds, LoadAverage().c_str());
    std::printf("1. Two decks and four jingles on one card against one deck, as fast as the decoders go\n");
    std::vector<double> oneMixer, allMixer, oneProcess, allProcess;
    for (int round = 0; round < 3; ++round) {
        const Cpu one = OneDeck(decks[0]);
        const Cpu all = DecksAndJingles(decks, jingles, hub);
        if (one.mixer < 0 || all.mixer < 0) {
            std::fprintf(stderr, "bench_jingles: a track could not be played\n");
            return kCouldNotRun;
        }
        oneMixer.push_back(one.mixer), allMixer.push_back(all.mixer);
        oneProcess.push_back(one.process), allProcess.push_back(all.process);
        std::printf("   round %d: mixer %.3f s against %.3f s; process %.2f s against %.2f s\n", round + 1,
                    all.mixer, one.mixer, all.process, one.process);
    }
    const double mixerRatio = Median(allMixer) / std::max(Median(oneMixer), 1e-3);
    std::printf("   median: mixer CPU %.3f s against one deck's %.3f s: %.2fx (target <= 4.00) %s\n",
                Median(allMixer), Median(oneMixer), mixerRatio, verdict.AtMost(mixerRatio, 4.0));
    std::printf("   whole process (six decoders against one): %.2f s against %.2f s, %.2fx\n",
                Median(allProcess), Median(oneProcess), Median(allProcess) / Median(oneProcess));

    // 2. Start latency at real speed, on a device clock that does not wait for the decoders.
    NullDevice& null = AudioSystem::Instance().Null();
    null.SetSpeed(1.0);
    null.SetWaitForDecoders(false);
    std::vector<double> jingle, plain;
    {
        // A deck plays at volume 0 all along: in the program the decks' players are there and one
        // is usually on air, so the device is running when a jingle starts (it is silent, so the
        // tap hears only the starts measured).
        Player deck;
        deck.audio.SetOutputVolume(255, 0, 255);
        if (deck.audio.InputOpen(decks[0]) != 0) return kCouldNotRun;
        deck.audio.Play();
        FirstSoundTap tap(null);
        for (int i = 0; i < 20; ++i) {
            if (deck.engineState == 3) {  // a track shorter than the run starts again
                deck.audio.InputSeek(0, 1000);
                deck.audio.Play();
                deck.engineState = 1;
            }
            // A jingle through the jingle code.
            Pause(7 + (i * 3) % 11);  // a random phase of the device clock
            tap.Arm();
            auto t0 = Clock::now();
            if (!hub.LoadJingle(false, shortJingle, zv::JingleCore::kRestVolume, "bench")) {
                break;
            }
            WaitFor([&] { return tap.Heard(); }, 2000, 1);
            if (tap.Heard()) jingle.push_back(tap.MillisecondsSince(t0));
            WaitFor([&] { return hub.OpenCount() == 0 && hub.PendingFree() == 0; }, 10000);

            // The same file on a plain player.
            Pause(7 + (i * 5) % 11);
            auto player = std::make_unique<Player>();
            tap.Arm();
            t0 = Clock::now();
            player->audio.InputOpen(shortJingle);
            player->audio.SetOutputVolume(255, zv::JingleCore::kRestVolume, 255);
            player->audio.Play();
            WaitFor([&] { return tap.Heard(); }, 2000, 1);
            if (tap.Heard()) plain.push_back(tap.MillisecondsSince(t0));
            WaitFor([&] { return player->engineState == 3; }, 10000);
        }
        deck.audio.Stop();
    }
    const Spread j = SpreadOf(jingle), p = SpreadOf(plain);
    const double buffer = 1000.0 * NullDevice::kBufferFrames / NullDevice::kRate;
    std::printf("2. Start -> first non-silent sample handed to the device (%d-frame buffers = %.1f ms)\n",
                NullDevice::kBufferFrames, buffer);
    std::printf(
        "   plain player (reference): %zu of 20 heard; median %.2f ms, 90th percentile %.2f ms, max %.2f "
        "ms\n",
        p.count, p.median, p.p90, p.max);
    std::printf(
        "   jingle (LoadJingle)     : %zu of 20 heard; median %.2f ms, 90th percentile %.2f ms, max %.2f ms; "
        "%.2fx the plain\n",
        j.count, j.median, j.p90, j.max, j.median / std::max(p.median, 1e-3));
    std::printf("   every jingle heard within 2 s %s\n", verdict.Check(j.count == 20));
    std::printf("   90th percentile %.2f ms, target <= %.1f ms (buffer + 5 ms) %s\n", j.p90, buffer + 5,
                verdict.Check(j.count > 0 && j.p90 <= buffer + 5));
    return verdict.Finish();
}
