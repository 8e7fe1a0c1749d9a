/*
 * Turns stored option values into what the deck players, the pitch sliders and the library grid
 * take. Each function is a pure mapping except ShowColumn, which sets one column width of the grid
 * it is given.
 */
#include "options/optionslogic.h"

#include <algorithm>
#include <string>

#include "grid/sortgridcore.h"

namespace zv {

audio::XA_EqualizerInfo EqualizerLevels(const EqualizerSettings& eq) {
    // The first of the 32 bands each of the ten sliders drives; it drives up to the next one.
    static constexpr int kFirstBand[kEqBands + 1] = {0, 1, 2, 3, 5, 7, 10, 14, 19, 25, 32};
    audio::XA_EqualizerInfo info{};
    if (eq.On != 1) return info;
    for (int b = 0; b < kEqBands; ++b) {
        // Slider b sets bands kFirstBand[b] up to kFirstBand[b+1]-1, so slider 4 sets bands 5 and
        // 6 and slider 9 sets the seven bands 25 to 31; a level outside -128..127 is clamped so it
        // fits the signed byte.
        const auto level = static_cast<int8_t>(std::clamp(eq.Bands[b], -128, 127));
        for (int band = kFirstBand[b]; band < kFirstBand[b + 1]; ++band) {
            info.left[band] = level;
            info.right[band] = level;
        }
    }
    return info;
}

int PitchHalfRange(int position) {
    switch (position) {
        case 0:
            return 50;
        case 3:
            return 400;
        default:
            // Positions 1 and 2 give 100 and 200; a position below 0 counts as 1 and one above 3
            // counts as 2.
            return std::clamp(position, 1, 2) * 100;
    }
}

int FontPointSize(int index) {
    return 6 + std::clamp(index, 0, 6);
}

void ShowColumn(SortGridCore& grid, bool shown, const QString& title, int width) {
    if (grid.ColCount() == 0) return;
    const std::string wanted = title.toStdString();
    int col = grid.ColCount() - 1;
    for (int c = 0; c < grid.ColCount(); ++c) {
        if (grid.CellView(c, 0) == wanted) {
            col = c;
            break;
        }
    }
    grid.SetColWidths(col, shown ? width : -1);
}

OutputChoice ResolveOutputDevice(int storedIndex, const QString& storedCard, const QStringList& devices) {
    if (storedIndex == 0 && storedCard.isEmpty()) return {0, false};
    if (!storedCard.isEmpty()) {
        if (storedIndex >= 0 && storedIndex < devices.size() && devices[storedIndex] == storedCard)
            return {storedIndex, false};
        // Searching from 1 skips the default entry: with devices {"Default", "A", "B"}, a stored
        // index 1 and card "B", the check at 1 fails and "B" is found at 2.
        const int found = devices.indexOf(storedCard, 1);
        if (found > 0) return {found, false};
        return {0, true};
    }
    if (storedIndex > 0 && storedIndex < devices.size()) return {storedIndex, false};
    return {0, true};
}

}  // namespace zv
