/*
 * CustomizeWindowHint with WindowTitleHint gives a title bar without minimize, maximize or close
 * buttons.
 */
#include "app/editdata.h"

TEditData::TEditData(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("EditData"));
    setWindowTitle(QStringLiteral("Track + ID3 tag editor"));
}
