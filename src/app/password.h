// The password prompt of the management functions. UI thread only.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

class TPassword : public QDialog {
    Q_OBJECT
  public:
    explicit TPassword(QWidget* parent = nullptr);
    QLineEdit* Paswoord;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
