// The set-up menu under the Setup button (library maintenance, options, the management
// functions' open/close entry, colours, "Use cue for DJ'ing", information) and the segue menu.
// It fills the main window's menu fields and connects them to its handlers. UI thread only.
#pragma once

class TForm1;

namespace zv {

class SetupMenu {
  public:
    // Builds both menus on `form` and the lock of the management entries.
    static void Build(TForm1& form);
    // Pops the set-up menu up beside the Setup button.
    static void Popup(TForm1& form);
};

}  // namespace zv
