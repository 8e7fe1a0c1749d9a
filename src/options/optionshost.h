// What the options dialog needs from the main window: the players, the library grid and the
// window's own state. The main window implements it; tests put a recording host in its place.
// UI thread only.
#pragma once

#include <QString>

#include "settings/settings.h"

class TQVCXAudio;

namespace zv {

class SortGridCore;

class OptionsHost {
  public:
    virtual ~OptionsHost() = default;
    // 1 the left deck, 2 the right deck, 3 the pre-listen player; null when there is none.
    virtual TQVCXAudio* OptionsPlayer(int which) = 0;
    // The library grid whose columns the options show and hide; null when there is none.
    virtual SortGridCore* OptionsLibraryGrid() = 0;
    // Applies the stored settings to the main window (everything but the library columns, the
    // players and the pitch range). `font` is the resolved main window font name.
    virtual void ApplySettings(const Settings& settings, const QString& font) = 0;
    // Both deck pitch sliders get this range (1000 is normal speed).
    virtual void SetPitchRange(int low, int high) = 0;
    // The main window's font, at once.
    virtual void SetMainFont(const QString& family, int pointSize) = 0;
    virtual void ShowChangePassword() = 0;
    // Opens one of the about window's web links by its tag.
    virtual void OpenLink(int tag) = 0;
};

}  // namespace zv
