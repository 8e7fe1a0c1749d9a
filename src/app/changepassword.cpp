#include "changepassword.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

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
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}
