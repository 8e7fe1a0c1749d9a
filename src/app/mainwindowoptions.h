// How the stored options show on the main window: border switches, panels, menu items, grids.
// UI thread only.
#pragma once

#include <QString>

#include "settings/settings.h"

class TForm1;

namespace zv {

// Applies `settings` to the main window. `font` is the main window's font name; the start-up
// switches (automix, crossfader) count only while `starting`.
void ApplyMainWindowSettings(TForm1& form, const Settings& settings, const QString& font, bool starting);

}  // namespace zv
