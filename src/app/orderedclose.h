// The main window's close in its order: refused while a deck plays (safe close), then automix
// off, every player stopped, the playlist and grid widths saved, and the window's state written
// to the settings. UI thread only.
#pragma once

class TForm1;

namespace zv {

class OrderedClose {
  public:
    // With `mayRefuse` false (a signal from the system) it never refuses and shows nothing.
    // Returns true when the program shuts down.
    static bool Run(TForm1& form, bool mayRefuse);

  private:
    static void StoreWindowState(TForm1& form);
};

}  // namespace zv
