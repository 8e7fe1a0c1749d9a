/*
 * Builds MP3 test files by writing a sine-tone WAV and encoding it with the lame program, and
 * decodes MP3s back to samples with the mpg123 program. MakeMp3 turns each recipe into a text key
 * from all its fields and returns the path already made for an equal key. Otherwise it writes the
 * WAV, encodes it, deletes the WAV and records the MP3 in a process-wide map guarded by a mutex.
 * All files live in one temporary folder made on first use.
 */
#include "support/mp3fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <numbers>

#include "support/testenv.h"

namespace zvtest {
namespace {

// Held across the whole of MakeMp3, encoding included, so an equal recipe is never encoded twice.
std::mutex cacheMutex;
std::map<std::string, std::string> cache;  // recipe key -> path

// Joins every field, each followed by a 0x1f separator, so title "ab" with artist "c" keys
// differently from title "a" with artist "bc".
std::string Key(const Mp3Recipe& s) {
    std::string k;
    for (const auto& v :
         {std::to_string(s.lengthMs), std::to_string(s.sampleRate), std::to_string(s.channels),
          std::to_string(s.bitrate), std::to_string(s.vbrQuality), std::to_string(s.xingHeader),
          std::to_string(s.toneHz), std::to_string(s.sweepToHz), s.title, s.artist, s.album, s.year,
          s.comment, s.genre, std::to_string(static_cast<int>(s.tags))}) {
        k += v;
        k += '\x1f';
    }
    return k;
}

// Little-endian: 0x1234 is appended as 0x34, then 0x12.
void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

QString CacheDir() {
    static const QString dir = MakeTempDir(QStringLiteral("mp3fixtures"));
    return dir;
}

}  // namespace

// 44100 gives 1152; 22050 gives 576.
int SamplesPerFrame(int sampleRate) {
    return sampleRate >= 32000 ? 1152 : 576;
}

bool WriteSineWav(const std::string& path, int lengthMs, int sampleRate, int channels, double toneHz,
                  double sweepToHz) {
    // Multiplied in 64 bits before dividing: 1000 ms at 44100 Hz is 44100 frames, which is 176400
    // data bytes in stereo.
    const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(lengthMs) * sampleRate / 1000);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts the 36 header bytes after this field plus the data.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    double phase = 0;
    for (uint32_t i = 0; i < frames; ++i) {
        // The frequency moves exponentially with i/frames: going from 440 to 880 Hz, the middle
        // frame plays about 622 Hz.
        const double hz = sweepToHz > 0 ? toneHz * std::pow(sweepToHz / toneHz, double(i) / frames) : toneHz;
        // The sweep reads the accumulated phase so the wave stays continuous as the frequency
        // changes.
        const double v = sweepToHz > 0 ? 0.5 * std::sin(phase)
                                       : 0.5 * std::sin(2.0 * std::numbers::pi * toneHz * i / sampleRate);
        // fmod keeps the phase within one turn.
        phase = std::fmod(phase + 2.0 * std::numbers::pi * hz / sampleRate, 2.0 * std::numbers::pi);
        const auto sample = static_cast<int16_t>(std::lround(v * 32767.0));
        for (int c = 0; c < channels; ++c) Put16(out, static_cast<uint16_t>(sample));
    }
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // True only when every byte was written.
    return f.write(out.data(), static_cast<qint64>(out.size())) == static_cast<qint64>(out.size());
}

std::string MakeMp3(const Mp3Recipe& recipe) {
    std::lock_guard lock(cacheMutex);
    const std::string key = Key(recipe);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    // Named tone1, tone2, ... by the number of recipes cached so far.
    const QString base = CacheDir() + QStringLiteral("/tone%1").arg(cache.size() + 1);
    const std::string wav = (base + ".wav").toStdString();
    const std::string mp3 = (base + ".mp3").toStdString();
    if (!WriteSineWav(wav, recipe.lengthMs, recipe.sampleRate, recipe.channels, recipe.toneHz,
                      recipe.sweepToHz)) {
        ADD_FAILURE() << "cannot write " << wav;
        return {};
    }
    // lame takes the rate in kHz, so 44100 is passed as 44.1.
    QStringList args{QStringLiteral("--quiet"), QStringLiteral("--resample"),
                     QString::number(recipe.sampleRate / 1000.0)};
    if (recipe.vbrQuality >= 0)
        args << QStringLiteral("-V") << QString::number(recipe.vbrQuality);
    else
        args << QStringLiteral("--cbr") << QStringLiteral("-b") << QString::number(recipe.bitrate);
    if (!recipe.xingHeader) args << QStringLiteral("-t");
    // Only non-empty texts become options, and the tag-mode option is added only when at least one
    // did.
    const std::pair<const char*, const std::string*> texts[] = {
        {"--tt", &recipe.title}, {"--ta", &recipe.artist},  {"--tl", &recipe.album},
        {"--ty", &recipe.year},  {"--tc", &recipe.comment}, {"--tg", &recipe.genre}};
    bool anyTag = false;
    for (const auto& [option, text] : texts) {
        if (text->empty()) continue;
        anyTag = true;
        args << QString::fromLatin1(option) << QString::fromStdString(*text);
    }
    if (anyTag) {
        switch (recipe.tags) {
            case Mp3Tags::Default:
                break;
            case Mp3Tags::Both:
                args << QStringLiteral("--add-id3v2");
                break;
            case Mp3Tags::Id3v1Only:
                args << QStringLiteral("--id3v1-only");
                break;
            case Mp3Tags::Id3v2Only:
                args << QStringLiteral("--id3v2-only");
                break;
        }
    }
    args << QString::fromStdString(wav) << QString::fromStdString(mp3);
    QProcess lame;
    lame.start(QStringLiteral("lame"), args);
    // A timeout, a crash or a nonzero exit fails the test and returns "" without caching the
    // recipe.
    if (!lame.waitForFinished(60000) || lame.exitStatus() != QProcess::NormalExit || lame.exitCode() != 0) {
        ADD_FAILURE() << "lame failed: " << args.join(' ').toStdString() << "\n"
                      << lame.readAllStandardError().toStdString();
        return {};
    }
    QFile::remove(QString::fromStdString(wav));
    cache.emplace(key, mp3);
    return mp3;
}

std::string CopyFixture(const std::string& source, const std::string& dir, const std::string& name) {
    const QString target = QString::fromStdString(dir) + '/' + QString::fromStdString(name);
    // QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::copy(QString::fromStdString(source), target)) {
        ADD_FAILURE() << "cannot copy " << source << " to " << target.toStdString();
        return {};
    }
    // Owner read and write, so the test can change the copy whatever the source allowed.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target.toStdString();
}

std::vector<int16_t> DecodeMp3(const std::string& path) {
    QProcess mpg123;
    mpg123.start(QStringLiteral("mpg123"),
                 {QStringLiteral("-q"), QStringLiteral("-s"), QString::fromStdString(path)});
    if (!mpg123.waitForFinished(60000) || mpg123.exitStatus() != QProcess::NormalExit) return {};
    const QByteArray pcm = mpg123.readAllStandardOutput();
    // Two bytes per sample, in the machine's byte order; an odd trailing byte is dropped.
    std::vector<int16_t> samples(static_cast<size_t>(pcm.size()) / 2);
    std::memcpy(samples.data(), pcm.constData(), samples.size() * 2);
    return samples;
}

}  // namespace zvtest
