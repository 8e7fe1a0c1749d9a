// The main window as the options dialog's host: the players, the library grid, the stored
// settings applied to the window, the pitch range and the font; also the pages the main window's
// parts add to the dialog and the device lists the left deck's player reports. UI thread only.
#pragma once

#include "options/optionshost.h"

class TForm1;
class TOptions;

namespace zv {

class MainOptionsHost : public OptionsHost {
  public:
    explicit MainOptionsHost(TForm1& form) : form_(form) {}

    // Becomes `options`' host and adds the main window's pages to it.
    void Attach(TOptions& options);

    TQVCXAudio* OptionsPlayer(int which) override;
    SortGridCore* OptionsLibraryGrid() override;
    void ApplySettings(const Settings& settings, const QString& font) override;
    void SetPitchRange(int low, int high) override;
    void SetMainFont(const QString& family, int pointSize) override;
    void ShowChangePassword() override;
    void OpenLink(int tag) override;

  private:
    TForm1& form_;
};

}  // namespace zv
