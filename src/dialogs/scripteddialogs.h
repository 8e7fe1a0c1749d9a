// A dialog backend for tests: records every request and answers from a queue (OK / No / an
// empty path when the queue is empty). UI thread only.
#pragma once

#include <deque>
#include <vector>

#include "dialogs/dialogservice.h"

namespace zv {

class ScriptedDialogs : public DialogBackend {
  public:
    DialogResult Show(QWidget* parent, const DialogRequest& request) override;

    std::deque<DialogResult> answers;  // taken front first
    std::vector<DialogRequest> asked;  // every request, in order
};

// Installs a ScriptedDialogs for the lifetime of the guard and restores the real dialogs after.
class ScriptedDialogsGuard {
  public:
    ScriptedDialogsGuard();
    ~ScriptedDialogsGuard();
    ScriptedDialogs& operator*() { return *script_; }
    ScriptedDialogs* operator->() { return script_; }

  private:
    ScriptedDialogs* script_;
};

}  // namespace zv
