// The real PortAudio path: an ALSA "file" device defined in a temporary ~/.asoundrc (its slave is
// ALSA's null device, so it takes audio as fast as it comes). The player plays a tone to it and the
// file must hold that tone at its length and frequency. Skipped when ALSA cannot be used here.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cmath>
#include <cstdlib>

#include "audiosystem.h"
#include "engineplayer.h"
#include "mp3fixtures.h"
#include "qvcxaudio.h"
#include "testenv.h"

using namespace zv::audio;

namespace {

template <typename F>
bool WaitFor(F done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

TEST(PortAudioPath, ToneComesOutOfAnAlsaFileDeviceAtItsLengthAndFrequency) {
    const QString home = zvtest::MakeTempDir("home");
    const QString raw = home + "/out.raw";
    zvtest::WriteFile(
        home + "/.asoundrc",
        "pcm.zvfile {\n type file\n slave.pcm \"null\"\n file \"" + raw.toStdString() +
            "\"\n format \"raw\"\n}\n"
            "pcm.zvtest {\n type plug\n slave {\n  pcm \"zvfile\"\n  format S16_LE\n  rate 44100\n"
            "  channels 2\n }\n}\n");
    // This process only: our own ALSA configuration and the real sound system.
    qputenv("HOME", home.toUtf8());
    qunsetenv("ZELVARON_NULL_AUDIO");
    std::vector<std::string> warnings;
    SetAudioWarningHook([&](const std::string& w) { warnings.push_back(w); });

    const auto& devices = AudioSystem::Instance().Devices();
    int index = -1;
    for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].paIndex >= 0 && devices[i].description.find("zvtest") != std::string::npos)
            index = int(i);
    if (index < 0) GTEST_SKIP() << "ALSA cannot be used here: PortAudio lists no device of ~/.asoundrc";
    EXPECT_NE(devices[0].flags & kDeviceIsDefault, 0);

    zvtest::Mp3Spec spec;
    spec.lengthMs = 3000;
    spec.toneHz = 441.0;
    const std::string file = zvtest::MakeMp3(spec);
    {
        TQVCXAudio audio;
        std::vector<int> states;
        audio.OnNotifyPlayerState = [&](TQVCXAudio*, int s) { states.push_back(s); };
        audio.SetSoundCard(uint32_t(index));
        auto* engine = dynamic_cast<EnginePlayer*>(audio.Engine());
        ASSERT_NE(engine->Device(), nullptr);
        ASSERT_FALSE(engine->Device()->IsNull()) << (warnings.empty() ? "" : warnings[0]);
        ASSERT_EQ(audio.InputOpen(file), 0);
        ASSERT_TRUE(WaitFor([&] { return engine->Channel().Ring().ReadableFrames() > 44100; }, 5000));
        audio.Play();
        ASSERT_TRUE(WaitFor([&] { return !states.empty() && states.back() == 3; }, 30000));
        EXPECT_EQ(std::count(states.begin(), states.end(), 3), 1);
        audio.Stop();
        WaitFor([&] { return states.back() == 0; }, 2000);
    }  // the last player leaves the card: the stream is closed and the file complete
    EXPECT_TRUE(warnings.empty()) << warnings[0];

    QFile f(raw);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const auto* s = reinterpret_cast<const int16_t*>(bytes.constData());
    const size_t frames = size_t(bytes.size()) / 4;
    // The tone without the silence around it (and any gap where the device ran ahead of the decoder).
    std::vector<int16_t> tone;
    size_t zeros = 0;
    for (size_t i = 0; i < frames; ++i) {
        const bool silent = s[2 * i] == 0 && s[2 * i + 1] == 0;
        zeros = silent ? zeros + 1 : 0;
        if (!silent || zeros < 4) tone.push_back(s[2 * i]);
    }
    while (!tone.empty() && tone.back() == 0) tone.pop_back();
    const double seconds = double(tone.size()) / 44100;
    EXPECT_NEAR(seconds, 3.0, 0.05);
    int crossings = 0;
    for (size_t i = 1; i < tone.size(); ++i)
        if ((tone[i - 1] < 0) != (tone[i] < 0)) ++crossings;
    EXPECT_NEAR(crossings / 2.0 / seconds, 441.0, 4.0);
    double peak = 0;
    for (int16_t v : tone) peak = std::max(peak, std::fabs(double(v)));
    EXPECT_NEAR(peak / 32768, 0.5, 0.05);
    std::printf("device output: %zu frames in all, %.3f s of tone\n", frames, seconds);
}

}  // namespace
