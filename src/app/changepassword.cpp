/*
 * Builds the change-password dialog: two masked line edits, one for the new password and one for
 * typing it again, then an OK and Cancel row from AddOkCancelRow that fills OKBtn and CancelBtn.
 * The dialog does not compare the two entries itself.
 */
#include "app/changepassword.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/okcancelrow.h"

TChangePassword::TChangePassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ChangePassword"));
    setWindowTitle(QStringLiteral("Change password"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Fill in the new password:"), this));
    NewPaswoord = new QLineEdit(this);
    NewPaswoord->setEchoMode(QLineEdit::Password);
    layout->addWidget(NewPaswoord);
    layout->addWidget(new QLabel(QStringLiteral("Fill in the new password again:"), this));
    NewPaswoordCheck = new QLineEdit(this);
    NewPaswoordCheck->setEchoMode(QLineEdit::Password);
    layout->addWidget(NewPaswoordCheck);
    zv::AddOkCancelRow(this, layout, OKBtn, CancelBtn);
}
