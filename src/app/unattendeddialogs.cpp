/*
 * Answers dialog requests without showing anything. Messages go to out_, and every question
 * returns at once.
 */
#include "app/unattendeddialogs.h"

#include <QtGlobal>

namespace zv {

DialogResult UnattendedDialogs::Show(QWidget*, const DialogRequest& request) {
    using Kind = DialogRequest::Kind;
    DialogResult result;
    switch (request.kind) {
        case Kind::Warning:
        case Kind::Information: {
            // One line per message: a journal shows each as one entry.
            QString text = request.text;
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            // Converted to the local 8-bit encoding, as the terminal or journal expects it.
            std::fprintf(out_, "zelvaron: %s\n", text.toLocal8Bit().constData());
            // Flushed at once so each message appears even if the program stops right after.
            std::fflush(out_);
            result.answer = DialogAnswer::Ok;
            break;
        }
        case Kind::YesNo:
            result.answer = DialogAnswer::No;
            break;
        case Kind::YesNoCancel:
        case Kind::OpenFile:
        case Kind::SaveFile:
            result.answer = DialogAnswer::Cancel;
            break;
    }
    return result;
}

// Any named X11 or Wayland display means a window can be shown.
bool RunsWithoutDisplay() {
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An unset QT_QPA_PLATFORM or "offscreen" counts as headless; any other platform does not.
    return platform.isEmpty() || platform == "offscreen";
}

}  // namespace zv
