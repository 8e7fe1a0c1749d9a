// What a user's run costs, end to end: whole runs of
//   ZELVARON_NULL_AUDIO=1 ZELVARON_NULL_SPEED=max zelvaron-play [--pitch P] [--eq L] FILES
// against whole runs of `mpg123 -t -q FILES` (decoding only), from start to exit, CPU time (user +
// system) of the child process, in interleaved rounds; on many short files and on a long mix; at
// pitch 1000 (target <= 1.25x), 1080 and 1080 with the equalizer (target <= 2x). Then the memory a
// playing deck holds (heap and mapped blocks in use, counted by the allocator, not a difference of
// resident sizes). Ends with PASS or FAIL.
// Usage: zelvaron-play-bench [--rounds R] [--short N] [--long-minutes M] [--play PATH]
// Needs lame and mpg123 (scripts/install-deps.sh --with-bench).
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/engine/engineplayer.h"
#include "audio/qvcxaudio.h"
#include "support/benchprocess.h"
#include "support/benchtracks.h"
#include "support/benchverdict.h"

using namespace zv::audio;
using zv::bench::kCouldNotRun;

namespace {

// Runs a program to its end with its output thrown away; returns its CPU seconds (user +
// system, its threads and children included), or -1 when it failed.
double ChildCpu(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::fflush(nullptr);  // or the child would write out this process's pending output too
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage u{};
    if (wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Bytes the allocator has handed out and not had back (the heap and the blocks it maps).
double HeldBytes() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5, shortCount = 40, longMinutes = 10;
    std::string play;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--help" || a == "-h") {
            std::printf(
                "Usage: zelvaron-play-bench [--rounds R] [--short N] [--long-minutes M] [--play PATH]\n"
                "Whole runs of zelvaron-play on the null device as fast as it goes against whole runs\n"
                "of mpg123 -t on the same files, interleaved: N short files (20 s each, default 40) and\n"
                "a long mix (two files of M minutes, default 10), at pitch 1000, 1080 and 1080 with the\n"
                "equalizer; R rounds (default 5), medians compared. Then the memory a playing deck\n"
                "holds. Prints PASS or FAIL. Needs lame and mpg123.\n");
            return 0;
        }
        if (a == "--rounds" && v)
            rounds = std::max(1, std::atoi(v)), ++i;
        else if (a == "--short" && v)
            shortCount = std::max(1, std::atoi(v)), ++i;
        else if (a == "--long-minutes" && v)
            longMinutes = std::max(1, std::atoi(v)), ++i;
        else if (a == "--play" && v)
            play = v, ++i;
    }
    // The memory figure below is taken in this process on the null device.
    qputenv("ZELVARON_NULL_AUDIO", "1");
    qputenv("ZELVARON_NULL_SPEED", "max");
    QCoreApplication app(argc, argv);
    if (play.empty()) play = (QCoreApplication::applicationDirPath() + "/zelvaron-play").toStdString();
    if (!QFileInfo(QString::fromStdString(play)).isExecutable()) {
        std::fprintf(stderr, "zelvaron-play-bench: no zelvaron-play at %s (give --play PATH)\n",
                     play.c_str());
        return kCouldNotRun;
    }
    QTemporaryDir tmp;
    const std::string dir = tmp.path().toStdString();
    std::vector<std::string> shortFiles, longFiles;
    auto make = [&](const std::string& base, int seconds, int seed, const QStringList& mode) {
        zv::bench::MusicRecipe recipe;
        recipe.seconds = seconds;
        recipe.seed = seed;
        const QString wav = QString::fromStdString(base + ".wav"),
                      mp3 = QString::fromStdString(base + ".mp3");
        const bool ok =
            zv::bench::WriteMusicWav(wav.toStdString(), recipe) && zv::bench::EncodeMp3(wav, mp3, mode);
        QFile::remove(wav);
        return ok;
    };
    for (int i = 0; i < shortCount; ++i) {
        const std::string base = dir + "/short" + std::to_string(i);
        if (!make(base, 20, i, {"-V", "2"})) {
            std::fprintf(
                stderr,
                "zelvaron-play-bench: lame failed or is missing (scripts/install-deps.sh --with-bench)\n");
            return kCouldNotRun;
        }
        shortFiles.push_back(base + ".mp3");
    }
    for (int i = 0; i < 2; ++i) {
        const std::string base = dir + "/long" + std::to_string(i);
        if (!make(base, longMinutes * 60, 100 + i,
                  i == 0 ? QStringList{"--cbr", "-b", "192"} : QStringList{"-V", "2"})) {
            std::fprintf(stderr, "zelvaron-play-bench: lame failed\n");
            return kCouldNotRun;
        }
        longFiles.push_back(base + ".mp3");
    }
    std::printf(
        "zelvaron-play-bench: %d short files of 20 s, a long mix of 2 x %d min; %d interleaved rounds\n",
        shortCount, longMinutes, rounds);
    std::printf("machine: %ld cores, load average %s\n", sysconf(_SC_NPROCESSORS_ONLN),
                zv::bench::LoadAverage().c_str());
    const char* converter = std::getenv("ZELVARON_RESAMPLER");
    std::printf("pitch converter: %s\n\n",
                converter && std::strcmp(converter, "linear") == 0 ? "linear" : "band-limited");

    struct Case {
        const char* name;
        std::vector<std::string> options;
        double target;
    };
    const Case cases[] = {
        {"pitch 1000", {}, 1.25},
        {"pitch 1080", {"--pitch", "1080"}, 2.0},
        {"pitch 1080 + equalizer",
         {"--pitch", "1080", "--eq",
          "60,60,60,60,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-40,-40,-40,-40,-40,-40,-40"},
         2.0},
    };
    struct Set {
        const char* name;
        const std::vector<std::string>* files;
    };
    const std::vector<std::string> env = {"ZELVARON_NULL_AUDIO=1", "ZELVARON_NULL_SPEED=max"};
    zv::bench::Verdict verdict;
    bool failed = false;
    std::printf("%-12s %-24s %12s %12s %8s %8s\n", "files", "zelvaron-play", "CPU s/hour", "mpg123 s/h",
                "ratio", "target");
    for (const Set& set : {Set{"short", &shortFiles}, Set{"long mix", &longFiles}}) {
        const double hours = set.files == &shortFiles ? shortCount * 20.0 / 3600 : 2.0 * longMinutes / 60;
        for (const Case& c : cases) {
            std::vector<double> ours, theirs;
            for (int r = 0; r < rounds; ++r) {
                std::vector<std::string> ref = {"mpg123", "-t", "-q"};
                std::vector<std::string> run = {play};
                run.insert(run.end(), c.options.begin(), c.options.end());
                ref.insert(ref.end(), set.files->begin(), set.files->end());
                run.insert(run.end(), set.files->begin(), set.files->end());
                // Interleaved, each round in the other order, so a change of load falls on both.
                double a = -1, b = -1;
                if (r % 2 == 0) {
                    a = ChildCpu(run, env);
                    b = ChildCpu(ref, {});
                } else {
                    b = ChildCpu(ref, {});
                    a = ChildCpu(run, env);
                }
                if (a < 0 || b < 0) {
                    std::fprintf(stderr, "zelvaron-play-bench: a run failed (%s)\n",
                                 a < 0 ? play.c_str() : "mpg123");
                    failed = true;
                    break;
                }
                ours.push_back(a);
                theirs.push_back(b);
            }
            if (failed) break;
            const double mine = zv::bench::SpreadOf(ours).median, ref = zv::bench::SpreadOf(theirs).median;
            const double ratio = mine / std::max(ref, 1e-6);
            std::printf("%-12s %-24s %12.2f %12.2f %7.2fx %7.2fx %s\n", set.name, c.name, mine / hours,
                        ref / hours, ratio, c.target, verdict.AtMost(ratio, c.target));
        }
        if (failed) break;
    }
    if (failed) return kCouldNotRun;

    // Memory a playing deck holds: four players made, opened and playing; what the allocator
    // has handed out for them and not had back, per player.
    {
        const double before = HeldBytes();
        std::vector<std::unique_ptr<TQVCXAudio>> decks;
        for (int i = 0; i < 4; ++i) {
            decks.push_back(std::make_unique<TQVCXAudio>());
            decks.back()->SetPlayerEnvironmentInteger(kEnvPitch, 1080);
            decks.back()->InputOpen(longFiles[size_t(i % 2)]);
            decks.back()->Play();
        }
        zv::bench::WaitFor(
            [&] {
                for (auto& d : decks)
                    if (dynamic_cast<EnginePlayer*>(d->Engine())->Channel().HeardFrames() < 44100)
                        return false;
                return true;
            },
            20000);
        const double perDeck = (HeldBytes() - before) / 4 / (1024.0 * 1024.0);
        const double ring =
            double(dynamic_cast<EnginePlayer*>(decks[0]->Engine())->Channel().Ring().Capacity()) * 2 *
            sizeof(float) / (1024.0 * 1024.0);
        std::printf(
            "\nmemory a playing deck holds: %.2f MiB (its ring alone %.2f MiB); target <= 30 MiB %s\n",
            perDeck, ring, verdict.AtMost(perDeck, 30));
        for (auto& d : decks) d->Stop();
    }
    return verdict.Finish();
}
