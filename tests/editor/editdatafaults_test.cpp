// The track editor on bad input and faults: tags that cannot be written, damaged tags, texts
// ID3v1 cannot hold, very long texts, an invalid ID3v1 genre, and two editors saving one file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <csignal>

#include "editor/editdatacore.h"
#include "editortestsupport.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"

namespace {

using edtest::FakeHost;
using edtest::TestLibrary;

std::string Plain(const std::string& dir, const std::string& name) {
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 2000;
    return zvtest::CopyFixture(zvtest::MakeMp3(recipe), dir, name);
}

std::map<std::string, std::string> Row(const std::string& file, const std::string& artist) {
    return {{"File", file}, {"Artist", artist}, {"Genre 1", "Blues"}, {"Gain", "0"}, {"Intro", "0:00"}};
}

// Past this size every write of this process fails with EFBIG, even for root (a full disk).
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

// Tags that cannot be written: one warning naming the file, and the library row is written
// all the same.
TEST(EditDataFaults, TagWriteFailureIsReportedAndRowStillWritten) {
    enum class Fault { Gone, Folder, DiskFull };
    const std::pair<const char*, Fault> cases[] = {
        {"file gone", Fault::Gone}, {"replaced by a folder", Fault::Folder}, {"disk full", Fault::DiskFull}};
    for (const auto& [name, fault] : cases) {
        SCOPED_TRACE(name);
        const std::string dir = zvtest::MakeTempDir("fault").toStdString();
        const std::string file = Plain(dir, "track.mp3");
        TestLibrary lib(dir, {Row(file, "Before")});
        FakeHost host;
        host.library = lib.library.get();
        zv::EditDataCore core(host);
        zv::TrackFields boxes;
        ASSERT_TRUE(core.FormActivate(boxes));
        boxes.artist = "After";
        const QString path = QString::fromStdString(file);
        zv::SaveOutcome out;
        if (fault == Fault::DiskFull) {
            FileSizeLimit limit(QFile(path).size() + 10);  // no room for the tags; the library fits
            ASSERT_TRUE(limit.ok());
            out = core.SaveBtnClick(boxes);
        } else {
            ASSERT_TRUE(QFile::remove(path));
            if (fault == Fault::Folder) {
                ASSERT_TRUE(QDir().mkdir(path));
            }
            out = core.SaveBtnClick(boxes);
        }
        EXPECT_TRUE(out.ran);
        EXPECT_FALSE(out.tagsWritten);
        EXPECT_EQ(out.warning, "The tags could not be written to \"" + file + "\".");
        EXPECT_TRUE(out.rowWritten);
        EXPECT_EQ(lib.StoredCell(1, "Artist"), "After");
        EXPECT_FALSE(core.Busy());
    }
}

// A library file that cannot be written is reported too (after the tags went in).
TEST(EditDataFaults, LibraryWriteFailureIsReported) {
    const std::string dir = zvtest::MakeTempDir("libfault").toStdString();
    const std::string file = Plain(dir, "track.mp3");
    TestLibrary lib(dir, {Row(file, "Before")});
    FakeHost host;
    host.library = lib.library.get();
    zv::EditDataCore core(host);
    zv::TrackFields boxes;
    ASSERT_TRUE(core.FormActivate(boxes));
    // The library's file replaced by a folder: it can be neither read nor replaced.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(lib.file)));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(lib.file)));
    boxes.artist = "After";
    const zv::SaveOutcome out = core.SaveBtnClick(boxes);
    EXPECT_TRUE(out.tagsWritten);
    EXPECT_FALSE(out.rowWritten);
    EXPECT_EQ(out.warning.rfind("The library could not be written: ", 0), 0u) << out.warning;
    EXPECT_EQ(edtest::OtherReaderFrames(file)["TPE1"], "After");
}

// A damaged ID3v2 tag (frames of garbage) loads without harm, and a save replaces it by a good
// tag without touching the audio.
TEST(EditDataFaults, DamagedTagIsReplacedBySave) {
    const std::string dir = zvtest::MakeTempDir("damaged").toStdString();
    const std::string plain = Plain(dir, "plain.mp3");
    const auto audio = zvtest::DecodeMp3(plain);
    ASSERT_FALSE(audio.empty());
    std::string garbage;
    for (int i = 0; i < 256; ++i) garbage += static_cast<char>((i * 73 + 11) & 0xff);
    garbage.replace(0, 10, std::string("TIT2\x7f\xff\xff\xff\0\0", 10));  // a frame far larger than the tag
    const std::string header("ID3\x03\x00\x00\x00\x00\x02\x00", 10);      // 256 bytes of tag
    const std::string file = dir + "/damaged.mp3";
    zvtest::WriteFile(QString::fromStdString(file),
                      header + garbage + zvtest::ReadFile(QString::fromStdString(plain)));
    ASSERT_EQ(zvtest::DecodeMp3(file), audio);
    FakeHost host;
    host.libraryShown = false;
    host.selectedFile = file;
    zv::EditDataCore core(host);
    zv::TrackFields boxes;
    ASSERT_TRUE(core.FormActivate(boxes));
    boxes.title = "Mended";
    boxes.v1Genre = "Jazz";
    EXPECT_TRUE(core.SaveBtnClick(boxes).tagsWritten);
    const auto frames = edtest::OtherReaderFrames(file);
    EXPECT_EQ(frames.at("TIT2"), "Mended");
    EXPECT_EQ(zvtest::DecodeMp3(file), audio);
}

// Letters ID3v1 cannot hold get their closest Windows-1252 form there; the ID3v2 frames and the
// library keep them as typed.
TEST(EditDataFaults, NonLatinLettersInId3v1) {
    const std::string dir = zvtest::MakeTempDir("letters").toStdString();
    const std::string file = Plain(dir, "letters.mp3");
    TestLibrary lib(dir, {Row(file, "x")});
    FakeHost host;
    host.library = lib.library.get();
    zv::EditDataCore core(host);
    zv::TrackFields boxes;
    ASSERT_TRUE(core.FormActivate(boxes));
    boxes.artist = "Dvořák Œuvre";
    boxes.title = "Łódź – Café";
    boxes.album = "Москва";
    ASSERT_TRUE(core.SaveBtnClick(boxes).tagsWritten);
    const std::string v1 = edtest::LastBytes(file);
    ASSERT_EQ(v1.substr(0, 3), "TAG");
    // "ř" and "Ł" lose their marks; "á", "ó", "é", "Œ" and the dash are Windows-1252 letters.
    EXPECT_EQ(v1.substr(3, 12), std::string("L\xF3"
                                            "dz \x96 Caf\xE9\0",
                                            12));
    EXPECT_EQ(v1.substr(33, 13), std::string("Dvor\xE1k \x8Cuvre\0", 13));
    EXPECT_EQ(v1.substr(63, 6), "??????");
    const auto frames = edtest::OtherReaderFrames(file);
    EXPECT_EQ(frames.at("TPE1"), "Dvořák Œuvre");
    EXPECT_EQ(frames.at("TIT2"), "Łódź – Café");
    EXPECT_EQ(frames.at("TALB"), "Москва");
    EXPECT_EQ(lib.StoredCell(1, "Artist"), "Dvořák Œuvre");
}

// 1,000-character texts: the library keeps them whole, ID3v1 gets its 30 bytes, the ID3v2 frame
// the whole text.
TEST(EditDataFaults, ThousandCharacterTexts) {
    const std::string dir = zvtest::MakeTempDir("long").toStdString();
    const std::string file = Plain(dir, "long.mp3");
    const auto audio = zvtest::DecodeMp3(file);
    std::string longText;
    for (int i = 0; i < 1000; ++i) longText += static_cast<char>('a' + i % 26);
    auto row = Row(file, longText);
    row["Comment"] = longText;
    TestLibrary lib(dir, {row});
    FakeHost host;
    host.library = lib.library.get();
    zv::EditDataCore core(host);
    zv::TrackFields boxes;
    ASSERT_TRUE(core.FormActivate(boxes));
    EXPECT_EQ(boxes.artist, longText);
    ASSERT_TRUE(core.SaveBtnClick(boxes).tagsWritten);
    EXPECT_EQ(lib.StoredCell(1, "Artist"), longText);
    EXPECT_EQ(lib.StoredCell(1, "Comment"), longText);
    EXPECT_EQ(edtest::LastBytes(file).substr(33, 30), longText.substr(0, 30));
    EXPECT_EQ(edtest::OtherReaderFrames(file).at("TPE1"), longText);
    EXPECT_EQ(zvtest::DecodeMp3(file), audio);
}

// An empty ID3v1 genre box is refused with the tag component's message; the file keeps its genre.
TEST(EditDataFaults, EmptyId3v1GenreKeepsTheFilesGenre) {
    const std::string dir = zvtest::MakeTempDir("genre").toStdString();
    zvtest::Mp3Recipe recipe;
    recipe.lengthMs = 2000;
    recipe.title = "T";
    recipe.genre = "Jazz";
    recipe.tags = zvtest::Mp3Tags::Both;
    const std::string file = zvtest::CopyFixture(zvtest::MakeMp3(recipe), dir, "genre.mp3");
    FakeHost host;
    host.libraryShown = false;
    host.selectedFile = file;
    zv::EditDataCore core(host);
    std::vector<std::string> messages;
    core.SetOnMessage([&](const std::string& m) { messages.push_back(m); });
    zv::TrackFields boxes;
    ASSERT_TRUE(core.FormActivate(boxes));
    EXPECT_EQ(boxes.v1Genre, "Jazz");
    boxes.v1Genre.clear();
    boxes.title = "New";
    core.SaveBtnClick(boxes);
    EXPECT_EQ(messages, std::vector<std::string>{" is not a valid ID3v1 genre"});
    const std::string v1 = edtest::LastBytes(file);
    EXPECT_EQ(v1.substr(3, 4), std::string("New\0", 4));
    EXPECT_EQ(static_cast<unsigned char>(v1[127]), 8);  // Jazz, as before
}

// Two editors on one file, each saving after the other changed the tag's size: the file stays
// whole, its audio the same, and the last save's texts are what it holds.
TEST(EditDataFaults, TwoEditorsSavingOneFile) {
    const std::string dir = zvtest::MakeTempDir("two").toStdString();
    const std::string file = Plain(dir, "shared.mp3");
    const auto audio = zvtest::DecodeMp3(file);
    FakeHost host;
    host.libraryShown = false;
    host.selectedFile = file;
    zv::EditDataCore first(host), second(host);
    zv::TrackFields a, b;
    ASSERT_TRUE(first.FormActivate(a));
    ASSERT_TRUE(second.FormActivate(b));
    std::string big(900, 'x');
    a.title = "First " + big;  // the tag grows past its padding
    b.title = "Second";
    ASSERT_TRUE(first.SaveBtnClick(a).tagsWritten);
    ASSERT_TRUE(second.SaveBtnClick(b).tagsWritten);
    EXPECT_EQ(edtest::OtherReaderFrames(file).at("TIT2"), "Second");
    a.artist = "First again " + big + big;
    ASSERT_TRUE(first.SaveBtnClick(a).tagsWritten);  // after the second editor moved the audio
    b.artist = "Second again";
    ASSERT_TRUE(second.SaveBtnClick(b).tagsWritten);
    const auto frames = edtest::OtherReaderFrames(file);
    EXPECT_EQ(frames.at("TPE1"), "Second again");
    EXPECT_EQ(frames.at("TIT2"), "Second");
    EXPECT_EQ(zvtest::DecodeMp3(file), audio);
}

}  // namespace
