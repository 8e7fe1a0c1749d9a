// The widget-free rules of the options dialog: equalizer levels, the pitch range, library column
// visibility and the choice of an output device that may have gone away.
#pragma once

#include <QString>
#include <QStringList>

#include "audio/xamessage.h"
#include "settings/settings.h"

namespace zv {

class SortGridCore;

// The 64 levels (32 left, then the same 32 right) handed to a deck's player: each band of the
// ten sliders covers one or more of the 32 bands; all zero when the equalizer is off.
audio::XA_EqualizerInfo EqualizerLevels(const EqualizerSettings& eq);

// Half the pitch range around 1000 for a pitch bar position (0..3): 50, 100, 200, 400.
int PitchHalfRange(int position);

// The font sizes offered, "6" to "12"; the setting is an index into them.
int FontPointSize(int index);

// The library column whose header is `title` (the last column when none is) gets `width` when
// `shown`, else it is hidden (width -1).
void ShowColumn(SortGridCore& grid, bool shown, const QString& title, int width);

// Which device of `devices` (index 0 the system default) plays for a stored choice. The stored
// description is looked for first, so that a card found under another number is still used;
// without one the stored index counts. A card that is not there gives the default and `missing`.
struct OutputChoice {
    int index = 0;
    bool missing = false;
};
OutputChoice ResolveOutputDevice(int storedIndex, const QString& storedCard, const QStringList& devices);

}  // namespace zv
