// zelvaron-play [--list-devices] [--device N] [--pitch P] [--volume V] [--channel left|stereo|right]
//               [--seek SECONDS] [--eq LEVELS] FILE...
// Plays the files one after the other through the player component, printing the state changes
// and the time as it plays. Exit status: 0 when the last file has ended, 2 when a file could not
// be played (each such file is named with the reason on stderr), 1 for a wrong command line.
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "audio/engine/audiosystem.h"
#include "audio/qvcxaudio.h"
#include "audio/qvxanalyzer.h"
#include "core/timetext.h"

using namespace zv::audio;

namespace {

// -1 in device and volume means "not given", so the player keeps its own setting. 1000 is normal
// pitch.
struct Options {
    bool listDevices = false;
    int device = -1;
    int pitch = 1000;
    int volume = -1;
    TOutputChannel channel = Stereo;
    double seek = 0;
    bool eqGiven = false;
    XA_EqualizerInfo eq{};
    std::vector<std::string> files;
};

int Usage(const char* error) {
    if (error) std::fprintf(stderr, "zelvaron-play: %s\n", error);
    std::fprintf(stderr,
                 "usage: zelvaron-play [--list-devices] [--device N] [--pitch P] [--volume V]\n"
                 "                     [--channel left|stereo|right] [--seek SECONDS] [--eq LEVELS] FILE...\n"
                 "  --device N    output device N of --list-devices (0 = the system default)\n"
                 "  --pitch P     speed in tenths of a percent, 1000 = normal (250..4000)\n"
                 "  --volume V    0..100\n"
                 "  --seek S      start each file S seconds in\n"
                 "  --eq LEVELS   comma list of 1, 32 or 64 equalizer levels in tenths of a dB (-128..127):\n"
                 "                one for all bands, 32 for both channels, or 32 left then 32 right\n");
    return 1;
}

// Rejects an empty string, trailing characters ("12x") and values outside lo..hi, and leaves out
// untouched on failure. An overflowing strtol result lands outside the range and is rejected too.
bool ParseInt(const char* s, int lo, int hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

bool ParseEq(const std::string& text, XA_EqualizerInfo& eq) {
    std::vector<int> levels;
    size_t pos = 0;
    // Using <= means a trailing comma produces a final empty item, which ParseInt rejects, as it
    // does "1,,2".
    while (pos <= text.size()) {
        const size_t comma = text.find(',', pos);
        const std::string item =
            text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        int v;
        if (!ParseInt(item.c_str(), -128, 127, v)) return false;
        levels.push_back(v);
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    if (levels.size() != 1 && levels.size() != 32 && levels.size() != 64) return false;
    // With 1 level every band on both sides gets it, with 32 both sides get the same list, and
    // with 64 the first 32 go left and the next 32 go right.
    for (int band = 0; band < 32; ++band) {
        const size_t n = levels.size();
        eq.left[band] = int8_t(n == 1 ? levels[0] : levels[size_t(band)]);
        eq.right[band] = int8_t(n == 1    ? levels[0]
                                : n == 32 ? levels[size_t(band)]
                                          : levels[32 + size_t(band)]);
    }
    return true;
}

// Why the analyser refuses a file, in words.
std::string Refusal(const std::string& file) {
    struct stat st;
    // The folder and readability checks run before the analyser so these two cases get a precise
    // reason. The strerror text comes from the errno that access left.
    if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "it is a folder, not an MP3 file";
    if (access(file.c_str(), R_OK) != 0) return std::string("cannot read it (") + std::strerror(errno) + ")";
    // A fresh analyser with the same one-frame limit that InputOpen uses; its result code is
    // turned into words.
    TQVXAnalyzer a;
    a.SetMaxFrames(1);
    switch (a.SetFileName(file)) {
        case -1:
            return "it is shorter than 0.1 s";
        case kAnalyzerNotMpeg:
            return "it is not MPEG audio";
        case kAnalyzerNoFile:
            return "cannot read it";
        case 0:
            return "its length is not positive";
        default:
            return "the analyser refuses it";
    }
}

const char* StateName(int s) {
    switch (s) {
        case 0:
            return "stopped";
        case 1:
            return "playing";
        case 2:
            return "paused";
        case 3:
            return "ended";
        case 4:
            return "cueing";
        default:
            return "?";
    }
}

std::string Clock(int hundredths) {
    return zv::FormatMinSecHundredths(hundredths);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value by advancing i. It gives null when the
        // option is the last argument, and every caller turns that into a usage error.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--list-devices") {
            o.listDevices = true;
        } else if (a == "--device") {
            const char* v = value();
            if (!v || !ParseInt(v, 0, 255, o.device)) return Usage("--device needs a device number");
        } else if (a == "--pitch") {
            const char* v = value();
            if (!v || !ParseInt(v, 250, 4000, o.pitch))
                return Usage("--pitch needs a number from 250 to 4000");
        } else if (a == "--volume") {
            const char* v = value();
            if (!v || !ParseInt(v, 0, 100, o.volume)) return Usage("--volume needs a number from 0 to 100");
        } else if (a == "--channel") {
            const char* v = value();
            const std::string c = v ? v : "";
            if (c == "left")
                o.channel = Mono_to_Left;
            else if (c == "stereo")
                o.channel = Stereo;
            else if (c == "right")
                o.channel = Mono_to_Right;
            else
                return Usage("--channel takes left, stereo or right");
        } else if (a == "--seek") {
            const char* v = value();
            char* end = nullptr;
            // A missing value is stored as -1 so the check below fails. Trailing characters after
            // the number are rejected.
            o.seek = v ? std::strtod(v, &end) : -1;
            if (!v || *end || o.seek < 0) return Usage("--seek needs a number of seconds");
        } else if (a == "--eq") {
            const char* v = value();
            if (!v || !ParseEq(v, o.eq))
                return Usage("--eq needs 1, 32 or 64 comma-separated levels from -128 to 127");
            o.eqGiven = true;
        } else if (a == "--help" || a == "-h") {
            Usage(nullptr);
            return 0;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return Usage(("unknown option " + a).c_str());
        } else {
            o.files.push_back(a);
        }
    }
    if (o.files.empty() && !o.listDevices) return Usage("no file given");

    SetAudioWarningHook(
        [](const std::string& w) { std::fprintf(stderr, "zelvaron-play: warning: %s\n", w.c_str()); });
    const auto& devices = AudioSystem::Instance().Devices();
    if (o.listDevices) {
        for (size_t i = 0; i < devices.size(); ++i)
            std::printf("%zu: %s%s\n", i, devices[i].description.c_str(),
                        (devices[i].flags & kDeviceIsNull) ? " [no sound]" : "");
        // When files are also given, they are played after the list.
        if (o.files.empty()) return 0;
    }
    // Checked only once the device list is known. The default -1 passes.
    if (o.device >= int(devices.size())) {
        std::fprintf(stderr, "zelvaron-play: there is no device %d (see --list-devices)\n", o.device);
        return 1;
    }

    TQVCXAudio player;
    // On a terminal the progress line is rewritten in place with \r; otherwise one line is printed
    // per second.
    const bool tty = isatty(1);
    int failures = 0;
    size_t current = 0;
    std::string name;
    int lastSecond = -1;
    bool opening = false;
    int lastShown = -1;
    QElapsedTimer sincePrint;
    sincePrint.start();

    // Declared before the callbacks so they can capture it by reference; it is assigned further
    // down, before the first timer fires.
    std::function<void()> next;
    player.OnNotifyPlayerState = [&](TQVCXAudio*, int s) {
        // InputOpen itself raises state 3 for a file whose length is not positive. That notice is
        // ignored here, and next reports the file with its reason.
        if (opening) return;  // a refused file: reported below
        if (tty) std::printf("\n");
        std::printf("%s: %s\n", name.c_str(), StateName(s));
        std::fflush(stdout);
        // Ended (3) leads to Stop. Stopped (0) drains and closes the input, then moves to the next
        // file from a zero timer, outside this notice handler.
        if (s == 3) {
            player.Stop();
        } else if (s == 0) {
            player.OutputDrain();
            player.InputClose();
            QTimer::singleShot(0, [&] { next(); });
        }
    };
    player.OnNotifyInputTimecode = [&](TQVCXAudio* p, int, int m, int s, int f) {
        // Hundredths of a second: 1 min 2 s 34 gives 6234.
        const int t = f + 100 * s + 6000 * m;
        // Shown only while playing or ended, and never twice for the same value.
        if ((p->PlayerState() != 1 && p->PlayerState() != 3) || t == lastShown) return;
        lastShown = t;
        // On a terminal the line is refreshed at most every 100 ms.
        if (tty && sincePrint.elapsed() >= 100) {
            std::printf("\r  %s / %s ", Clock(t).c_str(), Clock(p->Duration()).c_str());
            std::fflush(stdout);
            sincePrint.restart();
        } else if (!tty && t / 100 != lastSecond) {
            lastSecond = t / 100;
            std::printf("  %s\n", Clock(t).c_str());
            std::fflush(stdout);
        }
    };
    player.OnNotifyMessage = [&](TQVCXAudio*, XA_Message m) {
        if (m.code == XA_MSG_NOTIFY_INPUT_ERROR) {
            const int why = m.Int(0);
            std::fprintf(stderr, "\nzelvaron-play: %s: %s\n", name.c_str(),
                         why == kInputCannotOpen      ? "the decoder cannot open it"
                         : why == kInputFormatChanged ? "the file changed while it played"
                                                      : "the rest of the file cannot be decoded");
            // Input errors count as failures too, so the exit status becomes 2 even though the
            // player goes on.
            ++failures;
        }
    };

    // These settings are sent once, before the first file, and hold for every file.
    if (o.device >= 0) player.SetSoundCard(uint32_t(o.device));
    player.SetOutputChannelType(o.channel);
    player.SetPlayerEnvironmentInteger(kEnvPitch, o.pitch);
    if (o.volume >= 0) player.SetOutputVolume(255, o.volume, 255);
    if (o.eqGiven) player.SetCodecEqualizer(&o.eq);
    player.SetInputPositionRange(1000);

    next = [&] {
        // Refused files are reported, counted and skipped, so the loop ends at the first file that
        // opens or at the end of the list.
        while (current < o.files.size()) {
            name = o.files[current++];
            opening = true;
            const int r = player.InputOpen(name);
            opening = false;
            if (r != 0) {
                std::fprintf(stderr, "zelvaron-play: cannot play %s: %s\n", name.c_str(),
                             Refusal(name).c_str());
                ++failures;
                continue;
            }
            std::printf("%s: %s\n", name.c_str(), Clock(player.Duration()).c_str());
            lastShown = -1;
            lastSecond = -1;
            // Seconds become hundredths: 12.5 gives 1250, passed with the length as the range.
            if (o.seek > 0) player.InputSeek(int(o.seek * 100), player.Duration());
            player.Play();
            return;
        }
        // Runs only when no file is left: exit status 2 if any file failed, else 0.
        app.exit(failures ? 2 : 0);
    };
    // Started from a zero timer so the first file opens inside the event loop.
    QTimer::singleShot(0, [&] { next(); });
    return app.exec();
}
