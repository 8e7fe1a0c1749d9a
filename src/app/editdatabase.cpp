/*
 * Names and titles the maintenance dialog and keeps it above other windows.
 */
#include "editdatabase.h"

TEditDatabase::TEditDatabase(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("EditDatabase"));
    setWindowTitle(QStringLiteral("Database"));
}
