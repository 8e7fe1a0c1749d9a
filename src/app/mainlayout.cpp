#include "app/mainlayout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSplitter>
#include <algorithm>

namespace zv {

void LetBarsShrink(QWidget* panel) {
    // Down to the caption with a little room: the style's wide button margins go first.
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 10);
    for (QComboBox* c : panel->findChildren<QComboBox*>()) c->setMinimumWidth(40);
}

void ShareMainSplit(QSplitter* splitter, int storedWidth) {
    const int total = std::max(splitter->width(), 1);
    const int playlist =
        storedWidth > 0 ? std::min(storedWidth, total) : static_cast<int>(total * (1.0 - kLibraryShare));
    splitter->setSizes({playlist, std::max(0, total - playlist)});
}

}  // namespace zv
