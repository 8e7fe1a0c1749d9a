/*
 * Answers dialog requests in tests: Show logs each request and replays queued answers, and
 * ScriptedDialogsGuard installs one for its own scope.
 */
#include "dialogs/scripteddialogs.h"

namespace zv {

DialogResult ScriptedDialogs::Show(QWidget*, const DialogRequest& request) {
    asked.push_back(request);
    if (!answers.empty()) {
        DialogResult r = answers.front();
        answers.pop_front();
        return r;
    }
    // An empty queue gives the same answers a giving-way Ask gives, each with an empty path.
    switch (request.kind) {
        case DialogRequest::Kind::YesNo:
            return {DialogAnswer::No, {}};
        case DialogRequest::Kind::YesNoCancel:
        case DialogRequest::Kind::OpenFile:
        case DialogRequest::Kind::SaveFile:
            return {DialogAnswer::Cancel, {}};
        default:
            return {DialogAnswer::Ok, {}};
    }
}

ScriptedDialogsGuard::ScriptedDialogsGuard() {
    auto owned = std::make_unique<ScriptedDialogs>();
    // The raw pointer is kept before ownership moves into Dialogs; the previous backend that
    // SetBackend returns is dropped.
    script_ = owned.get();
    Dialogs::SetBackend(std::move(owned));
    // Cleared so a giving-way flag left by an earlier test cannot bypass the script.
    Dialogs::StopGivingWay();
}

ScriptedDialogsGuard::~ScriptedDialogsGuard() {
    Dialogs::SetBackend(nullptr);
    Dialogs::StopGivingWay();
}

}  // namespace zv
