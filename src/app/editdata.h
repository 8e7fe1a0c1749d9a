// The track record editor: one library row and its file's tags. UI thread only.
#pragma once

#include <QDialog>

class TEditData : public QDialog {
    Q_OBJECT
  public:
    explicit TEditData(QWidget* parent = nullptr);
};
