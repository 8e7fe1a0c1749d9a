// The change-password window of the management functions. UI thread only.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

class TChangePassword : public QDialog {
    Q_OBJECT
  public:
    explicit TChangePassword(QWidget* parent = nullptr);
    QLineEdit* NewPaswoord;
    QLineEdit* NewPaswoordCheck;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
