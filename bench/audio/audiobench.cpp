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

using namespace zv::audio;
using Clock = std::chrono::steady_clock;

namespace {

double CpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double ResidentMb() {
    std::ifstream f("/proc/self/statm");
    long size = 0, resident = 0;
    f >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A stereo 44.1 kHz WAV of music-like content: a chord with a moving melody over soft noise, so
// that the encoder spends its bits as it would on music.
bool WriteWav(const std::string& path, int seconds, int seed) {
    const int rate = 44100;
    const uint32_t frames = uint32_t(rate * seconds);
    std::ofstream f(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    put32(36 + frames * 4);
    f.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(2);
    put32(rate);
    put32(rate * 4);
    put16(4);
    put16(16);
    f.write("data", 4);
    put32(frames * 4);
    uint32_t lcg = uint32_t(seed) * 2654435761u + 1;
    std::vector<int16_t> block;
    block.reserve(8192);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double melody = 220.0 * std::pow(2.0, int(t * 4 + seed) % 12 / 12.0);
        lcg = lcg * 1664525u + 1013904223u;
        const double noise = (double(lcg >> 8) / double(1 << 24) - 0.5) * 0.1;
        const double l = 0.2 * std::sin(2 * M_PI * 110.0 * t) + 0.15 * std::sin(2 * M_PI * 164.8 * t) +
                         0.2 * std::sin(2 * M_PI * melody * t) + noise;
        const double r =
            0.2 * std::sin(2 * M_PI * 138.6 * t) + 0.2 * std::sin(2 * M_PI * melody * 1.5 * t) + noise;
        block.push_back(int16_t(std::lround(std::clamp(l, -1.0, 1.0) * 32000)));
        block.push_back(int16_t(std::lround(std::clamp(r, -1.0, 1.0) * 32000)));
        if (block.size() >= 8192) {
            f.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 2));
            block.clear();
        }
    }
    f.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 2));
    return bool(f);
}

bool Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// CPU seconds of `mpg123 -t -q files` (best of three).
double Mpg123Cpu(const QStringList& files) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double before = CpuSeconds(RUSAGE_CHILDREN);
        if (!Run("mpg123", QStringList{"-t", "-q"} + files)) return -1;
        best = std::min(best, CpuSeconds(RUSAGE_CHILDREN) - before);
    }
    return best;
}

template <typename F>
bool WaitFor(F done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(500));  // the harness must not spin
    }
    return true;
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

// CPU seconds per thread name of this process.
std::map<std::string, double> ThreadCpu() {
    std::map<std::string, double> r;
    const long tick = sysconf(_SC_CLK_TCK);
    for (const QString& t : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream f(("/proc/self/task/" + t + "/stat").toStdString());
        std::string line;
        std::getline(f, line);
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        const std::string name = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        double ut = 0, st = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) ut = std::atof(field.c_str());
            if (i == 15) st = std::atof(field.c_str());
        }
        r[name] += (ut + st) / double(tick);
    }
    return r;
}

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
    std::printf("machine: %ld cores; load average before: ", sysconf(_SC_NPROCESSORS_ONLN));
    {
        std::ifstream l("/proc/loadavg");
        std::string a, b, c;
        l >> a >> b >> c;
        std::printf("%s %s %s\n", a.c_str(), b.c_str(), c.c_str());
    }
    const double rssStart = ResidentMb();
    AudioSystem::Instance();
    const double rssBase = ResidentMb();

    // The files: one CBR 192 kbit/s, one VBR (lame -V2).
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        const std::string wav = dir + "/src" + std::to_string(i) + ".wav";
        const std::string mp3 = dir + "/deck" + std::to_string(i) + ".mp3";
        if (!WriteWav(wav, minutes * 60, i)) return 1;
        const QStringList mode = i == 0 ? QStringList{"--cbr", "-b", "192"} : QStringList{"-V", "2"};
        if (!Run("lame", QStringList{"--quiet"} + mode +
                             QStringList{QString::fromStdString(wav), QString::fromStdString(mp3)})) {
            std::fprintf(stderr, "lame failed or is missing (scripts/install-deps.sh --with-bench)\n");
            return 1;
        }
        QFile::remove(QString::fromStdString(wav));
        files << QString::fromStdString(mp3);
    }
    const double audioHours = 2.0 * minutes / 60.0;

    // 1. CPU per hour of audio.
    const double ref = Mpg123Cpu(files);
    if (ref < 0) {
        std::fprintf(stderr, "mpg123 failed or is missing (scripts/install-deps.sh --with-bench)\n");
        return 1;
    }
    std::printf("\n1. CPU per hour of audio, two decks through the null device as fast as it goes\n");
    const char* resampler = std::getenv("ZELVARON_RESAMPLER");
    std::printf("   pitch converter: libsamplerate %s\n", resampler ? resampler : "default");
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
    std::atomic<int64_t> heardAt{0};
    std::atomic<bool> armed{false};
    null.SetTap([&](const float* b, int frames) {
        if (!armed.load()) return;
        for (int i = 0; i < frames * 2; ++i)
            if (std::fabs(b[i]) > 1e-4f) {
                heardAt = Clock::now().time_since_epoch().count();
                armed = false;
                return;
            }
    });
    std::vector<double> latencies;
    {
        Deck d;
        d.audio.InputOpen(files[0].toStdString());
        for (int i = 0; i < 30; ++i) {
            const int codes = d.timeCodes;
            d.audio.InputSeek(100 + i * 10, 1000);
            WaitFor([&] { return d.timeCodes != codes; }, 2000);  // the seek has been done
            WaitFor([&] { return d.Ready(); }, 5000);
            WaitFor([] { return false; }, 7 + (i * 3) % 11);  // a random phase of the device clock
            heardAt = 0;
            armed = true;
            const auto t0 = Clock::now();
            d.audio.Play();
            WaitFor([&] { return heardAt.load() != 0; }, 2000);
            latencies.push_back(std::chrono::duration<double, std::milli>(Clock::duration(heardAt.load()) -
                                                                          t0.time_since_epoch())
                                    .count());
            d.audio.Pause();
            WaitFor([&] { return d.engineState == 2; }, 2000);
        }
        d.audio.Stop();
    }
    null.SetTap({});
    if (std::getenv("ZELVARON_BENCH_VERBOSE"))
        for (double l : latencies) std::printf("   latency %.2f ms\n", l);
    std::sort(latencies.begin(), latencies.end());
    const double buffer = 1000.0 * NullDevice::kBufferFrames / NullDevice::kRate;
    std::printf(
        "\n2. Latency Play -> first non-silent sample handed to the device (%d-frame buffers = %.1f ms)\n",
        NullDevice::kBufferFrames, buffer);
    std::printf(
        "   median %.2f ms, 90th percentile %.2f ms, max %.2f ms of %zu; target <= %.1f ms (buffer + 5 ms)\n",
        latencies[latencies.size() / 2], latencies[latencies.size() * 9 / 10], latencies.back(),
        latencies.size(), buffer + 5);

    // 3. Memory per playing deck.
    {
        const double before = ResidentMb();
        Deck d1, d2;
        d1.audio.InputOpen(files[0].toStdString());
        d2.audio.InputOpen(files[1].toStdString());
        d1.audio.Play();
        d2.audio.Play();
        WaitFor([] { return false; }, 2000);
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
