// The change-password window of the management functions ("Change password"). UI thread only.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "security/passwordstore.h"

class TChangePassword : public QDialog {
    Q_OBJECT
  public:
    // `appDir` ends with '/'; the new password is kept in its data folder.
    explicit TChangePassword(const QString& appDir, QWidget* parent = nullptr);

    // Puts the focus into the first edit and empties both (on every showing).
    void ClearPass();
    void OKBtnClick();
    // Validates the two entries and keeps the password; stays open on a fault.
    void Wijzig();

    // PBKDF2 rounds of newly kept passwords (tests lower them).
    zv::PasswordStore& Store() { return store_; }

    QLineEdit* NewPaswoord;
    QLineEdit* NewPaswoordCheck;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // Message texts; a language file may replace them. %1 in SaveFailed is the reason.
    QString TooShort = QStringLiteral("The password must atleast contain 4 characters!");
    QString NotSame = QStringLiteral("The new password is NOT wright!");
    QString SaveFailed = QStringLiteral("The password could not be saved: %1");

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Refuse(const QString& message);

    zv::PasswordStore store_;
};
