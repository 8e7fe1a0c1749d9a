/*
 * Builds the fixture in dependency order: two players whose engine factories write to separate
 * logs, the playlist columns, the deck pair over all of them, and a temporary directory. Helpers
 * fill the playlist grid and read its marks back. State fakes a player notice by borrowing the
 * serial of a command the scripted engine just logged. Forget empties both logs, so each test sees
 * only commands sent after setup.
 */
#include "decktestbed.h"

#include "support/mp3fixtures.h"
#include "support/testenv.h"

namespace zvtest {

// Each factory captures this and writes to log1 or log2 when it runs, so each player's commands
// land in its own log.
DeckTestBed::DeckTestBed() {
    player1 =
        std::make_unique<TQVCXAudio>(nullptr, [this] { return std::make_unique<ScriptedEngine>(log1); });
    // These object names are the deck names that LoadAndPlay passes to PlayTrack.
    player1->setObjectName("Player1");
    player2 =
        std::make_unique<TQVCXAudio>(nullptr, [this] { return std::make_unique<ScriptedEngine>(log2); });
    player2->setObjectName("Player2");
    playlist.SetupColumns("Artist", "Title");
    // Built last, because it takes references to both players, the playlist, host, settings and
    // clock.
    pair = std::make_unique<zv::DeckPair>(*player1, *player2, playlist, host, settings, clock);
    dir = MakeTempDir("decks").toStdString();
    // Drops whatever the engines logged during construction, so Sent starts empty in every test.
    Forget();
}

DeckTestBed::~DeckTestBed() {
    pair.reset();
}

std::string DeckTestBed::Track(int lengthMs) {
    Mp3Recipe recipe;
    recipe.lengthMs = lengthMs;
    return MakeMp3(recipe);
}

std::string DeckTestBed::Junk() {
    const std::string path = dir + "/junk.mp3";
    // 4000 bytes of 'x' under an .mp3 name give a file that is not MPEG audio.
    WriteFile(QString::fromStdString(path), std::string(4000, 'x'));
    return path;
}

void DeckTestBed::SetEntries(const std::vector<Entry>& entries) {
    playlist.ClearList();
    // Row 0 is the header and data starts at row 1; the grid keeps at least two rows, so 3 entries
    // give 4 rows and none gives 2.
    grid.SetRowCount(int(entries.size()) + 1 < 2 ? 2 : int(entries.size()) + 1);
    int row = 1;
    for (const Entry& e : entries) {
        grid.SetRows(row++,
                     {e.mark, e.artist, e.title, e.file, e.duration, e.gain, e.intro, e.outro, e.segue});
    }
}

std::vector<std::string> DeckTestBed::Marks() const {
    std::vector<std::string> marks;
    // Starts at row 1 to skip the header.
    for (int r = 1; r < grid.RowCount(); ++r) marks.push_back(grid.Cells(zv::playlist::kColMark, r));
    return marks;
}

void DeckTestBed::State(int deck, int state) {
    // The player raises "ended" itself after its run-out; the decks see only that event.
    if (state == 3) return pair->PlayerNotifyPlayerState(deck, 3);
    // Any command carries the serial of the player's latest open; ask for one and forget it.
    (deck == 2 ? player2 : player1)->GetPlayerMode();
    // The probe command is removed, so Sent and Codes never show it; the notice below reuses its
    // serial.
    const unsigned serial = Log(deck)->commands.back().serial;
    Log(deck)->commands.pop_back();
    Log(deck)->notify(StateNotice(state, serial));
}

void DeckTestBed::Forget() {
    log1->commands.clear();
    log2->commands.clear();
}

void DeckTestBed::LoadAndPlay(int deck, int row) {
    ASSERT_EQ(pair->PlayTrack("Playlist", deck == 2 ? "Player2" : "Player1", row), 1);
    // PlayTrack must report 1 before the deck is told it is playing (state 1).
    State(deck, 1);
}

}  // namespace zvtest
