// How the rows loaded in the decks follow entries that are inserted, moved or removed.
// Row 0 means "no row" and never changes. Pure functions; any thread.
#pragma once

namespace zv::playlist {

// A row is inserted at `at` (the old rows from `at` down move one lower).
constexpr int DeckRowAfterInsert(int deckRow, int at) {
    return (deckRow > 0 && deckRow >= at) ? deckRow + 1 : deckRow;
}

// The row `from` is taken out and put back at `to` (the rows between shift by one). The moved
// entry itself is not handled here: its new row is `to` (the caller looks at its mark).
constexpr int DeckRowAfterMove(int deckRow, int from, int to) {
    if (deckRow <= 0) return deckRow;
    if (deckRow < from && deckRow >= to) return deckRow + 1;
    if (from < deckRow && to >= deckRow) return deckRow - 1;
    return deckRow;
}

// The row `removed` is deleted (the later rows move one up).
constexpr int DeckRowAfterRemove(int deckRow, int removed) {
    return (deckRow > 0 && deckRow > removed) ? deckRow - 1 : deckRow;
}

}  // namespace zv::playlist
