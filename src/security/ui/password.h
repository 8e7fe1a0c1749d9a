// The password prompt of the management functions ("Security"). UI thread only.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "security/passwordstore.h"

class TPassword : public QDialog {
    Q_OBJECT
  public:
    // `appDir` ends with '/'; the kept password is read from there at every check.
    explicit TPassword(const QString& appDir, QWidget* parent = nullptr);

    // Empties the edit and puts the focus into it (on every showing).
    void ClearPass();
    // Checks the typed text and closes: accepted with OK, else Cancel (after "Password wrong"
    // unless the text was too short to be a password at all).
    void OKBtnClick();

    QLineEdit* Paswoord;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // Message text; a language file may replace it.
    QString PassWrong = QStringLiteral("Password wrong");

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    zv::PasswordStore store_;
};
