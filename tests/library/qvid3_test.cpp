// TQVID3: ID3v1 read and written by our own code, ID3v2 through TagLib; tags of other taggers
// (lame, TagLib's own ID3v2.4), damaged tags, UTF-8 names, failing writes, and audio that stays
// the same through every save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <id3v2frame.h>
#include <id3v2tag.h>
#include <mpegfile.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <textidentificationframe.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <csignal>
#include <random>

#include "library/id3v1genres.h"
#include "library/id3v1tag.h"
#include "library/qvid3.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"

namespace {

std::string Dir() {
    static const std::string dir = zvtest::MakeTempDir(QStringLiteral("qvid3")).toStdString();
    return dir;
}

std::string Read(const std::string& path) {
    return zvtest::ReadFile(QString::fromStdString(path));
}
void Write(const std::string& path, const std::string& bytes) {
    zvtest::WriteFile(QString::fromStdString(path), bytes);
}

// A fresh copy of a 2-second tone without tags.
std::string Plain(const std::string& name) {
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 2000;
    return zvtest::CopyFixture(zvtest::MakeMp3(recipe), Dir(), name);
}

// An ID3v1 tag from its raw fields (each padded with zero bytes to its width).
std::string Id3v1(const std::string& title, const std::string& artist, const std::string& album,
                  const std::string& year, const std::string& comment, unsigned char genre) {
    auto field = [](std::string s, size_t width) {
        s.resize(width, '\0');
        return s;
    };
    std::string tag =
        "TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) + field(comment, 30);
    tag += static_cast<char>(genre);
    return tag;
}

TEST(Id3v1Genres, ListOf146WithUnknownFirst) {
    const auto& g = zv::Id3v1Genres();
    ASSERT_EQ(g.size(), 146u);
    EXPECT_EQ(g[0], "Unknown");
    EXPECT_EQ(g[1], "Blues");
    EXPECT_EQ(zv::Id3v1GenreName(17), "Rock");
    EXPECT_EQ(zv::Id3v1GenreName(67), "Psychedelic");
    EXPECT_EQ(zv::Id3v1GenreName(81), "Folk/Rock");
    EXPECT_EQ(zv::Id3v1GenreName(123), "Acapella");
    EXPECT_EQ(zv::Id3v1GenreName(144), "Trash Metal");
    EXPECT_EQ(zv::Id3v1GenreName(80), "Folk");
    EXPECT_EQ(zv::Id3v1GenreName(79), "Hard Rock");
    for (int code : {145, 200, 255})
        EXPECT_EQ(zv::Id3v1GenreName(static_cast<unsigned char>(code)), "Unknown");
    EXPECT_EQ(zv::Id3v1GenreCode("Unknown"), 255);
    EXPECT_EQ(zv::Id3v1GenreCode("Blues"), 0);
    EXPECT_EQ(zv::Id3v1GenreCode("bLUES"), 0);
    EXPECT_EQ(zv::Id3v1GenreCode("Rock & Roll"), 78);
    EXPECT_EQ(zv::Id3v1GenreCode("No such genre"), 254);
    // Every name comes back from its own code.
    for (int code = 0; code <= 144; ++code)
        EXPECT_EQ(zv::Id3v1GenreCode(zv::Id3v1GenreName(static_cast<unsigned char>(code))), code);
}

struct V1ReadCase {
    const char* name;
    std::string tail;  // appended to the audio
    int result;
    const char *title, *artist, *album, *year, *comment, *genre;
};

TEST(QVID3, Id3v1ReadTable) {
    const std::string title30(30, 'T');
    const std::vector<V1ReadCase> cases = {
        {"no_tag", "", 2, "", "", "", "", "", "Unknown"},
        {"plain", Id3v1("Title", "Artist", "Album", "1999", "Comment", 17), 0, "Title", "Artist", "Album",
         "1999", "Comment", "Rock"},
        // 30 characters without a zero byte are not joined with the next field.
        {"full_width", Id3v1(title30, std::string(30, 'A'), "B", "2000", std::string(30, 'C'), 0), 0,
         title30.c_str(), "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "B", "2000", "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
         "Blues"},
        {"white_space", Id3v1("  \t Title \r\n", "      ", "\vAlbum\f", " 99 ", "   x", 144), 0, "Title", "",
         "Album", "99", "x", "Trash Metal"},
        // Windows-1252 on disk, UTF-8 inside.
        {"windows_1252", Id3v1("Caf\xe9", "Bj\xf6rk", "\x80uro \x93quoted\x94", "", "na\xefve", 145), 0,
         "Caf\xc3\xa9", "Bj\xc3\xb6rk", "\xe2\x82\xacuro \xe2\x80\x9cquoted\xe2\x80\x9d", "", "na\xc3\xafve",
         "Unknown"},
        // ID3v1.1: a zero byte and a track number close the comment.
        {"v1_1_track",
         Id3v1("T", "A", "L", "2001", std::string("Note") + std::string(24, '\0') + '\0' + '\x05', 200), 0,
         "T", "A", "L", "2001", "Note", "Unknown"},
        {"genre_255", Id3v1("T", "", "", "", "", 255), 0, "T", "", "", "", "", "Unknown"},
        {"lower_case_tag", "tag" + Id3v1("T", "", "", "", "", 1).substr(3), 2, "", "", "", "", "", "Unknown"},
        {"tag_too_early", Id3v1("T", "", "", "", "", 1) + "x", 2, "", "", "", "", "", "Unknown"},
    };
    const std::string audio = Read(Plain("v1read_source.mp3"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Dir() + "/v1read_" + c.name + ".mp3";
        Write(path, audio + c.tail);
        TQVID3 id3;
        ASSERT_TRUE(id3.SetFilename(path));
        EXPECT_EQ(id3.ReadID3v1Tag(), c.result);
        EXPECT_EQ(id3.Title(), c.title);
        EXPECT_EQ(id3.Artist(), c.artist);
        EXPECT_EQ(id3.Album(), c.album);
        EXPECT_EQ(id3.Year(), c.year);
        EXPECT_EQ(id3.Comment(), c.comment);
        EXPECT_EQ(id3.ID3v1Genre(), c.genre);
    }

    TQVID3 id3;
    const std::string tiny = Dir() + "/tiny.mp3";
    Write(tiny, "TAG");
    ASSERT_TRUE(id3.SetFilename(tiny));
    EXPECT_EQ(id3.ReadID3v1Tag(), 3);
}

TEST(QVID3, Id3v1WrittenByLameIsRead) {
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 1000;
    recipe.title = "Lame Title";
    recipe.artist = "Lame Artist";
    recipe.album = "Lame Album";
    recipe.year = "1987";
    recipe.comment = "Lame comment";
    recipe.genre = "Trance";
    recipe.tags = zvtest::Mp3Tags::Id3v1Only;
    TQVID3 id3;
    ASSERT_TRUE(id3.SetFilename(zvtest::CopyFixture(zvtest::MakeMp3(recipe), Dir(), "lame_v1.mp3")));
    ASSERT_EQ(id3.ReadID3v1Tag(), 0);
    EXPECT_EQ(id3.Title(), "Lame Title");
    EXPECT_EQ(id3.Artist(), "Lame Artist");
    EXPECT_EQ(id3.Album(), "Lame Album");
    EXPECT_EQ(id3.Year(), "1987");
    EXPECT_EQ(id3.Comment(), "Lame comment");
    EXPECT_EQ(id3.ID3v1Genre(), "Trance");
    EXPECT_EQ(id3.ReadID3v2Tag(), TQVID3::kNoTag);  // and no ID3v2: the ID3v1 texts stay
    EXPECT_EQ(id3.Title(), "Lame Title");
}

TEST(QVID3, Id3v1WriteAppendsThenOverwritesInPlace) {
    const std::string path = Plain("v1write.mp3");
    const auto audioBefore = zvtest::DecodeMp3(path);
    const size_t size = Read(path).size();
    std::vector<std::string> messages;
    TQVID3 id3;
    id3.SetOnMessage([&](const std::string& m) { messages.push_back(m); });
    ASSERT_TRUE(id3.SetFilename(path));
    id3.SetTitle("  Leading blanks");
    id3.SetArtist("      ");
    id3.SetAlbum(std::string(30, 'x') + "cut");
    id3.SetYear("20245");
    id3.SetComment("\xe2\x82\xac and \xe6\x97\xa5");  // the euro sign fits Windows-1252, the other does not
    EXPECT_FALSE(id3.SetID3v1Genre("Polka Metal"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Polka Metal is not a valid ID3v1 genre");
    EXPECT_EQ(id3.ID3v1Genre(), "Unknown");
    ASSERT_EQ(id3.SaveID3v1Tag(), 0);
    std::string bytes = Read(path);
    ASSERT_EQ(bytes.size(), size + 128);
    std::string tag = bytes.substr(bytes.size() - 128);
    EXPECT_EQ(tag.substr(0, 3), "TAG");
    EXPECT_EQ(tag.substr(3, 30), std::string("Leading blanks") + std::string(16, '\0'));
    EXPECT_EQ(tag.substr(33, 30), std::string(30, '\0'));
    EXPECT_EQ(tag.substr(63, 30), std::string(30, 'x'));
    EXPECT_EQ(tag.substr(93, 4), "2024");
    EXPECT_EQ(tag.substr(97, 30), std::string("\x80 and ?") + std::string(23, '\0'));
    EXPECT_EQ(static_cast<unsigned char>(tag[127]), 255);

    // Other case of a listed name: taken, written as that genre's code.
    for (const auto& [name, code] : std::vector<std::pair<std::string, int>>{
             {"Blues", 0}, {"blues", 0}, {"Trash Metal", 144}, {"Unknown", 255}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(id3.SetID3v1Genre(name));
        ASSERT_EQ(id3.SaveID3v1Tag(), 0);
        bytes = Read(path);
        EXPECT_EQ(bytes.size(), size + 128);  // in place
        EXPECT_EQ(static_cast<unsigned char>(bytes.back()), code);
    }
    EXPECT_EQ(messages.size(), 1u);

    // Thirty one-byte letters fit though they are two bytes in UTF-8.
    std::string thirtyOne;
    for (int i = 0; i < 31; ++i) thirtyOne += "\xc3\xa9";
    id3.SetTitle(thirtyOne);
    ASSERT_EQ(id3.SaveID3v1Tag(), 0);
    TQVID3 reader;
    ASSERT_TRUE(reader.SetFilename(path));
    ASSERT_EQ(reader.ReadID3v1Tag(), 0);
    std::string expected;
    for (int i = 0; i < 30; ++i) expected += "\xc3\xa9";
    EXPECT_EQ(reader.Title(), expected);
    EXPECT_EQ(reader.Comment(), "\xe2\x82\xac and ?");
    EXPECT_EQ(reader.Year(), "2024");

    EXPECT_EQ(zvtest::DecodeMp3(path), audioBefore);
}

TEST(QVID3, Id3v1RenderMarksANameNotInTheList) {
    zv::Id3v1Texts t;
    t.genre = "Not a genre";
    EXPECT_EQ(static_cast<unsigned char>(zv::RenderId3v1Tag(t)[127]), 254);
}

// Frames of the table through a save and a read, with names in several scripts.
TEST(QVID3, Id3v2RoundTripAsVersion23KeepsId3v1AndAudio) {
    const std::string path = Plain("v2round.mp3");
    TQVID3 id3;
    ASSERT_TRUE(id3.SetFilename(path));
    id3.SetTitle("Title");
    id3.SetArtist("Bj\xc3\xb6rk");
    ASSERT_EQ(id3.SaveID3v1Tag(), 0);
    const std::string v1Tag = Read(path).substr(Read(path).size() - 128);
    const auto audioBefore = zvtest::DecodeMp3(path);
    ASSERT_FALSE(audioBefore.empty());

    EXPECT_EQ(id3.ReadID3v2Tag(), TQVID3::kNoTag);
    id3.SetTitle("\xd0\x9c\xd1\x83\xd0\xbc\xd0\xb8\xd0\xb9 \xd0\xa2\xd1\x80\xd0\xbe\xd0\xbb\xd0\xbb\xd1\x8c");
    id3.SetArtist("Bj\xc3\xb6rk");
    id3.SetAlbum("\xe6\x97\xa5\xe6\x9c\xac");
    id3.SetID3v2Genre("Nu-Disco");
    id3.SetYear("2003");
    id3.SetComposer("Composer");
    id3.SetOrigArtist("Original");
    id3.SetRights("(c) someone");
    id3.SetEncodedBy("Encoder");
    id3.SetGain("-3");
    id3.SetIntro("0:12");
    id3.SetOutro("3:45");
    ASSERT_EQ(id3.SaveID3v2Tag(), 0);

    const std::string bytes = Read(path);
    EXPECT_EQ(bytes.substr(0, 4), std::string("ID3\x03", 4));
    EXPECT_EQ(bytes.substr(bytes.size() - 128), v1Tag);
    EXPECT_EQ(zvtest::DecodeMp3(path), audioBefore);

    TQVID3 r;
    ASSERT_TRUE(r.SetFilename(path));
    ASSERT_EQ(r.ReadID3v1Tag(), 0);
    ASSERT_EQ(r.ReadID3v2Tag(), 0);
    EXPECT_EQ(r.Title(), id3.Title());
    EXPECT_EQ(r.Artist(), "Bj\xc3\xb6rk");
    EXPECT_EQ(r.Album(), "\xe6\x97\xa5\xe6\x9c\xac");
    EXPECT_EQ(r.ID3v2Genre(), "Nu-Disco");
    EXPECT_EQ(r.Year(), "2003");
    EXPECT_EQ(r.Composer(), "Composer");
    EXPECT_EQ(r.OrigArtist(), "Original");
    EXPECT_EQ(r.Rights(), "(c) someone");
    EXPECT_EQ(r.EncodedBy(), "Encoder");
    EXPECT_EQ(r.Gain(), "-3");
    EXPECT_EQ(r.Intro(), "0:12");
    EXPECT_EQ(r.Outro(), "3:45");
    EXPECT_EQ(r.Comment(), "");  // ID3v1 only, and that tag had none
    // The program's own frames are stored under their own identifiers, TDLY not at all.
    for (const char* id : {"TGAN", "TINT", "TOUT", "TYER"})
        EXPECT_NE(bytes.find(id), std::string::npos) << id;
    EXPECT_EQ(bytes.find("TDLY"), std::string::npos);
    EXPECT_EQ(bytes.find("TDRC"), std::string::npos);

    // An empty text removes the frame; long texts grow the tag, short ones shrink it: the audio
    // stays the same each time.
    ASSERT_EQ(r.ReadID3v2Tag(), 0);
    r.SetComposer("");
    r.SetTitle(std::string(5000, 'L'));
    ASSERT_EQ(r.SaveID3v2Tag(), 0);
    EXPECT_EQ(Read(path).find("TCOM"), std::string::npos);
    EXPECT_EQ(zvtest::DecodeMp3(path), audioBefore);
    r.SetTitle("Short");
    ASSERT_EQ(r.SaveID3v2Tag(), 0);
    EXPECT_EQ(zvtest::DecodeMp3(path), audioBefore);
    EXPECT_EQ(Read(path).substr(Read(path).size() - 128), v1Tag);
    ASSERT_EQ(r.ReadID3v2Tag(), 0);
    EXPECT_EQ(r.Title(), "Short");
    EXPECT_EQ(r.Composer(), "");
    EXPECT_EQ(r.Artist(), "Bj\xc3\xb6rk");
}

// Writes frames with TagLib directly, the way another tagger would (ID3v2.4, Latin-1 frames).
void TagWithTagLib(const std::string& path, const std::vector<std::pair<std::string, TagLib::String>>& frames,
                   TagLib::ID3v2::Version version = TagLib::ID3v2::v4) {
    TagLib::MPEG::File f(path.c_str(), false);
    ASSERT_TRUE(f.isValid());
    auto* tag = f.ID3v2Tag(true);
    for (const auto& [id, text] : frames) {
        tag->removeFrames(TagLib::ByteVector(id.data(), 4));
        auto* frame = new TagLib::ID3v2::TextIdentificationFrame(TagLib::ByteVector(id.data(), 4),
                                                                 TagLib::String::Latin1);
        frame->setText(text);
        tag->addFrame(frame);
    }
    ASSERT_TRUE(f.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version));
}

// File and folder names in UTF-8, with blanks and quotes.
TEST(QVID3, Utf8FileNames) {
    const std::string folder = Dir() + "/M\xc3\xbasica \xe6\x97\xa5\xe6\x9c\xac";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string path = zvtest::CopyFixture(zvtest::MakeMp3({}), folder,
                                                 "Bj\xc3\xb6rk \xe2\x80\x93 J\xc3\xb3ga 'live' \"1\".mp3");
    ASSERT_FALSE(path.empty());
    const auto audioBefore = zvtest::DecodeMp3(path);
    TQVID3 id3;
    ASSERT_TRUE(id3.SetFilename(path));
    EXPECT_EQ(id3.ReadID3v1Tag(), 2);
    EXPECT_EQ(id3.ReadID3v2Tag(), TQVID3::kNoTag);
    id3.SetTitle("J\xc3\xb3ga");
    id3.SetArtist("Bj\xc3\xb6rk");
    ASSERT_EQ(id3.SaveID3v1Tag(), 0);
    ASSERT_EQ(id3.SaveID3v2Tag(), 0);
    TQVID3 r;
    ASSERT_TRUE(r.SetFilename(path));
    ASSERT_EQ(r.ReadID3v1Tag(), 0);
    EXPECT_EQ(r.Title(), "J\xc3\xb3ga");
    EXPECT_EQ(Read(path).substr(Read(path).size() - 125, 4), "J\xf3ga");  // Windows-1252 on disk
    ASSERT_EQ(r.ReadID3v2Tag(), 0);
    EXPECT_EQ(r.Artist(), "Bj\xc3\xb6rk");
    EXPECT_EQ(zvtest::DecodeMp3(path), audioBefore);
}

TEST(QVID3, GainFromTdlyUnlessTganHasText) {
    struct Case {
        const char* name;
        const char* tdly;
        const char* tgan;  // nullptr: no frame
        const char* gain;
    };
    const Case cases[] = {{"tdly_only", "+5", nullptr, "+5"},
                          {"empty_tgan", "+5", "", "+5"},
                          {"tgan_wins", "+5", "-2", "-2"},
                          {"tgan_only", nullptr, "+24", "+24"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Plain(std::string("gain_") + c.name + ".mp3");
        std::vector<std::pair<std::string, TagLib::String>> frames = {{"TIT2", "x"}};
        if (c.tdly) frames.emplace_back("TDLY", c.tdly);
        if (c.tgan) frames.emplace_back("TGAN", c.tgan);
        TagWithTagLib(path, frames);
        TQVID3 id3;
        ASSERT_TRUE(id3.SetFilename(path));
        ASSERT_EQ(id3.ReadID3v2Tag(), 0);
        EXPECT_EQ(id3.Gain(), c.gain);
        // Saving always empties TDLY and keeps the gain in TGAN.
        ASSERT_EQ(id3.SaveID3v2Tag(), 0);
        EXPECT_EQ(id3.GetID3v2Frame("TDLY"), "");
        EXPECT_EQ(id3.GetID3v2Frame("TGAN"), c.gain);
        EXPECT_EQ(Read(path).find("TDLY"), std::string::npos);
    }
}

TEST(QVID3, FramesOfOtherTaggers) {
    // lame: UTF-16 texts, the genre as a name, TSSE beside.
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 1000;
    recipe.title = "T\xc3\xaftle";
    recipe.artist = "Artist";
    recipe.year = "1999";
    recipe.genre = "Rock";
    recipe.tags = zvtest::Mp3Tags::Id3v2Only;
    TQVID3 id3;
    const std::string lame = zvtest::CopyFixture(zvtest::MakeMp3(recipe), Dir(), "lame_v2.mp3");
    ASSERT_TRUE(id3.SetFilename(lame));
    EXPECT_EQ(id3.ReadID3v1Tag(), 2);
    ASSERT_EQ(id3.ReadID3v2Tag(), 0);
    EXPECT_EQ(id3.Title(), "T\xc3\xaftle");
    EXPECT_EQ(id3.Artist(), "Artist");
    EXPECT_EQ(id3.Year(), "1999");
    EXPECT_EQ(id3.ID3v2Genre(), "Rock");
    EXPECT_NE(id3.GetID3v2Frame("TSSE").find("LAME"), std::string::npos);

    // ID3v2.4 by TagLib itself; ID3v2.3 with a genre code; Windows-1252 letters in a Latin-1 frame;
    // a trailing blank that belongs to the text; a text longer than the 99-character reply.
    const std::string other = Plain("other_tagger.mp3");
    TagWithTagLib(other,
                  {{"TIT2", TagLib::String("Title ")},
                   {"TPE1", TagLib::String(std::string("\x80uro \x96 dash"), TagLib::String::Latin1)},
                   {"TCON", "(17)"},
                   {"TALB", TagLib::String(std::string(120, 'a'))},
                   {"TDRC", "2011"}},
                  TagLib::ID3v2::v3);
    ASSERT_TRUE(id3.SetFilename(other));
    ASSERT_EQ(id3.ReadID3v2Tag(), 0);
    EXPECT_EQ(id3.Title(), "Title ");
    EXPECT_EQ(id3.Artist(), "\xe2\x82\xacuro \xe2\x80\x93 dash");
    EXPECT_EQ(id3.ID3v2Genre(), "Rock");
    EXPECT_EQ(id3.Album(), std::string(99, 'a'));
    EXPECT_EQ(id3.Year(), "2011");
    EXPECT_EQ(Read(other).substr(3, 1), "\x03");

    TagWithTagLib(other, {{"TIT2", TagLib::String("\xe6\x97\xa5", TagLib::String::UTF8)}}, TagLib::ID3v2::v4);
    ASSERT_TRUE(id3.SetFilename(other));
    ASSERT_EQ(id3.ReadID3v2Tag(), 0);
    EXPECT_EQ(id3.Title(), "\xe6\x97\xa5");
}

TEST(QVID3, NextFileWithoutTagsStartsEmpty) {
    const std::string tagged = Plain("tagged.mp3");
    TagWithTagLib(tagged, {{"TGAN", "+4"}, {"TINT", "0:10"}, {"TOUT", "0:20"}, {"TIT2", "x"}});
    const std::string bare = Plain("bare.mp3");
    TQVID3 id3;
    ASSERT_TRUE(id3.SetFilename(tagged));
    ASSERT_EQ(id3.ReadID3v2Tag(), 0);
    EXPECT_EQ(id3.Gain(), "+4");
    EXPECT_EQ(id3.Intro(), "0:10");
    ASSERT_TRUE(id3.SetFilename(bare));
    EXPECT_EQ(id3.ReadID3v1Tag(), 2);
    EXPECT_EQ(id3.ReadID3v2Tag(), TQVID3::kNoTag);
    EXPECT_EQ(id3.Gain(), "");
    EXPECT_EQ(id3.Intro(), "");
    EXPECT_EQ(id3.Outro(), "");
    EXPECT_EQ(id3.Title(), "");
    EXPECT_EQ(id3.ID3v1Genre(), "Unknown");
    // A save of the file without a tag creates one.
    id3.SetTitle("New");
    ASSERT_EQ(id3.SaveID3v2Tag(), 0);
    TQVID3 r;
    ASSERT_TRUE(r.SetFilename(bare));
    ASSERT_EQ(r.ReadID3v2Tag(), 0);
    EXPECT_EQ(r.Title(), "New");
}

TEST(QVID3, DamagedTagsNeverCrash) {
    const std::string audio = Read(Plain("damaged_source.mp3"));
    std::mt19937 rng(5);
    auto noise = [&](size_t n) {
        std::string s(n, '\0');
        for (char& c : s) c = static_cast<char>(rng());
        return s;
    };
    // A header claiming more than the file holds, frames of noise, frame sizes past the tag.
    const std::vector<std::string> heads = {
        std::string("ID3\x03\x00\x00\x7f\x7f\x7f\x7f", 10),
        std::string("ID3\x03\x00\x00\x00\x00\x02\x00", 10) + noise(256),
        std::string("ID3\x04\x00\x00\x00\x00\x00\x20TIT2\x7f\xff\xff\xff\x00\x00\x03"
                    "abc",
                    25) +
            noise(7),
        std::string("ID3\x02\x00\x00\x00\x00\x00\x10TT2\x00\x00\x05\x00"
                    "abcd",
                    20),
        std::string("ID3\x03\x80\x00\x00\x00\x00\x40", 10) + noise(64),  // unsynchronised
    };
    for (size_t i = 0; i < heads.size() + 200; ++i) {
        SCOPED_TRACE(i);
        const std::string head =
            i < heads.size() ? heads[i]
                             : std::string("ID3", 3) + static_cast<char>(2 + rng() % 3) + noise(rng() % 300);
        const std::string path = Dir() + "/damaged" + std::to_string(i) + ".mp3";  // new: no flush on close
        Write(path, head + audio + (rng() % 2 ? "TAG" + noise(125) : ""));
        TQVID3 id3;
        ASSERT_TRUE(id3.SetFilename(path));
        const int v1 = id3.ReadID3v1Tag();
        EXPECT_TRUE(v1 == 0 || v1 == 2);
        const int v2 = id3.ReadID3v2Tag();
        EXPECT_TRUE(v2 == 0 || v2 == TQVID3::kCannotOpen || v2 == TQVID3::kNoTag) << v2;
        for (const char* id : {"TIT2", "TPE1", "TCON", "TYER"})
            EXPECT_LE(id3.GetID3v2Frame(id).size(), 4 * 99u);
    }
}

// Raw ID3v2 pieces for tags no tagger here writes: sizes as 7-bit bytes (tag, ID3v2.4 frames)
// or plain big-endian (ID3v2.3 frames), ID3v2.2 frames with 3-letter identifiers.
std::string SevenBit(size_t n) {
    return {static_cast<char>((n >> 21) & 0x7f), static_cast<char>((n >> 14) & 0x7f),
            static_cast<char>((n >> 7) & 0x7f), static_cast<char>(n & 0x7f)};
}
std::string TagHead(char version, char flags, size_t size) {
    return std::string("ID3") + version + '\0' + flags + SevenBit(size);
}
std::string Frame(char version, const std::string& id, const std::string& text, char encoding = '\0') {
    const std::string payload = encoding + text;
    const size_t n = payload.size();
    if (version == 2)
        return id + static_cast<char>(n >> 16) + static_cast<char>(n >> 8) + static_cast<char>(n) + payload;
    const std::string size = version == 4
                                 ? SevenBit(n)
                                 : std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                                               static_cast<char>(n >> 8), static_cast<char>(n)};
    return id + size + std::string(2, '\0') + payload;
}
std::string WholeTag(char version, char flags, const std::string& body) {
    return TagHead(version, flags, body.size()) + body;
}

// Everything TQVID3 reads from a file's ID3v2 tag, with the read's result first.
std::vector<std::string> Id3v2Texts(const std::string& path) {
    TQVID3 id3;
    if (!id3.SetFilename(path)) return {"no file"};
    std::vector<std::string> t = {std::to_string(id3.ReadID3v2Tag()),
                                  id3.Title(),
                                  id3.Artist(),
                                  id3.Album(),
                                  id3.Year(),
                                  id3.ID3v2Genre(),
                                  id3.Composer(),
                                  id3.OrigArtist(),
                                  id3.Rights(),
                                  id3.EncodedBy(),
                                  id3.Gain(),
                                  id3.Intro(),
                                  id3.Outro()};
    for (const char* id : {"TSSE", "TDLY", "TDRC", "TPE2", "COMM", "TXXX"})
        t.push_back(id3.GetID3v2Frame(id));
    // The fields read are the frames' texts as GetID3v2Frame gives them.
    if (t[0] == "0") {
        const std::vector<std::string> ids = {"TIT2", "TPE1", "TALB", "TYER", "TCON", "TCOM",
                                              "TOPE", "TCOP", "TENC", "TGAN", "TINT", "TOUT"};
        for (size_t i = 0; i < ids.size(); ++i) {
            const std::string frame = id3.GetID3v2Frame(ids[i]);
            if (ids[i] == "TGAN")
                EXPECT_EQ(t[i + 1], frame.empty() ? id3.GetID3v2Frame("TDLY") : frame) << path;
            else
                EXPECT_EQ(t[i + 1], frame) << ids[i] << " " << path;
        }
    }
    return t;
}

// A tag at the file's very start is read without TagLib's MPEG file; one found further in (after
// a few stray bytes, where TagLib searches up to the first audio frame) still goes through it.
// Both give the same texts for the same tag, whole or damaged.
TEST(QVID3, TagAtTheStartReadsAsTagLibsMpegFileReadsIt) {
    const std::string audio = Read(Plain("same_source.mp3"));
    zvtest::Mp3Recipe recipe;
    recipe.title = "Lame T\xc3\xaftle";
    recipe.artist = "Lame Artist";
    recipe.year = "1999";
    recipe.genre = "Rock";
    recipe.tags = zvtest::Mp3Tags::Id3v2Only;
    const std::string lame = Read(zvtest::MakeMp3(recipe));
    const std::string byTagLib = Plain("same_taglib.mp3");
    TagWithTagLib(byTagLib, {{"TIT2", TagLib::String("\xe6\x97\xa5", TagLib::String::UTF8)},
                             {"TCON", "17"},
                             {"TDRC", "2011"},
                             {"TDLY", "+3"}});

    struct Case {
        std::string name;
        std::string file;   // the whole file
        const char* title;  // what the title reads as; nullptr: anything
    };
    const std::string big(9000, 'B');  // the frames go on past the first block read
    const std::string v23 = Frame(3, "TIT2", "Three") + Frame(3, "TYER", "2001") + Frame(3, "TCON", "(17)") +
                            Frame(3, "TPE1", "\x80uro") + Frame(3, "TDLY", "-2") + Frame(3, "TGAN", "+1");
    std::string unsynchronised = Frame(3, "TIT2", "A\xff\xe0Z") + Frame(3, "TPE1", "\xff");
    for (size_t i = unsynchronised.size(); i-- > 0;)
        if (unsynchronised[i] == '\xff') unsynchronised.insert(i + 1, 1, '\0');
    const std::string v24 = Frame(4, "TIT2", "Four \xc3\xa9", '\x03') +
                            Frame(4, "TCON", std::string("17\0Disco", 8)) + Frame(4, "TDRC", "2012-05-01") +
                            Frame(4, "TPE1", std::string("A\0B", 3));
    std::vector<Case> cases = {
        {"lame", lame, "Lame T\xc3\xaftle"},
        {"taglib_v24", Read(byTagLib), "\xe6\x97\xa5"},
        {"v22",
         WholeTag(2, 0, Frame(2, "TT2", "Two") + Frame(2, "TYE", "1998") + Frame(2, "TCO", "(17)")) + audio,
         "Two"},
        {"v23", WholeTag(3, 0, v23 + std::string(100, '\0')) + audio, "Three"},
        {"v23_unsynchronised", WholeTag(3, '\x80', unsynchronised) + audio, "A\xc3\xbf\xc3\xa0Z"},
        {"v24_extended_header",
         WholeTag(4, '\x40',
                  std::string("\0\0\0\x06\x01\0", 6) + Frame(4, "TIT2", "Ext") + std::string(20, '\0')) +
             audio,
         "Ext"},
        {"v24", WholeTag(4, 0, v24) + audio, "Four \xc3\xa9"},
        {"v24_footer", WholeTag(4, '\x10', v24) + "3DI" + TagHead(4, '\x10', v24.size()).substr(3) + audio,
         "Four \xc3\xa9"},
        {"two_tags",
         WholeTag(3, 0, Frame(3, "TIT2", "First")) + WholeTag(3, 0, Frame(3, "TIT2", "Second")) + audio,
         "First"},
        {"past_first_block", WholeTag(3, 0, Frame(3, "TIT2", big) + Frame(3, "TPE1", "After")) + audio,
         nullptr},
        {"larger_than_file", TagHead(3, 0, 0x0fffffff) + Frame(3, "TIT2", "Cut") + audio, "Cut"},
        {"larger_than_file_no_audio",
         TagHead(3, 0, 5000) + Frame(3, "TIT2", "Short") + Frame(3, "TPE1", "Gone"), "Short"},
        {"size_byte_top_bit", std::string("ID3\x03\0\0\0\0\x80\x10", 10) + Frame(3, "TIT2", "No") + audio,
         ""},
        {"only_the_letters", "ID3", ""},
        {"empty_tag", TagHead(4, 0, 0) + audio, ""},
    };
    std::mt19937 rng(11);
    auto noise = [&](size_t n) {
        std::string s(n, '\0');
        for (char& c : s) c = static_cast<char>(rng());
        return s;
    };
    for (int i = 0; i < 100; ++i) {
        const char version = static_cast<char>(2 + rng() % 3);
        // Noise alone, or a real frame with noise after it, under headers of every kind.
        const std::string body = rng() % 2
                                     ? noise(rng() % 400)
                                     : Frame(version, version == 2 ? "TT2" : "TIT2", "x") + noise(rng() % 64);
        const size_t claimed = rng() % 3 == 0 ? rng() % 0x10000000 : body.size();
        cases.push_back({"noise" + std::to_string(i),
                         TagHead(version, static_cast<char>(rng() & 0xf0), claimed) + body + audio, nullptr});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string atStart = Dir() + "/same_" + c.name + ".mp3";
        const std::string further = Dir() + "/same_" + c.name + "_further.mp3";
        Write(atStart, c.file);
        Write(further, std::string(4, '\0') + c.file);
        const std::vector<std::string> texts = Id3v2Texts(atStart);
        EXPECT_EQ(texts, Id3v2Texts(further));
        ASSERT_GT(texts.size(), 1u);
        EXPECT_EQ(texts[0], "0");  // a file starting with "ID3" has a tag, however damaged
        if (c.title) {
            EXPECT_EQ(texts[1], c.title);
        }
    }
    // The frames of the named cases came through, not only the title.
    EXPECT_EQ(Id3v2Texts(Dir() + "/same_v23.mp3"),
              (std::vector<std::string>{"0", "Three", "\xe2\x82\xacuro", "", "2001", "Rock", "", "", "", "",
                                        "+1", "", "", "", "-2", "2001", "", "", ""}));
    EXPECT_EQ(Id3v2Texts(Dir() + "/same_v24.mp3")[5], "Rock / Disco");
    EXPECT_EQ(Id3v2Texts(Dir() + "/same_past_first_block.mp3")[2], "After");
    EXPECT_EQ(Id3v2Texts(Dir() + "/same_past_first_block.mp3")[1], std::string(99, 'B'));
}

// A save writes the tag that was read, with the changes made since, into the file as it is at
// the time of the save (another tagger may have changed its tag in between).
TEST(QVID3, SaveAndRemovalAfterAQuickRead) {
    zvtest::Mp3Recipe recipe;
    recipe.title = "Before";
    recipe.tags = zvtest::Mp3Tags::Id3v2Only;
    const std::string path = zvtest::CopyFixture(zvtest::MakeMp3(recipe), Dir(), "quick_save.mp3");
    const auto audioBefore = zvtest::DecodeMp3(path);
    ASSERT_FALSE(audioBefore.empty());
    TQVID3 id3;
    ASSERT_TRUE(id3.SetFilename(path));
    ASSERT_EQ(id3.ReadID3v2Tag(), 0);
    ASSERT_EQ(id3.WriteID3v2Frame("TXYZ", "own frame"), 0);
    TagWithTagLib(path, {{"TPE2", TagLib::String(std::string(3000, 'p'))}});  // the tag grows meanwhile
    id3.SetTitle("After");
    ASSERT_EQ(id3.SaveID3v2Tag(), 0);
    EXPECT_EQ(zvtest::DecodeMp3(path), audioBefore);
    TQVID3 r;
    ASSERT_TRUE(r.SetFilename(path));
    ASSERT_EQ(r.ReadID3v2Tag(), 0);
    EXPECT_EQ(r.Title(), "After");
    EXPECT_EQ(r.GetID3v2Frame("TXYZ"), "own frame");
    EXPECT_NE(r.GetID3v2Frame("TSSE").find("LAME"), std::string::npos);  // lame's frame, read and kept
    EXPECT_EQ(r.GetID3v2Frame("TPE2"), "");                              // not in the tag that was read

    ASSERT_EQ(r.DeleteID3v2Tag(), 0);
    EXPECT_NE(Read(path).substr(0, 3), "ID3");
    EXPECT_EQ(zvtest::DecodeMp3(path), audioBefore);
    EXPECT_EQ(r.GetID3v2Frame("TIT2"), "");
    TQVID3 gone;
    ASSERT_TRUE(gone.SetFilename(path));
    EXPECT_EQ(gone.ReadID3v2Tag(), TQVID3::kNoTag);
}

TEST(QVID3, NoFileAndNoTagLoaded) {
    TQVID3 id3;
    EXPECT_FALSE(id3.FileOK());
    EXPECT_EQ(id3.ReadID3v1Tag(), -1);
    EXPECT_EQ(id3.SaveID3v1Tag(), -1);
    EXPECT_EQ(id3.ReadID3v2Tag(), -1);
    EXPECT_EQ(id3.SaveID3v2Tag(), -1);
    EXPECT_EQ(id3.DeleteID3v2Tag(), -1);
    EXPECT_EQ(id3.WriteID3v2Frame("TIT2", "x"), -1);
    EXPECT_EQ(id3.GetID3v2Frame("TIT2"), "");

    const std::string path = Plain("nofile.mp3");
    ASSERT_TRUE(id3.SetFilename(path));
    id3.SetTitle("kept?");
    EXPECT_FALSE(id3.SetFilename(Dir() + "/missing.mp3"));
    EXPECT_FALSE(id3.FileOK());
    EXPECT_EQ(id3.FileName(), path);  // nothing else changes
    EXPECT_EQ(id3.Title(), "kept?");
    EXPECT_EQ(id3.ReadID3v1Tag(), -1);
    EXPECT_FALSE(id3.SetFilename(Dir()));  // a folder is not a file
    const std::string fifo = Dir() + "/pipe.mp3";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(id3.SetFilename(fifo));  // nor a pipe, which would wait for a writer
    zv::Id3v1Texts texts;
    EXPECT_EQ(zv::ReadId3v1Tag(fifo, texts), zv::kId3v1CannotOpen);
    EXPECT_EQ(zv::WriteId3v1Tag(fifo, texts), zv::kId3v1CannotOpen);

    ASSERT_TRUE(id3.SetFilename(path));
    EXPECT_EQ(id3.SaveID3v2Tag(), TQVID3::kNoTagLoaded);  // a save follows a read of the same file
    EXPECT_EQ(id3.WriteID3v2Frame("TIT2", "x"), TQVID3::kNoTagLoaded);
    EXPECT_EQ(id3.ReadID3v2Tag(), TQVID3::kNoTag);
    for (const char* id : {"TI", "tit2", "COMM", "APIC", "TXXX", "TIT2x"})
        EXPECT_EQ(id3.WriteID3v2Frame(id, "x"), TQVID3::kBadFrameId) << id;
    EXPECT_EQ(id3.WriteID3v2Frame("TXYZ", "own frame"), 0);
    EXPECT_EQ(id3.GetID3v2Frame("TXYZ"), "own frame");

    // A file that went away after it was selected.
    const std::string gone = Plain("gone.mp3");
    ASSERT_TRUE(id3.SetFilename(gone));
    ASSERT_EQ(::unlink(gone.c_str()), 0);
    EXPECT_EQ(id3.ReadID3v2Tag(), TQVID3::kCannotOpen);
    EXPECT_EQ(id3.ReadID3v1Tag(), 1);
    EXPECT_EQ(id3.SaveID3v1Tag(), TQVID3::kCannotOpen);
}

TEST(QVID3, ShrinkStringCleansTheReplyBuffer) {
    auto buffer = [](const std::string& text) {
        std::string b(100, ' ');
        b.replace(0, text.size() + 1, text + '\0');
        return b;
    };
    EXPECT_EQ(TQVID3::ShrinkString(buffer("Title")), "Title");
    EXPECT_EQ(TQVID3::ShrinkString(buffer("Ends in a blank ")), "Ends in a blank ");
    EXPECT_EQ(TQVID3::ShrinkString(buffer("")), "");
    EXPECT_EQ(TQVID3::ShrinkString(buffer(std::string(97, 'x'))), std::string(97, 'x'));
    EXPECT_EQ(TQVID3::ShrinkString(""), "");
}

// The read-only attribute: reading a read-only file leaves it as it is; a save makes it writable
// and goes through. (Tests run as root, whom permissions do not stop; the mode bits still show
// the change.)
TEST(QVID3, ReadOnlyFileIsMadeWritableBySaving) {
    for (const bool v2 : {false, true}) {
        SCOPED_TRACE(v2);
        const std::string path = Plain(v2 ? "readonly2.mp3" : "readonly1.mp3");
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        TQVID3 id3;
        ASSERT_TRUE(id3.SetFilename(path));
        id3.ReadID3v1Tag();
        id3.ReadID3v2Tag();
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0444u);
        id3.SetTitle("Now writable");
        EXPECT_EQ(v2 ? id3.SaveID3v2Tag() : id3.SaveID3v1Tag(), 0);
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u);
        TQVID3 r;
        ASSERT_TRUE(r.SetFilename(path));
        ASSERT_EQ(v2 ? r.ReadID3v2Tag() : r.ReadID3v1Tag(), 0);
        EXPECT_EQ(r.Title(), "Now writable");
    }
}

// A write that does not reach the disk is a failure. A file size limit makes writes fail even for
// root: past it the kernel refuses with EFBIG.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool ok() const { return ok_; }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

TEST(QVID3, FailedWritesAreReported) {
    const std::string path = Plain("full_disk.mp3");
    const size_t size = Read(path).size();
    TQVID3 id3;
    ASSERT_TRUE(id3.SetFilename(path));
    ASSERT_EQ(id3.ReadID3v2Tag(), TQVID3::kNoTag);
    id3.SetTitle("Does not fit");
    {
        FileSizeLimit limit(size + 10);
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(id3.SaveID3v1Tag(), TQVID3::kWriteFailed);
        EXPECT_EQ(id3.SaveID3v2Tag(), TQVID3::kWriteFailed);
    }
    EXPECT_FALSE(id3.Saving());
    // The failed append left no half tag behind.
    TQVID3 r;
    ASSERT_TRUE(r.SetFilename(path));
    EXPECT_NE(r.ReadID3v1Tag(), 0);
}

// The open modes (O_RDONLY, O_RDWR) of this process's descriptors on `path`.
std::vector<int> OpenModes(const std::string& path) {
    std::vector<int> modes;
    for (const auto& name : QDir("/proc/self/fd").entryList(QDir::System | QDir::Files)) {
        const std::string link = QFile::symLinkTarget("/proc/self/fd/" + name).toStdString();
        if (link != path) continue;
        const std::string info = zvtest::ReadFile("/proc/self/fdinfo/" + name);
        const size_t at = info.find("flags:");
        if (at == std::string::npos) continue;
        modes.push_back(static_cast<int>(std::stoul(info.substr(at + 6), nullptr, 8)) & O_ACCMODE);
    }
    return modes;
}

TEST(QVID3, ReadingATagLeavesTheFileReadOnly) {
    // A scan reads the tags of thousands of files: none may be opened for writing, or a read
    // could change a file (and every file's access shows up as a write).
    const std::string path = Plain("readonly.mp3");  // no tag at its start: the slower search
    TQVID3 id3;
    ASSERT_TRUE(id3.SetFilename(path));
    EXPECT_EQ(id3.ReadID3v2Tag(), TQVID3::kNoTag);
    const std::vector<int> modes = OpenModes(path);
    ASSERT_FALSE(modes.empty());  // the tag's file is still open
    for (int mode : modes) EXPECT_EQ(mode, O_RDONLY);
    // Saving still works: the file is opened for writing then.
    id3.SetTitle("Written");
    ASSERT_EQ(id3.SaveID3v2Tag(), 0);
    TQVID3 again;
    ASSERT_TRUE(again.SetFilename(path));
    ASSERT_EQ(again.ReadID3v2Tag(), 0);
    EXPECT_EQ(again.Title(), "Written");
}

}  // namespace
