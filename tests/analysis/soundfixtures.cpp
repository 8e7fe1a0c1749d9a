/*
 * Builds test sound in memory and turns it into files and reference figures. PinkNoise and Silence
 * make interleaved float buffers at kFixtureRate; Append, FadeOutLinear and Scale reshape them in
 * place. ReferenceLoudness K-weights the 16-bit samples that WriteWav would write, and
 * ScaleToLoudness calls it repeatedly to reach a target. WriteMp3 writes a temporary WAV beside
 * the output and runs lame on it, and ReferenceLoudnessOfMp3 measures what DecodeMp3 returns.
 */
#include "analysis/soundfixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "support/mp3fixtures.h"

namespace zvtest {

namespace {

// The upper clamp of 32767/32768 keeps the rounded product inside int16: 1.0 becomes 32767 and
// -1.0 becomes -32768.
int16_t ToPcm(float v) {
    return int16_t(std::lround(std::clamp(double(v), -1.0, 32767.0 / 32768.0) * 32768.0));
}

// Low byte first, the little-endian order that WAV fields use.
void Put16(std::string& out, uint16_t v) {
    out += char(v & 0xff);
    out += char(v >> 8);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}

// One biquad section, direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Each call consumes one sample and shifts the two-sample input and output history; a1 and a2
    // are subtracted, so they carry the recurrence's own signs.
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

}  // namespace

Sound PinkNoise(double seconds, int channels, unsigned seed) {
    Sound s;
    s.channels = channels;
    const int frames = int(seconds * kFixtureRate);
    s.samples.resize(size_t(frames) * size_t(channels));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    // Channels are filled one after another from one generator, so channel 1 draws the numbers
    // that follow all of channel 0's. Each channel is different noise, but the result repeats for
    // the same seed.
    for (int c = 0; c < channels; ++c) {
        // Three one-pole filters summed: a close enough -3 dB per octave slope.
        double p0 = 0, p1 = 0, p2 = 0;
        for (int i = 0; i < frames; ++i) {
            const double w = white(random);
            p0 = 0.99765 * p0 + w * 0.0990460;
            p1 = 0.96300 * p1 + w * 0.2965164;
            p2 = 0.57000 * p2 + w * 1.0526913;
            s.samples[size_t(i) * size_t(channels) + size_t(c)] = float((p0 + p1 + p2 + w * 0.1848) * 0.05);
        }
    }
    return s;
}

Sound Silence(double seconds, int channels) {
    Sound s;
    s.channels = channels;
    s.samples.assign(size_t(seconds * kFixtureRate) * size_t(channels), 0.0f);
    return s;
}

void Append(Sound& a, const Sound& b) {
    a.samples.insert(a.samples.end(), b.samples.begin(), b.samples.end());
}

void FadeOutLinear(Sound& s, double seconds) {
    const int frames = s.Frames();
    // When `seconds` is zero, fade is zero and the loop never divides. Otherwise the gain runs
    // from 1 on the first faded frame down to 1/fade on the last.
    const int fade = std::min(frames, int(seconds * kFixtureRate));
    for (int i = 0; i < fade; ++i) {
        const float g = float(fade - i) / float(fade);
        for (int c = 0; c < s.channels; ++c)
            s.samples[size_t(frames - fade + i) * size_t(s.channels) + size_t(c)] *= g;
    }
}

void Scale(Sound& s, double factor) {
    for (float& v : s.samples) v = float(v * factor);
}

double ReferenceLoudness(const Sound& s) {
    double sum = 0;
    for (int c = 0; c < s.channels; ++c) {
        // The two K-weighting stages for 48 kHz: a high shelf, then a high pass.
        Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                     0.73248077421585};
        Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
        double channelSum = 0;
        for (int i = 0; i < s.Frames(); ++i) {
            // Going through ToPcm makes the figure include WriteWav's clipping and rounding.
            const double x = ToPcm(s.samples[size_t(i) * size_t(s.channels) + size_t(c)]) / 32768.0;
            const double y = highPass.Run(shelf.Run(x));
            channelSum += y * y;
        }
        // A mono file plays on both speakers: it counts twice.
        sum += channelSum / s.Frames() * (s.channels == 1 ? 2 : 1);
    }
    // The ungated mean-square sum plus the standard's -0.691 offset. The summed channels' mean
    // squares stand in for the gated blocks.
    return -0.691 + 10 * std::log10(sum);
}

double ReferenceLoudnessOfMp3(const std::string& path, int channels) {
    const std::vector<int16_t> pcm = DecodeMp3(path);
    EXPECT_FALSE(pcm.empty()) << "mpg123 could not decode " << path;
    Sound s;
    s.channels = channels;
    s.samples.reserve(pcm.size());
    for (int16_t v : pcm) s.samples.push_back(float(v / 32768.0));
    return ReferenceLoudness(s);
}

void ScaleToLoudness(Sound& s, double lufs) {
    // Clipping makes the level move less than the factor; a few rounds settle it.
    for (int round = 0; round < 6; ++round) {
        const double now = ReferenceLoudness(s);
        if (std::fabs(now - lufs) < 0.02) return;
        // The gap in dB becomes an amplitude factor. For example, -23 measured against a -20
        // target multiplies by 10^(3/20), about 1.413; clipping can leave a remainder for the next
        // round.
        Scale(s, std::pow(10.0, (lufs - now) / 20.0));
    }
}

bool WriteWav(const std::string& path, const Sound& s) {
    const uint32_t dataBytes = uint32_t(s.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // RIFF size is the file length minus the 8-byte RIFF header: 4 for "WAVE", 24 for the fmt
    // chunk, 8 for the data header, plus the data.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, uint16_t(s.channels));
    Put32(out, kFixtureRate);
    // Byte rate, then block align (bytes per frame), then bits per sample.
    Put32(out, uint32_t(kFixtureRate * s.channels * 2));
    Put16(out, uint16_t(s.channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float v : s.samples) Put16(out, uint16_t(ToPcm(v)));
    QFile f(QString::fromStdString(path));
    // Truncate keeps an older, longer file from leaving bytes past the new data.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(out.data(), qint64(out.size())) == qint64(out.size());
}

bool WriteMp3(const std::string& path, const Sound& s) {
    const std::string wav = path + ".wav";
    if (!WriteWav(wav, s)) {
        ADD_FAILURE() << "cannot write " << wav;
        return false;
    }
    QStringList args{"--quiet", "--noreplaygain", "--cbr", "-b", "192", "--resample", "48"};
    if (s.channels == 1)
        args << "-m"
             << "m";
    args << QString::fromStdString(wav) << QString::fromStdString(path);
    QProcess lame;
    lame.start(QStringLiteral("lame"), args);
    // Succeeds only when lame finishes within 120 s, exits normally and returns code 0.
    const bool ok =
        lame.waitForFinished(120000) && lame.exitStatus() == QProcess::NormalExit && lame.exitCode() == 0;
    // The temporary WAV is removed whether or not encoding succeeded.
    QFile::remove(QString::fromStdString(wav));
    if (!ok) ADD_FAILURE() << "lame failed: " << lame.readAllStandardError().toStdString();
    return ok;
}

}  // namespace zvtest
