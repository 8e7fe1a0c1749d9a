/*
 * Every operator question goes through Ask. Ask either answers at once while the program gives way
 * to a close, or hands the request to the current backend. That backend lives in a function-local
 * static that starts as QtDialogBackend, which turns each request kind into a QMessageBox or a
 * QFileDialog and maps the button or path back into a DialogResult. SetBackend swaps the backend.
 * GiveWayToClose sets the shared flag and then rejects the modal dialogs that are open.
 */
#include "dialogs/dialogservice.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace zv {

namespace {

// An empty caption falls back to the application's display name, and an empty display name falls
// back to a fixed name.
QString Title(const QString& caption) {
    if (!caption.isEmpty()) return caption;
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Zelvaron") : name;
}

class QtDialogBackend : public DialogBackend {
  public:
    DialogResult Show(QWidget* parent, const DialogRequest& r) override {
        DialogResult result;
        switch (r.kind) {
            case DialogRequest::Kind::Warning:
                Box(parent, QMessageBox::Warning, r.caption, r.text, QMessageBox::Ok, QMessageBox::Ok);
                result.answer = DialogAnswer::Ok;
                break;
            case DialogRequest::Kind::Information:
                Box(parent, QMessageBox::Information, r.caption, r.text, QMessageBox::Ok, QMessageBox::Ok);
                result.answer = DialogAnswer::Ok;
                break;
            case DialogRequest::Kind::YesNo: {
                const int b = Box(parent, QMessageBox::Warning, r.caption, r.text,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
                result.answer = b == QMessageBox::Yes ? DialogAnswer::Yes : DialogAnswer::No;
                break;
            }
            case DialogRequest::Kind::YesNoCancel: {
                const int b = Box(parent, QMessageBox::Question, r.caption, r.text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
                // Yes and No map directly; any other result, including Escape, which Box binds to
                // Cancel for this box, becomes Cancel.
                result.answer = b == QMessageBox::Yes  ? DialogAnswer::Yes
                                : b == QMessageBox::No ? DialogAnswer::No
                                                       : DialogAnswer::Cancel;
                break;
            }
            case DialogRequest::Kind::OpenFile:
                result.path = QFileDialog::getOpenFileName(parent, r.text, r.folder, r.filter);
                // The file dialog reports a cancel as an empty path, so an empty path is read as
                // Cancel.
                result.answer = result.path.isEmpty() ? DialogAnswer::Cancel : DialogAnswer::Ok;
                break;
            case DialogRequest::Kind::SaveFile: {
                // With folder "/music" and name "a.npl" the dialog starts at "/music/a.npl";
                // without a name it starts in the folder itself.
                const QString start = r.fileName.isEmpty() ? r.folder : r.folder + '/' + r.fileName;
                result.path =
                    QFileDialog::getSaveFileName(parent, r.text, start, r.filter, &result.selectedFilter);
                result.answer = result.path.isEmpty() ? DialogAnswer::Cancel : DialogAnswer::Ok;
                break;
            }
        }
        return result;
    }

  private:
    static int Box(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def) {
        QMessageBox box(icon, Title(caption), text, buttons, parent);
        box.setDefaultButton(def);
        // Escape is tied to Cancel when the box has it, else to No, so a yes/no box closed by
        // Escape reads as No; an OK-only box sets no escape button.
        if (buttons & QMessageBox::Cancel)
            box.setEscapeButton(QMessageBox::Cancel);
        else if (buttons & QMessageBox::No)
            box.setEscapeButton(QMessageBox::No);
        // exec runs a local event loop until the box closes and returns the standard button that
        // ended it.
        return box.exec();
    }
};

std::unique_ptr<DialogBackend>& Backend() {
    static std::unique_ptr<DialogBackend> backend = std::make_unique<QtDialogBackend>();
    return backend;
}

bool& GivingWayFlag() {
    static bool givingWay = false;
    return givingWay;
}

DialogResult Ask(QWidget* parent, DialogRequest request) {
    // YesNo gets No, Warning and Information get Ok, and YesNoCancel and both file kinds get
    // Cancel with an empty path.
    if (GivingWayFlag()) {
        // Nobody is there to answer any more: the answer that changes nothing.
        DialogResult none;
        none.answer =
            request.kind == DialogRequest::Kind::YesNo ? DialogAnswer::No
            : request.kind == DialogRequest::Kind::Warning || request.kind == DialogRequest::Kind::Information
                ? DialogAnswer::Ok
                : DialogAnswer::Cancel;
        return none;
    }
    return Backend()->Show(parent, request);
}

}  // namespace

void Dialogs::Warning(QWidget* parent, const QString& text, const QString& caption) {
    // The request fields go in declaration order: kind, text, folder, fileName, filter, caption.
    Ask(parent, {DialogRequest::Kind::Warning, text, {}, {}, {}, caption});
}

bool Dialogs::YesNo(QWidget* parent, const QString& text, const QString& caption) {
    return Ask(parent, {DialogRequest::Kind::YesNo, text, {}, {}, {}, caption}).answer == DialogAnswer::Yes;
}

DialogAnswer Dialogs::YesNoCancel(QWidget* parent, const QString& text, const QString& caption) {
    return Ask(parent, {DialogRequest::Kind::YesNoCancel, text, {}, {}, {}, caption}).answer;
}

void Dialogs::Information(QWidget* parent, const QString& text, const QString& caption) {
    Ask(parent, {DialogRequest::Kind::Information, text, {}, {}, {}, caption});
}

QString Dialogs::OpenFile(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filter) {
    // The caption argument travels in text, which the file dialogs use as their title.
    return Ask(parent, {DialogRequest::Kind::OpenFile, caption, folder, {}, filter, {}}).path;
}

QString Dialogs::SaveFile(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& proposedName, const QString& filter, QString* selectedFilter) {
    DialogResult result =
        Ask(parent, {DialogRequest::Kind::SaveFile, caption, folder, proposedName, filter, {}});
    if (selectedFilter) *selectedFilter = result.selectedFilter;
    return result.path;
}

std::unique_ptr<DialogBackend> Dialogs::SetBackend(std::unique_ptr<DialogBackend> backend) {
    // The old backend is moved out first so it can be returned; a null argument installs a fresh
    // Qt backend, so this call never leaves Backend() empty.
    auto previous = std::move(Backend());
    Backend() = backend ? std::move(backend) : std::make_unique<QtDialogBackend>();
    return previous;
}

void Dialogs::CancelAllOpen() {
    // Every modal box and file dialog runs its own event loop; rejecting it ends that loop.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible() && dialog->isModal())
            dialog->reject();
    }
}

void Dialogs::GiveWayToClose() {
    // The flag is set before the open dialogs are rejected, so any request made as their loops
    // return is answered at once instead of opening a new dialog.
    GivingWayFlag() = true;
    CancelAllOpen();
}

bool Dialogs::GivingWay() {
    return GivingWayFlag();
}

void Dialogs::StopGivingWay() {
    GivingWayFlag() = false;
}

}  // namespace zv
