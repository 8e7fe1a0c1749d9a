// Playlist texts: track info, the save-name rule, integer cells, deck rows.
#include <gtest/gtest.h>

#include "playlist/deckrows.h"
#include "playlist/playlisttexts.h"

using namespace zv::playlist;

TEST(PlaylistTexts, TrackInfo) {
    EXPECT_EQ(TrackInfoText("18734", "-3"), "Duration: 18734\nTime: 3:07\nGain: -3");
    // A damaged duration cell is shown as it is and counts as 0 for the time.
    EXPECT_EQ(TrackInfoText("abc", ""), "Duration: abc\nTime: 0:00\nGain: ");
}

TEST(PlaylistTexts, IntegerCellsAreStrictAndOutOfRangeIsNotANumber) {
    EXPECT_EQ(ParseIntCell("187"), 187);
    EXPECT_EQ(ParseIntCell("-12"), -12);
    EXPECT_EQ(ParseIntCell("+3"), 3);
    for (const char* bad : {"", "+", "-", "12a", " 12", "1.5", "++1", "99999999999", "0x10"})
        EXPECT_FALSE(ParseIntCell(bad).has_value()) << bad;
    EXPECT_EQ(IntCellOrZero("garbage"), 0);
}

TEST(PlaylistTexts, SaveNameReplacesOnlyTheLastExtension) {
    struct Case {
        const char* chosen;
        bool m3u;
        const char* saved;
    };
    const Case cases[] = {
        {"/lists/party.m3u.bak", false, "/lists/party.m3u.npl"},
        {"/lists/party", false, "/lists/party.npl"},
        {"/lists/party", true, "/lists/party.m3u"},
        {"/lists/party.npl", true, "/lists/party.m3u"},
        {"/my.lists/party", false, "/my.lists/party.npl"},  // a dot in a folder is no extension
        {"/lists/.hidden", false, "/lists/.npl"},
        {"/lists/party.", false, "/lists/party.npl"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaylistSaveName(c.chosen, c.m3u), c.saved) << c.chosen;
}

TEST(PlaylistTexts, ExtensionFolderAndName) {
    EXPECT_EQ(LowerExtension("/a/B.M3U"), ".m3u");
    EXPECT_EQ(LowerExtension("/a.b/c"), "");
    EXPECT_EQ(FolderOf("/music/x/a.mp3"), "/music/x/");
    EXPECT_EQ(FolderOf("a.mp3"), "");
    EXPECT_EQ(FileNameOf("/music/x/a.mp3"), "a.mp3");
}

TEST(PlaylistDeckRows, InsertMoveAndRemoveFollowTheEntries) {
    // Three library rows dropped on row 2: each insert is at the drag row, which moves down.
    int deck = 3;
    for (int at = 2; at <= 4; ++at) deck = DeckRowAfterInsert(deck, at);
    EXPECT_EQ(deck, 6);
    EXPECT_EQ(DeckRowAfterInsert(2, 2), 3);
    EXPECT_EQ(DeckRowAfterInsert(1, 2), 1);
    EXPECT_EQ(DeckRowAfterInsert(0, 1), 0);  // no row stays no row

    // Row 5 dragged onto row 2.
    EXPECT_EQ(DeckRowAfterMove(3, 5, 2), 4);
    EXPECT_EQ(DeckRowAfterMove(2, 5, 2), 3);
    EXPECT_EQ(DeckRowAfterMove(1, 5, 2), 1);
    EXPECT_EQ(DeckRowAfterMove(6, 5, 2), 6);
    // Row 2 dragged down onto row 5.
    EXPECT_EQ(DeckRowAfterMove(3, 2, 5), 2);
    EXPECT_EQ(DeckRowAfterMove(5, 2, 5), 4);
    EXPECT_EQ(DeckRowAfterMove(6, 2, 5), 6);
    EXPECT_EQ(DeckRowAfterMove(0, 5, 1), 0);

    EXPECT_EQ(DeckRowAfterRemove(4, 2), 3);
    EXPECT_EQ(DeckRowAfterRemove(2, 4), 2);
    EXPECT_EQ(DeckRowAfterRemove(0, 1), 0);
}
