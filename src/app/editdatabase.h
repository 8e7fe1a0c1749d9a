// Library maintenance: adding folders to the library, checking it, emptying it. UI thread only.
#pragma once

#include <QDialog>

class TEditDatabase : public QDialog {
    Q_OBJECT
public:
    explicit TEditDatabase(QWidget* parent = nullptr);
};
