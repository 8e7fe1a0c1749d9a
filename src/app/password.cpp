/*
 * Builds a password prompt: a label, a masked line edit and an OK/Cancel row, with OK accepting
 * the dialog.
 */
#include "app/password.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/okcancelrow.h"

TPassword::TPassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Password"));
    setWindowTitle(QStringLiteral("Security"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Fill in the password:"), this));
    Paswoord = new QLineEdit(this);
    Paswoord->setEchoMode(QLineEdit::Password);
    layout->addWidget(Paswoord);
    // OKBtn is only set by this call, so the connect below must follow it.
    zv::AddOkCancelRow(this, layout, OKBtn, CancelBtn);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}
