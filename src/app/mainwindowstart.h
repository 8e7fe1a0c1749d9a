// The main window's start: what its creation reads from the settings (caption, geometry, border,
// library, folders, players) and what its first activation does (the settings applied, panel
// widths, jingles, the start playlist, the maintenance window for an empty library).
// UI thread only.
#pragma once

class TForm1;

namespace zv {

class MainWindowStart {
  public:
    static void Create(TForm1& form);
    // Does its work on the first activation only.
    static void Activate(TForm1& form);

  private:
    static void ApplyGeometryAndBorder(TForm1& form);
    static void LoadStartPlaylist(TForm1& form);
};

}  // namespace zv
