// The options' widget-free rules: equalizer bands, pitch range, column visibility and the choice
// of an output device that may be away.
#include <gtest/gtest.h>

#include "grid/sortgridcore.h"
#include "options/optionslogic.h"

namespace {

TEST(EqualizerLevels, EachSliderDrivesItsBandsOnBothChannelsAndOffIsFlat) {
    zv::EqualizerSettings eq;
    for (int b = 0; b < zv::kEqBands; ++b) eq.Bands[b] = b + 1;  // slider b+1 at level b+1
    eq.Bands[9] = -30;
    eq.On = 1;
    const auto info = zv::EqualizerLevels(eq);
    // Which slider each of the 32 bands follows (75 Hz first, 16 kHz last).
    const int slider[32] = {0, 1, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 6, 7, 7,
                            7, 7, 7, 8, 8, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9};
    for (int band = 0; band < 32; ++band) {
        EXPECT_EQ(info.left[band], eq.Bands[slider[band]]) << band;
        EXPECT_EQ(info.right[band], eq.Bands[slider[band]]) << band;
    }
    for (int off : {0, 2}) {  // a greyed switch is not lit either
        eq.On = off;
        const auto flat = zv::EqualizerLevels(eq);
        for (int band = 0; band < 32; ++band) EXPECT_EQ(flat.left[band] | flat.right[band], 0) << band;
    }
}

TEST(PitchRange, PositionsGiveFiveTenTwentyAndFortyPercent) {
    const int expected[4] = {50, 100, 200, 400};
    for (int p = 0; p < 4; ++p) EXPECT_EQ(zv::PitchHalfRange(p), expected[p]) << p;
}

TEST(ShowColumn, TheTitledColumnOrTheLastOneIsShownOrHidden) {
    zv::SortGridCore grid;
    const char* headers[] = {"File", "Artist", "Album", "Time", "Played times"};
    grid.SetColCount(5);
    for (int c = 0; c < 5; ++c) grid.SetCells(c, 0, headers[c]);
    const int last = grid.ColCount() - 1;
    int album = -1;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.CellView(c, 0) == "Album") album = c;
    ASSERT_GE(album, 0);

    zv::ShowColumn(grid, false, "Album", 64);
    EXPECT_EQ(grid.ColWidths(album), -1);
    zv::ShowColumn(grid, true, "Album", 64);
    EXPECT_EQ(grid.ColWidths(album), 64);
    // A title the grid does not have (a language file that renamed a column) hits the last one.
    const int albumWidth = grid.ColWidths(album);
    zv::ShowColumn(grid, false, "Albumtitel", 64);
    EXPECT_EQ(grid.ColWidths(last), -1);
    EXPECT_EQ(grid.ColWidths(album), albumWidth);
    zv::ShowColumn(grid, true, "Albumtitel", 80);
    EXPECT_EQ(grid.ColWidths(last), 80);

    zv::SortGridCore empty;
    empty.SetColCount(0);
    zv::ShowColumn(empty, false, "Album", 64);  // nothing to hide, and no crash
}

TEST(OutputDevice, StoredCardIsFoundByNameElseTheDefaultPlaysAndItIsMissing) {
    const QStringList devices = {"Default", "ALSA: Onboard", "ALSA: USB Audio"};
    struct Case {
        int index;
        const char* card;
        int expected;
        bool missing;
    } cases[] = {
        {0, "", 0, false},                 // the default
        {2, "ALSA: USB Audio", 2, false},  // where it was
        {1, "ALSA: USB Audio", 2, false},  // numbered differently now: found by its name
        {2, "ALSA: Gone", 0, true},        // unplugged: the default plays in its place
        {1, "", 1, false},                 // no name stored: the index counts
        {7, "", 0, true},                  // an index past the list
    };
    for (const Case& c : cases) {
        const zv::OutputChoice choice = zv::ResolveOutputDevice(c.index, c.card, devices);
        EXPECT_EQ(choice.index, c.expected) << c.index << " " << c.card;
        EXPECT_EQ(choice.missing, c.missing) << c.index << " " << c.card;
    }
}

}  // namespace
