/*
 * Moves integer settings and texts between the options pages' check boxes and combo boxes, and
 * lists a folder's file names for them.
 */
#include "options/optionswidgets.h"

#include <QDir>

namespace zv {

void SetCheck(QCheckBox* box, int value) {
    // Only a stored 2 makes the box tristate; any value other than 1 or 2 shows unchecked and
    // reads back as 0.
    box->setTristate(value == 2);
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
}

int CheckValue(const QCheckBox* box) {
    switch (box->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

void SelectText(QComboBox* box, const QString& text) {
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) box->setCurrentIndex(index);
}

QStringList FileNamesWithoutExtension(const QString& folder, const QString& pattern) {
    QStringList names;
    // Hidden files are listed too; chopped(4) drops a three-letter extension together with its
    // dot.
    for (const QString& file : QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name))
        names << file.chopped(4);
    names.sort();
    return names;
}

}  // namespace zv
