// The dialogs of a program that runs without a window (zelvaron --automix with no display):
// nobody is there to click, so every message goes to standard error and every question gets
// its safe answer at once (OK, No, Cancel, no file). UI thread only.
#pragma once

#include <cstdio>

#include "dialogs/dialogservice.h"

namespace zv {

class UnattendedDialogs : public DialogBackend {
  public:
    explicit UnattendedDialogs(std::FILE* out = stderr) : out_(out) {}
    DialogResult Show(QWidget* parent, const DialogRequest& request) override;

  private:
    std::FILE* out_;
};

// Whether a program asked for `--automix` runs without a window: no display is named, and the
// platform is left to the program or is the offscreen one.
bool RunsWithoutDisplay();

}  // namespace zv
