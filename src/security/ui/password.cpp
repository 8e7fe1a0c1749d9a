/*
 * Implements the management password prompt: one masked edit and an OK/Cancel row whose OK is the
 * dialog's default button, so Enter in the edit presses OK. OKBtnClick checks the typed text
 * against the kept password with CheckPassword and closes the dialog whatever the verdict.
 */
#include "security/ui/password.h"

#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/dialogservice.h"
#include "security/passwordcheck.h"
#include "security/ui/okcancelrow.h"

TPassword::TPassword(const QString& appDir, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      store_(appDir.toStdString()) {
    setObjectName(QStringLiteral("Password"));
    setWindowTitle(QStringLiteral("Security"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Fill in the password:"), this));
    Paswoord = new QLineEdit(this);
    Paswoord->setObjectName(QStringLiteral("Paswoord"));
    Paswoord->setEchoMode(QLineEdit::Password);
    layout->addWidget(Paswoord);
    zv::AddOkCancelRow(this, layout, OKBtn, CancelBtn);
    connect(OKBtn, &QPushButton::clicked, this, &TPassword::OKBtnClick);
}

void TPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ClearPass();
}

void TPassword::ClearPass() {
    Paswoord->clear();
    Paswoord->setFocus();
}

void TPassword::OKBtnClick() {
    // The file is read at each check: a password changed meanwhile counts at once.
    const std::string typed = Paswoord->text().toStdString();
    // toStdString gives UTF-8, the encoding that CheckPassword and the kept digests use.
    switch (zv::CheckPassword(typed, store_.Read())) {
        case zv::PasswordVerdict::Accepted:
            // Accepted is the only outcome that lets OpenbeheerClick open the functions.
            accept();
            return;
        case zv::PasswordVerdict::Wrong:
            zv::Dialogs::Warning(this, PassWrong);
            // Wrong shows a warning first and TooShort closes without a message; both end as
            // rejected.
            break;
        case zv::PasswordVerdict::TooShort:
            break;
    }
    reject();
}
