// The track editor's core on real lame-made files: loading a library row or a folder file,
// stepping through the selected rows, saving into the tags (checked with mutagen) and the
// library file, and audio that no save changes.
#include <gtest/gtest.h>

#include <QFile>

#include "editor/editdatacore.h"
#include "editortestsupport.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"

namespace {

using edtest::FakeHost;
using edtest::TestLibrary;

class EditDataCoreTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = zvtest::MakeTempDir("core").toStdString(); }

    // A copy of a 2-second tone whose ID3v1 and ID3v2 tags lame wrote.
    std::string Tagged(const std::string& name, const std::string& artist, const std::string& title) {
        zvtest::Mp3Recipe recipe;
        recipe.lengthMs = 2000;
        recipe.artist = artist;
        recipe.title = title;
        recipe.genre = "Pop";
        recipe.tags = zvtest::Mp3Tags::Both;
        return zvtest::CopyFixture(zvtest::MakeMp3(recipe), dir, name);
    }
    std::string Plain(const std::string& name) {
        zvtest::Mp3Recipe recipe;
        recipe.lengthMs = 2000;
        return zvtest::CopyFixture(zvtest::MakeMp3(recipe), dir, name);
    }

    std::string dir;
};

std::map<std::string, std::string> Row(const std::string& file, const std::string& artist,
                                       const std::string& gain = "0", const std::string& intro = "0:00") {
    return {{"File", file},   {"Artist", artist}, {"Title", artist + " song"}, {"Genre 1", "Blues"},
            {"Gain", gain},   {"Intro", intro},   {"Outro", "0:00"},           {"Played times", "2"},
            {"Time", "0:02"}, {"ID", "crate"},    {"Duration", "200"}};
}

// A new user's round: open the selected tracks, change artist, genres, gain and intro of the
// first, step on, save the second too; the library and another tag reader see the changes, and
// the audio is the same.
TEST_F(EditDataCoreTest, EditStepAndSaveSelectedTracks) {
    const std::string a = Tagged("a.mp3", "Tag artist A", "Tag title A");
    const std::string b = Plain("b.mp3");
    const std::string c = Tagged("c.mp3", "Tag artist C", "Tag title C");
    const auto audioA = zvtest::DecodeMp3(a);
    const auto audioC = zvtest::DecodeMp3(c);
    ASSERT_FALSE(audioA.empty());
    TestLibrary lib(dir, {Row(a, "Lib A"), Row(b, "Lib B"), Row(c, "Lib C", "3", "0:30")});
    lib.grid.SetSelectRow(1, true);
    lib.grid.SetSelectRow(3, true);
    FakeHost host;
    host.library = lib.library.get();
    zv::EditDataCore core(host);

    zv::TrackFields boxes;
    ASSERT_TRUE(core.FormActivate(boxes));
    EXPECT_EQ(core.CurrentRow(), 1);
    EXPECT_EQ(boxes.fileName, a);
    EXPECT_EQ(boxes.artist, "Tag artist A");  // the tag's text over the library's
    EXPECT_EQ(boxes.v1Genre, "Pop");          // the file's ID3v1 genre over the library's "Blues"
    EXPECT_EQ(boxes.playedTimes, "2 time(s)");
    EXPECT_EQ(core.SelBack(), (zv::StepButton{false, false}));
    EXPECT_EQ(core.SelForw(), (zv::StepButton{true, true}));

    boxes.artist = "New Artist";
    boxes.v1Genre = "Rock";
    boxes.v2Genre = "Deep House";
    boxes.gain = "+3";
    boxes.intro = "0:15";
    boxes.composer = "Bach";
    const zv::SaveOutcome saved = core.SaveBtnClick(boxes);
    EXPECT_TRUE(saved.ran);
    EXPECT_TRUE(saved.tagsWritten);
    EXPECT_TRUE(saved.rowWritten);
    EXPECT_EQ(saved.warning, "");

    // Library: in memory and in the file.
    EXPECT_EQ(lib.library->GetDBField("Artist", 1), "New Artist");
    for (const auto& [header, value] : std::map<std::string, std::string>{{"Artist", "New Artist"},
                                                                          {"Title", "Tag title A"},
                                                                          {"Genre 1", "Rock"},
                                                                          {"Genre 2", "Deep House"},
                                                                          {"Gain", "+3"},
                                                                          {"Intro", "0:15"},
                                                                          {"Played times", "2"}})
        EXPECT_EQ(lib.StoredCell(1, header), value) << header;
    // Tags, as another reader sees them.
    auto frames = edtest::OtherReaderFrames(a);
    EXPECT_EQ(frames["version"], "2.3");
    EXPECT_EQ(frames["TPE1"], "New Artist");
    EXPECT_EQ(frames["TIT2"], "Tag title A");
    EXPECT_EQ(frames["TCON"], "Deep House");
    EXPECT_EQ(frames["TCOM"], "Bach");
    EXPECT_EQ(frames["TGAN"], "+3");
    EXPECT_EQ(frames["TINT"], "0:15");
    EXPECT_EQ(frames["TOUT"], "0:00");
    EXPECT_EQ(frames.count("TDLY"), 0u);
    const std::string v1 = edtest::LastBytes(a);
    EXPECT_EQ(v1.substr(0, 3), "TAG");
    EXPECT_EQ(v1.substr(33, 11), std::string("New Artist\0", 11));
    EXPECT_EQ(static_cast<unsigned char>(v1[127]), 17);  // Rock
    EXPECT_EQ(zvtest::DecodeMp3(a), audioA);

    // Forward to row 3: its own values, and the composer of row 1 does not come along.
    ASSERT_TRUE(core.SelForwClick(boxes));
    EXPECT_EQ(core.CurrentRow(), 3);
    EXPECT_EQ(boxes.fileName, c);
    EXPECT_EQ(boxes.artist, "Tag artist C");
    EXPECT_EQ(boxes.intro, "0:30");
    EXPECT_EQ(boxes.composer, "");
    EXPECT_EQ(boxes.gain, "");  // the library's "3" is no item of the box
    EXPECT_EQ(core.SelBack(), (zv::StepButton{true, true}));
    EXPECT_EQ(core.SelForw(), (zv::StepButton{false, false}));
    boxes.title = "Renamed";
    ASSERT_TRUE(core.SaveBtnClick(boxes).tagsWritten);
    EXPECT_EQ(lib.StoredCell(3, "Title"), "Renamed");
    EXPECT_EQ(lib.StoredCell(3, "Gain"), "3");  // untouched gain kept
    frames = edtest::OtherReaderFrames(c);
    EXPECT_EQ(frames["TIT2"], "Renamed");
    EXPECT_EQ(frames["TGAN"], "3");
    EXPECT_EQ(zvtest::DecodeMp3(c), audioC);
    // Row 2 was not selected: untouched.
    EXPECT_EQ(lib.StoredCell(2, "Artist"), "Lib B");
}

// A gain the operator did not touch is written as it was loaded; a changed box writes its item.
TEST_F(EditDataCoreTest, UntouchedGainIsKept) {
    struct Case {
        const char* stored;
        const char* chosen;  // nullptr: the box is left alone
        const char* written;
    };
    const Case cases[] = {{"3", nullptr, "3"}, {"3", "-2", "-2"}, {"+4", nullptr, "+4"},
                          {"+4", "0", "0"},    {"", nullptr, ""}, {"", "+24", "+24"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + (c.chosen ? c.chosen : "untouched"));
        const std::string file = Plain("gain" + std::to_string(n++) + ".mp3");
        TestLibrary lib(zvtest::MakeTempDir("gain").toStdString(), {Row(file, "G", c.stored)});
        FakeHost host;
        host.library = lib.library.get();
        zv::EditDataCore core(host);
        zv::TrackFields boxes;
        ASSERT_TRUE(core.FormActivate(boxes));
        if (c.chosen) boxes.gain = c.chosen;
        ASSERT_TRUE(core.SaveBtnClick(boxes).tagsWritten);
        EXPECT_EQ(lib.StoredCell(1, "Gain"), c.written);
        TQVID3 tags;
        ASSERT_TRUE(tags.SetFilename(file));
        ASSERT_EQ(tags.ReadID3v2Tag(), 0);
        EXPECT_EQ(tags.Gain(), c.written);
    }
}

// Folder mode edits the file's tags only; the library file is not touched.
TEST_F(EditDataCoreTest, FolderModeWritesNoLibraryRow) {
    const std::string file = Tagged("folder.mp3", "Folk", "Tune");
    const std::string other = Tagged("other.mp3", "x", "y");
    TestLibrary lib(dir, {Row(file, "Lib artist"), Row(other, "Other")});
    const std::string before = zvtest::ReadFile(QString::fromStdString(lib.file));
    FakeHost host;
    host.library = lib.library.get();
    host.libraryShown = false;
    host.selectedFile = file;
    zv::EditDataCore core(host);
    zv::TrackFields boxes;
    boxes.playedTimes = "9 time(s)";
    ASSERT_TRUE(core.FormActivate(boxes));
    EXPECT_FALSE(core.LibraryMode());
    EXPECT_EQ(boxes.artist, "Folk");
    EXPECT_EQ(boxes.playedTimes, "");
    EXPECT_EQ(boxes.gain, "0");
    EXPECT_FALSE(core.SelForwClick(boxes));  // no stepping in a folder
    boxes.artist = "Folder artist";
    const zv::SaveOutcome saved = core.SaveBtnClick(boxes);
    EXPECT_TRUE(saved.tagsWritten);
    EXPECT_FALSE(saved.rowWritten);
    EXPECT_EQ(edtest::OtherReaderFrames(file)["TPE1"], "Folder artist");
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(lib.file)), before);
    EXPECT_EQ(lib.library->GetDBField("Artist", 1), "Lib artist");

    // No file selected in the list: nothing is loaded.
    host.selectedFile.clear();
    zv::TrackFields none;
    none.artist = "as it was";
    EXPECT_FALSE(core.FormActivate(none));
    EXPECT_EQ(none.artist, "as it was");
}

// Library values the boxes cannot show as stored, and a library row whose file is gone.
TEST_F(EditDataCoreTest, GoneFileShowsLibraryValuesAndSaveDoesNothing) {
    struct Case {
        const char* intro;
        const char* gain;
        const char* shownIntro;
        const char* shownGain;
    };
    const Case cases[] = {{"", "0", "0:00", "0"},
                          {"10:00", "+1", "0:00", "+1"},
                          {"1:05", "3", "1:05", ""},
                          {"0:5", "", "0:00", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intro);
        const std::string libDir = zvtest::MakeTempDir("gone").toStdString();
        TestLibrary lib(libDir, {Row(dir + "/missing.mp3", "Gone artist", c.gain, c.intro)});
        const std::string before = zvtest::ReadFile(QString::fromStdString(lib.file));
        FakeHost host;
        host.library = lib.library.get();
        zv::EditDataCore core(host);
        zv::TrackFields boxes;
        ASSERT_TRUE(core.FormActivate(boxes));
        EXPECT_EQ(boxes.artist, "Gone artist");
        EXPECT_EQ(boxes.intro, c.shownIntro);
        EXPECT_EQ(boxes.gain, c.shownGain);
        EXPECT_EQ(boxes.v1Genre, "Blues");
        EXPECT_FALSE(core.ID3().FileOK());
        boxes.artist = "Changed";
        const zv::SaveOutcome out = core.SaveBtnClick(boxes);
        EXPECT_FALSE(out.ran);
        EXPECT_EQ(out.warning, "");
        EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/missing.mp3")));
        EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(lib.file)), before);
    }
}

// The empty library (one row without a file): empty boxes, and Save neither writes a file nor
// the library. Without a library the editor is in folder mode.
TEST_F(EditDataCoreTest, EmptyLibraryAndNoLibrary) {
    TestLibrary lib(dir, {});
    const std::string before = zvtest::ReadFile(QString::fromStdString(lib.file));
    FakeHost host;
    host.library = lib.library.get();
    zv::EditDataCore core(host);
    zv::TrackFields boxes;
    boxes.artist = "typed before";
    EXPECT_TRUE(core.FormActivate(boxes));
    EXPECT_EQ(boxes.artist, "");
    EXPECT_EQ(boxes.fileName, "");
    boxes.artist = "x";
    EXPECT_FALSE(core.SaveBtnClick(boxes).ran);
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(lib.file)), before);
    EXPECT_EQ(lib.library->GetDBField("Artist", 1), "");

    host.library = nullptr;
    EXPECT_FALSE(core.FormActivate(boxes));
    EXPECT_FALSE(core.LibraryMode());
}

}  // namespace
