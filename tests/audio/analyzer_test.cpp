// The file analyser on MP3 files made with lame, on files that are not MPEG audio, and on a few
// thousand random and damaged files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QDir>
#include <QImage>

#include <cstdlib>
#include <random>

#include "audio/qvxanalyzer.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"

namespace {

using zvtest::Mp3Recipe;

Mp3Recipe Recipe(int lengthMs, int rate, int channels, int bitrate, int vbrQuality, bool xing) {
    Mp3Recipe s;
    s.lengthMs = lengthMs;
    s.sampleRate = rate;
    s.channels = channels;
    s.bitrate = bitrate;
    s.vbrQuality = vbrQuality;
    s.xingHeader = xing;
    return s;
}

std::string TempDir() {
    static const std::string dir = zvtest::MakeTempDir(QStringLiteral("analyzer")).toStdString();
    return dir;
}

std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = TempDir() + "/" + name;
    zvtest::WriteFile(QString::fromStdString(path), bytes);
    return path;
}

std::string Read(const std::string& path) {
    return zvtest::ReadFile(QString::fromStdString(path));
}

// Length of one frame in milliseconds (rounded up).
int FrameMs(int rate) {
    return (zvtest::SamplesPerFrame(rate) * 1000 + rate - 1) / rate;
}

struct FixtureCase {
    const char* name;
    Mp3Recipe recipe;
    int level;    // 1, 2, 3 (MPEG-2.5)
    int bitrate;  // kbit/s for CBR; 0 for VBR
    bool vbr;
};

std::vector<FixtureCase> FixtureCases() {
    Mp3Recipe tagged = Recipe(5000, 44100, 2, 160, -1, true);
    tagged.title = "A title that does not fit into thirty bytes of ID3v1";
    tagged.artist = "Artist";
    tagged.tags = zvtest::Mp3Tags::Id3v2Only;
    return {
        {"cbr_44k_xing", Recipe(5000, 44100, 2, 128, -1, true), 1, 128, false},
        {"cbr_44k_noxing", Recipe(5000, 44100, 2, 128, -1, false), 1, 128, false},
        {"vbr_44k_xing", Recipe(5000, 44100, 2, 0, 2, true), 1, 0, true},
        {"vbr_44k_noxing", Recipe(5000, 44100, 2, 0, 4, false), 1, 0, true},
        {"cbr_mono", Recipe(5000, 44100, 1, 64, -1, true), 1, 64, false},
        {"cbr_mono_noxing", Recipe(5000, 44100, 1, 64, -1, false), 1, 64, false},
        {"cbr_48k", Recipe(5000, 48000, 2, 192, -1, true), 1, 192, false},
        {"cbr_48k_noxing_long", Recipe(30000, 48000, 2, 320, -1, false), 1, 320, false},
        {"cbr_22k_mpeg2", Recipe(5000, 22050, 2, 64, -1, true), 2, 64, false},
        {"cbr_8k_mpeg25", Recipe(5000, 8000, 1, 32, -1, false), 3, 32, false},
        {"vbr_48k_mono_xing", Recipe(5000, 48000, 1, 0, 5, true), 1, 0, true},
        {"id3v2_in_front", tagged, 1, 160, false},
    };
}

class AnalyzerFixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(AnalyzerFixtures, FullScanAndQuickLook) {
    const FixtureCase& c = GetParam();
    const std::string path = zvtest::MakeMp3(c.recipe);
    ASSERT_FALSE(path.empty());
    const int frameMs = FrameMs(c.recipe.sampleRate);

    TQVXAnalyzer full;
    full.SetMaxFrames(0);
    ASSERT_EQ(full.SetFileName(path), 0);
    if (c.recipe.xingHeader) {
        // The LAME tag gives the encoder's delay and padding: the length is the encoded one.
        EXPECT_NEAR(full.Duration(), c.recipe.lengthMs, frameMs);
    } else {
        // Without it nothing tells the encoder's start delay (lame: 576 samples, plus 529 of the
        // decoder) and its end padding (less than a frame) apart from the tone: the length is what
        // a player decodes, that much longer.
        EXPECT_GE(full.Duration(), c.recipe.lengthMs - 1);
        const int spf = zvtest::SamplesPerFrame(c.recipe.sampleRate);
        EXPECT_LE(full.Duration(), c.recipe.lengthMs + (1105 + spf) * 1000 / c.recipe.sampleRate + frameMs);
    }
    EXPECT_TRUE(full.Flags() & kAnalyzerFullScan);
    EXPECT_EQ(full.Frequency(), c.recipe.sampleRate);
    EXPECT_EQ(full.Channels(), c.recipe.channels);
    EXPECT_EQ(full.Mode(), c.recipe.channels == 1 ? 3 : 1);  // lame makes joint stereo
    EXPECT_EQ(full.Level(), c.level);
    EXPECT_EQ(full.Layer(), 3);
    EXPECT_EQ(bool(full.Flags() & kAnalyzerVbr), c.vbr);
    EXPECT_EQ(bool(full.Flags() & kAnalyzerHasId3v2), c.recipe.tags == zvtest::Mp3Tags::Id3v2Only);
    // The frames times the samples per frame cover the length.
    const int64_t frameSamples = int64_t{full.Frames()} * zvtest::SamplesPerFrame(c.recipe.sampleRate);
    EXPECT_NEAR(frameSamples * 1000 / c.recipe.sampleRate, full.Duration(), 3 * frameMs);
    if (c.bitrate) {
        EXPECT_EQ(full.Bitrate(), c.bitrate);
    } else {
        // The mean rate matches the bytes of the file.
        const int64_t bytes = static_cast<int64_t>(Read(path).size());
        EXPECT_NEAR(full.Bitrate(), bytes * 8 / full.Duration(), 3);
    }

    TQVXAnalyzer quick;
    quick.SetMaxFrames(1);
    ASSERT_EQ(quick.SetFileName(path), 0);
    EXPECT_EQ(quick.Frequency(), full.Frequency());
    EXPECT_EQ(quick.Channels(), full.Channels());
    EXPECT_EQ(quick.Level(), full.Level());
    EXPECT_EQ(bool(quick.Flags() & kAnalyzerVbr), c.vbr);
    if (c.recipe.xingHeader) {
        EXPECT_TRUE(quick.Flags() & kAnalyzerXingHeader);
        EXPECT_NEAR(quick.Duration(), full.Duration(), frameMs);
        EXPECT_EQ(quick.Frames(), full.Frames());
    }
    if (!c.vbr) {
        EXPECT_NEAR(quick.Duration(), full.Duration(), full.Duration() * 0.02);
        EXPECT_EQ(quick.Bitrate(), c.bitrate);
    } else if (!c.recipe.xingHeader) {
        // A variable rate without a header: the first frame says little, so the file is scanned.
        EXPECT_TRUE(quick.Flags() & kAnalyzerFullScan);
        EXPECT_EQ(quick.Duration(), full.Duration());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AnalyzerFixtures, ::testing::ValuesIn(FixtureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// 8 kHz mono at 32 kbit/s still carries a LAME tag, and a millisecond is 8 samples: the encoded
// length comes back to the millisecond.
TEST(Analyzer, ShorterThan100MsIsRefusedWithItsValuesTaken) {
    for (int maxFrames : {0, 1}) {
        SCOPED_TRACE(maxFrames);
        TQVXAnalyzer a;
        a.SetMaxFrames(maxFrames);
        ASSERT_EQ(a.SetFileName(zvtest::MakeMp3(Recipe(100, 8000, 1, 32, -1, true))), 0);
        EXPECT_EQ(a.Duration(), 100);
        ASSERT_EQ(a.SetFileName(zvtest::MakeMp3(Recipe(99, 8000, 1, 32, -1, true))), -1);
        EXPECT_EQ(a.Duration(), 99);
        EXPECT_EQ(a.Frequency(), 8000);
        EXPECT_EQ(a.Level(), 3);
    }
}

TEST(Analyzer, Id3v1TextsAreRead) {
    Mp3Recipe s = Recipe(2000, 44100, 2, 128, -1, true);
    s.title = "Title";
    s.artist = "Artist";
    s.album = "Album";
    s.year = "1999";
    s.comment = "Comment";
    s.genre = "Rock";
    s.tags = zvtest::Mp3Tags::Id3v1Only;
    TQVXAnalyzer a;
    ASSERT_EQ(a.SetFileName(zvtest::MakeMp3(s)), 0);
    EXPECT_EQ(a.Title(), "Title");
    EXPECT_EQ(a.Artist(), "Artist");
    EXPECT_EQ(a.Album(), "Album");
    EXPECT_EQ(a.Year(), "1999");
    EXPECT_EQ(a.Comment(), "Comment");
    EXPECT_EQ(a.Genre(), 17);
    EXPECT_TRUE(a.Flags() & kAnalyzerHasId3v1);
    EXPECT_FALSE(a.Flags() & kAnalyzerHasId3v2);
    const int withTag = a.Duration();

    // A tag of our own making: Windows-1252 letters, space padding, full-width fields without a
    // NUL, an ID3v1.1 track number; the tag's 128 bytes are not audio.
    std::string tag = "TAG";
    const std::string title = "Caf\xe9 \x80 ";
    tag += title + std::string(30 - title.size(), ' ');                // title, space padded
    tag += std::string(30, 'A');                                       // artist, no NUL
    tag += std::string(" \t\xc4lbum\r\n") + std::string(21, '\0');     // album with white space
    tag += "2024";                                                     // year
    tag += std::string("Note") + std::string(24, '\0') + '\0' + '\7';  // comment + track 7
    tag += '\xff';                                                     // genre: none
    ASSERT_EQ(tag.size(), 128u);
    std::string audio = Read(zvtest::MakeMp3(Recipe(2000, 44100, 2, 128, -1, true)));
    const std::string path = Write("own tag \xc3\xa9 \xe6\x97\xa5.mp3", audio + tag);  // a UTF-8 name
    ASSERT_EQ(a.SetFileName(path), 0);
    EXPECT_EQ(a.Title(), "Caf\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(a.Artist(), std::string(30, 'A'));
    EXPECT_EQ(a.Album(), "\xc3\x84lbum");
    EXPECT_EQ(a.Year(), "2024");
    EXPECT_EQ(a.Comment(), "Note");
    EXPECT_EQ(a.Genre(), 255);
    EXPECT_NEAR(a.Duration(), withTag, 1);

    // No tag: empty texts and genre 255.
    ASSERT_EQ(a.SetFileName(zvtest::MakeMp3(Recipe(2000, 44100, 2, 128, -1, true))), 0);
    EXPECT_EQ(a.Title(), "");
    EXPECT_EQ(a.Genre(), 255);
    EXPECT_FALSE(a.Flags() & kAnalyzerHasId3v1);
}

std::string NoisyJpeg() {
    QImage image(160, 120, QImage::Format_RGB32);
    std::mt19937 rng(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, rng() & 0xffffff);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 95)) return {};
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Each refusal leaves the previous file's values in place.
TEST(Analyzer, RefusesWhatIsNotMpegAudioAndKeepsPreviousValues) {
    const std::string good = zvtest::MakeMp3(Recipe(3000, 48000, 1, 96, -1, true));
    const std::string mp3 = Read(zvtest::MakeMp3(Recipe(3000, 44100, 2, 128, -1, false)));
    std::mt19937 rng(42);
    std::string random(100000, '\0');
    for (char& ch : random) ch = static_cast<char>(rng());
    std::string id3v2 = std::string("ID3\x03\x00\x00\x00\x00\x02\x00", 10) + std::string(256, '\0');
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "Line " + std::to_string(i) + " of a plain text file\n";
    const std::string jpeg = NoisyJpeg();
    ASSERT_FALSE(jpeg.empty()) << "Qt cannot write JPEG";

    struct Refusal {
        const char* name;
        std::string bytes;  // written to a file; empty name of a path below instead
        int error;
    };
    const std::vector<Refusal> refusals = {
        {"empty", "", kAnalyzerNotMpeg},
        {"text", text, kAnalyzerNotMpeg},
        {"jpeg", jpeg, kAnalyzerNotMpeg},
        {"random", random, kAnalyzerNotMpeg},
        {"id3v2_only", id3v2, kAnalyzerNotMpeg},
        {"id3v2_and_half_a_frame", id3v2 + mp3.substr(0, 200), kAnalyzerNotMpeg},
        {"cut_inside_first_frame", mp3.substr(0, 300), kAnalyzerNotMpeg},
        {"one_header", mp3.substr(0, 4), kAnalyzerNotMpeg},
        // Audio that starts only after 100 KB of noise is not near the start.
        {"audio_after_noise", random + mp3, kAnalyzerNotMpeg},
        // An ID3v2 size that runs past the end of the file.
        {"id3v2_too_long", std::string("ID3\x03\x00\x00\x7f\x7f\x7f\x7f", 10) + mp3, kAnalyzerNotMpeg},
    };
    for (int maxFrames : {1, 0}) {
        SCOPED_TRACE(maxFrames);
        TQVXAnalyzer a;
        a.SetMaxFrames(maxFrames);
        ASSERT_EQ(a.SetFileName(good), 0);
        const int duration = a.Duration(), frames = a.Frames(), flags = a.Flags(), bitrate = a.Bitrate();
        auto expectKept = [&] {
            EXPECT_EQ(a.Duration(), duration);
            EXPECT_EQ(a.Frames(), frames);
            EXPECT_EQ(a.Flags(), flags);
            EXPECT_EQ(a.Bitrate(), bitrate);
            EXPECT_EQ(a.Frequency(), 48000);
            EXPECT_EQ(a.Channels(), 1);
        };
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(r.name);
            EXPECT_EQ(a.SetFileName(Write(std::string(r.name) + ".mp3", r.bytes)), r.error);
            expectKept();
        }
        EXPECT_EQ(a.SetFileName(TempDir() + "/no such file.mp3"), kAnalyzerNoFile);
        EXPECT_EQ(a.SetFileName(TempDir()), kAnalyzerNoFile);    // a folder
        EXPECT_EQ(a.SetFileName("/dev/zero"), kAnalyzerNoFile);  // never read to its end
        const std::string fifo = TempDir() + "/pipe" + std::to_string(maxFrames) + ".mp3";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        EXPECT_EQ(a.SetFileName(fifo), kAnalyzerNoFile);  // no writer: must not wait for one
        EXPECT_EQ(a.SetFileName(""), kAnalyzerNoFile);
        expectKept();
    }
}

TEST(Analyzer, DamagedAndTruncatedFiles) {
    const Mp3Recipe recipe = Recipe(10000, 44100, 2, 128, -1, false);
    const std::string mp3 = Read(zvtest::MakeMp3(recipe));
    TQVXAnalyzer a;
    for (int maxFrames : {1, 0}) {
        SCOPED_TRACE(maxFrames);
        a.SetMaxFrames(maxFrames);
        // Cut in the middle of a frame: the half that is there.
        ASSERT_EQ(a.SetFileName(Write("half.mp3", mp3.substr(0, mp3.size() / 2 + 100))), 0);
        EXPECT_NEAR(a.Duration(), recipe.lengthMs / 2, 3 * FrameMs(44100));
        // A little noise before the first frame is skipped.
        ASSERT_EQ(a.SetFileName(Write("noise_first.mp3", std::string(1000, '\x55') + mp3)), 0);
        EXPECT_NEAR(a.Duration(), recipe.lengthMs, 2 * FrameMs(44100) + 30);
        // Three whole frames are enough: a short file.
        ASSERT_EQ(a.SetFileName(Write("three_frames.mp3", mp3.substr(0, 3 * 417 + 10))), -1);
        EXPECT_LT(a.Duration(), 100);
    }
    // A cut file whose header still speaks of the whole: the header is not believed.
    const std::string withHeader = Read(zvtest::MakeMp3(Recipe(10000, 44100, 2, 0, 2, true)));
    for (int maxFrames : {1, 0}) {
        SCOPED_TRACE(maxFrames);
        a.SetMaxFrames(maxFrames);
        ASSERT_EQ(a.SetFileName(Write("half_vbr.mp3", withHeader.substr(0, withHeader.size() / 2))), 0);
        EXPECT_NEAR(a.Duration(), recipe.lengthMs / 2, recipe.lengthMs / 10);
        EXPECT_FALSE(a.Flags() & kAnalyzerXingHeader);
    }
    // A damaged stretch in the middle is not a reason to refuse the file.
    std::string damaged = mp3;
    for (size_t i = damaged.size() / 3; i < damaged.size() / 3 + 5000; ++i) damaged[i] = '\0';
    a.SetMaxFrames(0);
    ASSERT_EQ(a.SetFileName(Write("damaged.mp3", damaged)), 0);
    EXPECT_GT(a.Duration(), recipe.lengthMs * 8 / 10);
}

// A large ID3v2 tag (cover art) and a second tag behind the first do not push the audio out of
// reach: the search starts after them.
TEST(Analyzer, LargeId3v2TagsInFront) {
    const Mp3Recipe recipe = Recipe(5000, 44100, 2, 128, -1, true);
    const std::string mp3 = Read(zvtest::MakeMp3(recipe));
    auto tag = [](uint32_t size, char version, char flags) {
        std::string t = std::string("ID3", 3) + version + '\0' + flags;
        for (int shift : {21, 14, 7, 0}) t += static_cast<char>((size >> shift) & 0x7f);
        return t + std::string(size, '\0') +
               ((flags & 0x10) ? std::string("3DI", 3) + std::string(7, '\0') : "");
    };
    const std::string big = tag(300000, 3, 0);
    const std::string withFooter = tag(1000, 4, 0x10);
    for (int maxFrames : {1, 0}) {
        SCOPED_TRACE(maxFrames);
        TQVXAnalyzer a;
        a.SetMaxFrames(maxFrames);
        ASSERT_EQ(a.SetFileName(Write("big_tag.mp3", big + mp3)), 0);
        EXPECT_NEAR(a.Duration(), recipe.lengthMs, FrameMs(44100));
        EXPECT_TRUE(a.Flags() & kAnalyzerHasId3v2);
        ASSERT_EQ(a.SetFileName(Write("two_tags.mp3", withFooter + big + mp3)), 0);
        EXPECT_NEAR(a.Duration(), recipe.lengthMs, FrameMs(44100));
    }
}

// An APE tag with a picture between the audio and the ID3v1 tag is not counted as audio.
TEST(Analyzer, ApeTagIsNotAudio) {
    const Mp3Recipe recipe = Recipe(5000, 44100, 2, 128, -1, false);
    const std::string mp3 = Read(zvtest::MakeMp3(recipe));
    auto le32 = [](uint32_t v) {
        std::string out;
        for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
        return out;
    };
    const std::string items(100000, '\x42');  // stands for the items, a cover picture among them
    const uint32_t size = static_cast<uint32_t>(items.size()) + 32;
    const std::string head =
        "APETAGEX" + le32(2000) + le32(size) + le32(1) + le32(0xa0000000) + std::string(8, '\0');
    const std::string foot =
        "APETAGEX" + le32(2000) + le32(size) + le32(1) + le32(0x80000000) + std::string(8, '\0');
    const std::string id3v1 = "TAG" + std::string(124, '\0') + '\xff';
    for (int maxFrames : {1, 0}) {
        SCOPED_TRACE(maxFrames);
        TQVXAnalyzer plain, tagged;
        plain.SetMaxFrames(maxFrames);
        tagged.SetMaxFrames(maxFrames);
        ASSERT_EQ(plain.SetFileName(zvtest::MakeMp3(recipe)), 0);
        for (const std::string& tail : {head + items + foot, head + items + foot + id3v1}) {
            ASSERT_EQ(tagged.SetFileName(Write("ape.mp3", mp3 + tail)), 0);
            EXPECT_EQ(tagged.Duration(), plain.Duration());
            EXPECT_EQ(tagged.Bitrate(), 128);
        }
    }
}

// A VBRI header (as Fraunhofer encoders write it) in a frame of its own before the audio.
TEST(Analyzer, VbriHeaderGivesTheLength) {
    const Mp3Recipe recipe = Recipe(5000, 44100, 2, 128, -1, false);
    const std::string audio = Read(zvtest::MakeMp3(recipe));
    ASSERT_EQ(static_cast<unsigned char>(audio[0]), 0xff);
    // Count the frames lame wrote: 417 or 418 bytes at 128 kbit/s and 44.1 kHz.
    uint32_t frames = 0;
    for (size_t at = 0; at + 4 <= audio.size(); ++frames)
        at += 417 + ((static_cast<unsigned char>(audio[at + 2]) >> 1) & 1);
    std::string header(417, '\0');
    header.replace(0, 4, "\xff\xfb\x90\x64", 4);  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz, joint stereo
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) header[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    header.replace(36, 4, "VBRI");
    header[37 + 3] = 1;  // version 1
    put32(36 + 10, static_cast<uint32_t>(header.size() + audio.size()));
    put32(36 + 14, frames);
    const std::string path = Write("vbri.mp3", header + audio);
    const int length = static_cast<int>(int64_t{frames} * 1152 * 1000 / 44100);

    TQVXAnalyzer a;
    a.SetMaxFrames(1);
    ASSERT_EQ(a.SetFileName(path), 0);
    EXPECT_TRUE(a.Flags() & kAnalyzerXingHeader);
    EXPECT_TRUE(a.Flags() & kAnalyzerVbr);
    EXPECT_EQ(a.Frames(), static_cast<int>(frames));
    EXPECT_NEAR(a.Duration(), length, 1);
    a.SetMaxFrames(0);
    ASSERT_EQ(a.SetFileName(path), 0);
    EXPECT_NEAR(a.Duration(), length, FrameMs(44100));
}

// Random files, cut files and files with random bytes overwritten: the analyser answers every one
// (a hang would stop the test at its time limit), and what it accepts has sane values.
TEST(Analyzer, FuzzRandomTruncatedAndMutatedFiles) {
    std::vector<std::string> sources = {
        Read(zvtest::MakeMp3(Recipe(1000, 44100, 2, 128, -1, true))),
        Read(zvtest::MakeMp3(Recipe(1000, 22050, 1, 0, 3, true))),
        Read(zvtest::MakeMp3(Recipe(1000, 8000, 1, 32, -1, false))),
    };
    std::mt19937 rng(20260101);
    TQVXAnalyzer a;
    int accepted = 0, randomAccepted = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string bytes;
        const int kind = i % 4;
        const std::string& source = sources[rng() % sources.size()];
        if (kind == 0) {  // pure noise, sometimes behind an ID3v2 header
            bytes.resize(rng() % 6000);
            for (char& ch : bytes) ch = static_cast<char>(rng());
            if (rng() % 2 && bytes.size() >= 10) bytes.replace(0, 3, "ID3");
        } else if (kind == 1) {  // cut anywhere
            bytes = source.substr(0, rng() % (source.size() + 1));
        } else if (kind == 2) {  // bytes overwritten
            bytes = source;
            for (int n = rng() % 40; n >= 0; --n) bytes[rng() % bytes.size()] = static_cast<char>(rng());
        } else {  // headers shuffled: a slice from somewhere in the middle
            const size_t from = rng() % source.size();
            bytes = source.substr(from, rng() % (source.size() - from + 1));
        }
        // A new file each time: rewriting one file in place makes ext4 flush it on every close.
        const std::string path = TempDir() + "/fuzz" + std::to_string(i) + ".mp3";
        zvtest::WriteFile(QString::fromStdString(path), bytes);
        a.SetMaxFrames(static_cast<int>(rng() % 2));
        const int rc = a.SetFileName(path);
        ::unlink(path.c_str());
        ASSERT_TRUE(rc == 0 || rc == -1 || rc == kAnalyzerNotMpeg) << "case " << i << " gave " << rc;
        if (rc == 0 || rc == -1) {
            ++accepted;
            if (kind == 0) ++randomAccepted;
            ASSERT_GE(a.Duration(), 0);
            ASSERT_GE(a.Channels(), 1);
            ASSERT_LE(a.Channels(), 2);
            ASSERT_GT(a.Frequency(), 0);
            // Never longer than the file could hold at the lowest bit rate (8 kbit/s).
            ASSERT_LE(int64_t{a.Duration()}, static_cast<int64_t>(bytes.size()) + 1000) << "case " << i;
        }
    }
    EXPECT_EQ(randomAccepted, 0);
    EXPECT_GT(accepted, 500);  // the cut and mutated files mostly still are MPEG audio
}

}  // namespace
