/*
 * Implements the change-password dialog: two masked edits, an OK/Cancel row and a key filter on
 * the edits. Enter or Down in the first edit moves to the second. Enter in the second, or a click
 * on OK, runs Wijzig, which validates both entries with ValidateNewPassword and writes the new
 * digest through the PasswordStore. A fault shows a warning and empties both edits. A failed write
 * shows the reason and leaves the dialog open with the entries kept; success accepts.
 */
#include "security/ui/changepassword.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/dialogservice.h"
#include "security/passwordcheck.h"
#include "security/ui/okcancelrow.h"

TChangePassword::TChangePassword(const QString& appDir, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      store_(appDir.toStdString()) {
    setObjectName(QStringLiteral("ChangePassword"));
    setWindowTitle(QStringLiteral("Change password"));
    auto* layout = new QVBoxLayout(this);
    auto* newPassword = new QLabel(QStringLiteral("Fill in the new password:"), this);
    newPassword->setObjectName(QStringLiteral("NewPassword"));
    layout->addWidget(newPassword);
    NewPaswoord = new QLineEdit(this);
    NewPaswoord->setObjectName(QStringLiteral("NewPaswoord"));
    NewPaswoord->setEchoMode(QLineEdit::Password);
    layout->addWidget(NewPaswoord);
    auto* newPasswordAgain = new QLabel(QStringLiteral("Fill in the new password again:"), this);
    newPasswordAgain->setObjectName(QStringLiteral("NewPasswordAgain"));
    layout->addWidget(newPasswordAgain);
    NewPaswoordCheck = new QLineEdit(this);
    NewPaswoordCheck->setObjectName(QStringLiteral("NewPaswoordCheck"));
    NewPaswoordCheck->setEchoMode(QLineEdit::Password);
    layout->addWidget(NewPaswoordCheck);
    zv::AddOkCancelRow(this, layout, OKBtn, CancelBtn);
    // Enter in the edits is theirs (next field, or change), not the default button's.
    OKBtn->setAutoDefault(false);
    OKBtn->setDefault(false);
    CancelBtn->setAutoDefault(false);
    // Key presses reach eventFilter before the edits see them.
    NewPaswoord->installEventFilter(this);
    NewPaswoordCheck->installEventFilter(this);
    connect(OKBtn, &QPushButton::clicked, this, &TChangePassword::OKBtnClick);
}

void TChangePassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every showing starts empty, so a dialog shown again displays no earlier entry.
    ClearPass();
}

void TChangePassword::ClearPass() {
    NewPaswoord->setFocus();
    NewPaswoord->clear();
    NewPaswoordCheck->clear();
}

void TChangePassword::OKBtnClick() {
    Wijzig();
}

bool TChangePassword::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are examined; every other event goes to QDialog's own filter.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // focusNextChild follows the tab order, which here is the creation order, so the focus goes to
    // the second edit.
    if (watched == NewPaswoord && (enter || key == Qt::Key_Down)) {
        focusNextChild();  // PaswoordKeyDown
        return true;
    }
    // Returning true consumes the key, so the edit does not also handle it.
    if (watched == NewPaswoordCheck && enter) {
        Wijzig();  // NewPaswoordCheckKeyDown; the Enter itself is dropped
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TChangePassword::Refuse(const QString& message) {
    zv::Dialogs::Warning(this, message);
    ClearPass();
}

void TChangePassword::Wijzig() {
    const std::string first = NewPaswoord->text().toStdString();
    // toStdString yields UTF-8. Length is tested before equality, so the entries "abc" and "abd"
    // report TooShort.
    switch (zv::ValidateNewPassword(first, NewPaswoordCheck->text().toStdString())) {
        case zv::NewPasswordFault::TooShort:
            Refuse(TooShort);
            return;
        case zv::NewPasswordFault::Mismatch:
            Refuse(NotSame);
            return;
        case zv::NewPasswordFault::None:
            break;
    }
    std::string error;
    // first is the text that was just validated, so the digest is made from exactly what was
    // checked.
    if (!store_.Write(first, &error)) {
        // The old password stays in force; saying so beats a silent success.
        zv::Dialogs::Warning(this, SaveFailed.arg(QString::fromStdString(error)));
        return;
    }
    // The dialog closes with Accepted only after the file has been written.
    accept();
}
