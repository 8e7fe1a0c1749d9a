// The real PortAudio path: an ALSA "file" device defined in a temporary ~/.asoundrc (its slave is
// ALSA's null device, so it takes audio as fast as it comes). The player plays a tone to it and the
// file must hold that tone at its length and frequency. Skipped when ALSA cannot be used here.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "audio/engine/audiosystem.h"
#include "audio/engine/engineplayer.h"
#include "audio/engine/portaudiodevice.h"
#include "audio/qvcxaudio.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"
#include "support/waitfor.h"

using namespace zv::audio;

namespace {

using zvtest::WaitFor;

// Once per process, before the sound system starts: a home folder of our own whose ~/.asoundrc
// defines "zvtest" (a file device taking 16-bit stereo at 44.1 kHz) and "zvgone" (another one,
// whose stream a test stops as if the card were pulled out), and the real sound system.
struct AlsaSetup {
    QString home, raw, goneDir;
    std::vector<std::string> warnings;
    AlsaSetup() {
        home = zvtest::MakeTempDir("home");
        raw = home + "/out.raw";
        goneDir = home + "/gone";
        QDir().mkpath(goneDir);
        auto fileDevice = [](const std::string& name, const std::string& path) {
            return "pcm." + name + "file {\n type file\n slave.pcm \"null\"\n file \"" + path +
                   "\"\n format \"raw\"\n}\npcm." + name + " {\n type plug\n slave {\n  pcm \"" + name +
                   "file\"\n  format S16_LE\n  rate 44100\n  channels 2\n }\n}\n";
        };
        zvtest::WriteFile(home + "/.asoundrc",
                          fileDevice("zvtest", raw.toStdString()) +
                              fileDevice("zvgone", (goneDir + "/out.raw").toStdString()));
        qputenv("HOME", home.toUtf8());
        qunsetenv("ZELVARON_NULL_AUDIO");
        SetAudioWarningHook([this](const std::string& w) { warnings.push_back(w); });
        AudioSystem::Instance();
    }
    // Index of the ALSA device name; -1 when PortAudio does not list it.
    int Find(const std::string& name) const {
        const auto& devices = AudioSystem::Instance().Devices();
        for (size_t i = 0; i < devices.size(); ++i)
            if (devices[i].paIndex >= 0 && devices[i].description == "ALSA: " + name) return int(i);
        return -1;
    }
};

AlsaSetup& Alsa() {
    static AlsaSetup setup;
    return setup;
}

TEST(PortAudioPath, ToneComesOutOfAnAlsaFileDeviceAtItsLengthAndFrequency) {
    AlsaSetup& alsa = Alsa();
    const QString raw = alsa.raw;
    std::vector<std::string>& warnings = alsa.warnings;
    const auto& devices = AudioSystem::Instance().Devices();
    const int index = alsa.Find("zvtest");
    if (index < 0) GTEST_SKIP() << "ALSA cannot be used here: PortAudio lists no device of ~/.asoundrc";
    EXPECT_NE(devices[0].flags & kDeviceIsDefault, 0);

    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 3000;
    recipe.toneHz = 441.0;
    const std::string file = zvtest::MakeMp3(recipe);
    {
        TQVCXAudio audio;
        std::vector<int> states;
        audio.OnNotifyPlayerState = [&](TQVCXAudio*, int s) { states.push_back(s); };
        audio.SetSoundCard(uint32_t(index));
        auto* engine = dynamic_cast<EnginePlayer*>(audio.Engine());
        ASSERT_NE(engine->Device(), nullptr);
        ASSERT_FALSE(engine->Device()->IsNull()) << (warnings.empty() ? "" : warnings.back());
        ASSERT_EQ(audio.InputOpen(file), 0);
        ASSERT_TRUE(WaitFor([&] { return engine->Channel().Ring().ReadableFrames() > 44100; }, 5000));
        audio.Play();
        ASSERT_TRUE(WaitFor([&] { return !states.empty() && states.back() == 3; }, 30000));
        EXPECT_EQ(std::count(states.begin(), states.end(), 3), 1);
        audio.Stop();
        WaitFor([&] { return states.back() == 0; }, 2000);
    }  // the last player leaves the card: the stream is closed and the file complete
    for (auto& w : warnings) EXPECT_EQ(w.find("zvtest"), std::string::npos) << w;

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

// Reads what a file device received: interleaved 16-bit stereo.
std::vector<int16_t> ReadRaw(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    std::vector<int16_t> s(size_t(bytes.size()) / 2);
    std::memcpy(s.data(), bytes.constData(), s.size() * 2);
    return s;
}

TEST(PortAudioPath, SettingsGivenRightAfterPlayAreInForceFromTheFirstSample) {
    // As a deck starts a track: open, play, then its channel and volume, all in one handler. The
    // levels before were the opposite (full volume, both sides), so any glide from them would put
    // sound where there must be none.
    AlsaSetup& alsa = Alsa();
    const int index = alsa.Find("zvtest");
    if (index < 0) GTEST_SKIP() << "ALSA cannot be used here: PortAudio lists no device of ~/.asoundrc";
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 3000;  // longer than the run-out, so the end is heard before the card closes
    recipe.toneHz = 441.0;
    const std::string file = zvtest::MakeMp3(recipe);
    struct Case {
        const char* what;
        std::function<void(TQVCXAudio&)> after;
        bool leftSounds;
    };
    const Case cases[] = {
        {"volume 0", [](TQVCXAudio& a) { a.SetOutputVolume(255, 0, 255); }, false},
        {"left only", [](TQVCXAudio& a) { a.SetOutputChannelType(Mono_to_Left); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            TQVCXAudio audio;
            std::vector<int> states;
            audio.OnNotifyPlayerState = [&](TQVCXAudio*, int s) { states.push_back(s); };
            audio.SetSoundCard(uint32_t(index));
            auto* engine = dynamic_cast<EnginePlayer*>(audio.Engine());
            ASSERT_FALSE(engine->Device()->IsNull());
            ASSERT_EQ(audio.InputOpen(file), 0);
            ASSERT_TRUE(WaitFor([&] { return engine->Channel().Ring().ReadableFrames() > 44100; }, 5000));
            audio.Play();
            c.after(audio);
            ASSERT_TRUE(WaitFor([&] { return !states.empty() && states.back() == 3; }, 30000));
        }  // the card closes: the file is complete
        const std::vector<int16_t> s = ReadRaw(alsa.raw);
        ASSERT_GT(s.size(), 2u * 44100);
        size_t leftSounding = 0, rightSounding = 0;
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            leftSounding += s[i] != 0;
            rightSounding += s[i + 1] != 0;
        }
        EXPECT_EQ(rightSounding, 0u);
        if (c.leftSounds)
            EXPECT_GT(leftSounding, 3 * 43000u);
        else
            EXPECT_EQ(leftSounding, 0u);
    }
}

TEST(PortAudioPath, AnUnpacedDeviceRecordsEveryFrameWithoutGaps) {
    // The file device takes audio as fast as it comes: the decoders are woken as the mixer drains
    // their rings, and the device waits for them, so the track comes out whole and unbroken,
    // converted or not. Play is given at once after the open, with nothing decoded yet.
    AlsaSetup& alsa = Alsa();
    const int index = alsa.Find("zvtest");
    if (index < 0) GTEST_SKIP() << "ALSA cannot be used here: PortAudio lists no device of ~/.asoundrc";
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 4000;
    recipe.toneHz = 441.0;
    const std::string file = zvtest::MakeMp3(recipe);
    for (int pitch : {1000, 1080}) {
        SCOPED_TRACE(pitch);
        uint64_t underruns = 1;
        {
            TQVCXAudio audio;
            std::vector<int> states;
            audio.OnNotifyPlayerState = [&](TQVCXAudio*, int s) { states.push_back(s); };
            audio.SetSoundCard(uint32_t(index));
            auto* engine = dynamic_cast<EnginePlayer*>(audio.Engine());
            ASSERT_FALSE(engine->Device()->IsNull());
            audio.SetPlayerEnvironmentInteger(kEnvPitch, pitch);
            ASSERT_EQ(audio.InputOpen(file), 0);
            audio.Play();
            ASSERT_TRUE(WaitFor([&] { return !states.empty() && states.back() == 3; }, 30000));
            underruns = engine->Channel().UnderrunFrames();
        }
        EXPECT_EQ(underruns, 0u);
        const std::vector<int16_t> s = ReadRaw(alsa.raw);
        const size_t frames = s.size() / 2;
        size_t first = frames, last = 0, longestGap = 0, gap = 0;
        for (size_t i = 0; i < frames; ++i) {
            if (s[2 * i] == 0 && s[2 * i + 1] == 0) continue;
            first = std::min(first, i);
            last = i;
        }
        ASSERT_LT(first, last);
        for (size_t i = first; i <= last; ++i) {
            gap = s[2 * i] == 0 && s[2 * i + 1] == 0 ? gap + 1 : 0;
            longestGap = std::max(longestGap, gap);
        }
        EXPECT_LE(longestGap, 2u);  // a sine's samples at a zero crossing, never a gap
        EXPECT_NEAR(double(last - first + 1) / 44100, 4.0 * 1000 / pitch, 0.03);
    }
}

TEST(PortAudioPath, ACardThatStopsGoesToTheNullDeviceWithOneWarningAndThePlayerPlaysOn) {
    AlsaSetup& alsa = Alsa();
    const int index = alsa.Find("zvgone");
    if (index < 0) GTEST_SKIP() << "ALSA cannot be used here: PortAudio lists no device of ~/.asoundrc";
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 2000;
    const std::string file = zvtest::MakeMp3(recipe);
    TQVCXAudio first, second;
    std::vector<int> states;
    first.OnNotifyPlayerState = [&](TQVCXAudio*, int s) { states.push_back(s); };
    alsa.warnings.clear();
    first.SetSoundCard(uint32_t(index));
    second.SetSoundCard(uint32_t(index));
    auto* engine = dynamic_cast<EnginePlayer*>(first.Engine());
    ASSERT_EQ(first.InputOpen(file), 0);
    first.Play();
    // Once sound flows, the card's stream stops as when a card is pulled out. (Making its writes
    // fail instead can trip an assertion inside ALSA's plugin layer.)
    auto* card = dynamic_cast<PortAudioDevice*>(engine->Device());
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(WaitFor([&] { return card->FramesPlayed() > 0; }, 5000));
    card->AbortForTest();
    ASSERT_TRUE(WaitFor([&] { return !states.empty() && states.back() == 3; }, 15000));
    EXPECT_EQ(std::count(states.begin(), states.end(), 3), 1);
    ASSERT_NE(engine->Device(), nullptr);
    EXPECT_TRUE(engine->Device()->IsNull());
    EXPECT_TRUE(dynamic_cast<EnginePlayer*>(second.Engine())->Device()->IsNull());
    ASSERT_EQ(alsa.warnings.size(), 1u);  // once, for both players
    std::printf("warning: %s\n", alsa.warnings[0].c_str());
    EXPECT_NE(alsa.warnings[0].find("\"zvgone\""), std::string::npos) << alsa.warnings[0];
    EXPECT_NE(alsa.warnings[0].find("null device"), std::string::npos) << alsa.warnings[0];
}

}  // namespace
