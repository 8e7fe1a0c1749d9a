// Small helpers shared by the options pages.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QStringList>

namespace zv {

// A stored 2 shows the box greyed and is written back as 2.
void SetCheck(QCheckBox* box, int value);
int CheckValue(const QCheckBox* box);
// Selects the item that is exactly `text`; a text not in the list leaves the current item.
void SelectText(QComboBox* box, const QString& text);
// The names (without the last 4 characters) of the files matching `pattern` in `folder`, sorted.
QStringList FileNamesWithoutExtension(const QString& folder, const QString& pattern);

}  // namespace zv
