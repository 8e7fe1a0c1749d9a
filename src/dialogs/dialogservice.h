// The one way every window asks or tells the operator something: message boxes and the file
// open/save dialogs. Tests replace the backend with a script that records each question and
// gives the scripted answer. UI thread only.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace zv {

enum class DialogAnswer { Ok, Yes, No, Cancel };

// What a dialog asks; a backend sees each request in full.
struct DialogRequest {
    enum class Kind { Warning, YesNo, YesNoCancel, Information, OpenFile, SaveFile };
    Kind kind;
    QString text;      // message text, or the file dialog's caption
    QString folder;    // file dialogs: the folder they start in
    QString fileName;  // save dialog: the proposed name
    QString filter;    // file dialogs: "Playlists (*.npl *.m3u)" style filter
    QString caption;   // message boxes: the window title (the program's name when empty)
};

struct DialogResult {
    DialogAnswer answer = DialogAnswer::Ok;
    QString path;                 // file dialogs: the chosen path, empty when cancelled
    QString selectedFilter = {};  // file dialogs: the filter entry chosen (empty when unknown)
};

class DialogBackend {
  public:
    virtual ~DialogBackend() = default;
    virtual DialogResult Show(QWidget* parent, const DialogRequest& request) = 0;
};

class Dialogs {
  public:
    // A warning box with an OK button (refusals, failures).
    // Message boxes carry the program's name as their title unless a caption is given.
    static void Warning(QWidget* parent, const QString& text, const QString& caption = QString());
    // A yes/no question with the exclamation icon and "No" as the default; true for Yes.
    static bool YesNo(QWidget* parent, const QString& text, const QString& caption = QString());
    // Yes, No or Cancel (Cancel on Escape).
    static DialogAnswer YesNoCancel(QWidget* parent, const QString& text, const QString& caption = QString());
    // An information box with an OK button.
    static void Information(QWidget* parent, const QString& text, const QString& caption = QString());
    // File dialogs; an empty result means cancelled.
    static QString OpenFile(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter);
    // `selectedFilter` (optional) receives the filter entry the operator chose.
    static QString SaveFile(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& proposedName, const QString& filter,
                            QString* selectedFilter = nullptr);

    // Replaces the backend (tests); nullptr restores the real dialogs. Returns the previous one.
    static std::unique_ptr<DialogBackend> SetBackend(std::unique_ptr<DialogBackend> backend);

    // Closes every dialog that is showing as if cancelled (used when the program must end now).
    static void CancelAllOpen();
    // The system is closing the program (SIGTERM, SIGINT, SIGHUP): every dialog that is showing
    // is cancelled, and from now on every request is answered at once without showing anything
    // (OK, No, Cancel, no file), at whatever stage of start-up or shut-down it comes.
    static void GiveWayToClose();
    static bool GivingWay();
    // Shows dialogs again (tests that go on after a simulated close).
    static void StopGivingWay();
};

}  // namespace zv
