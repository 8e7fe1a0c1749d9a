/*
 * Shows, hides, enables and disables the management menu entries together. The marker separator's
 * visibility is the only record of whether the functions are open. Beheer applies a state to every
 * tracked action that still exists and sets the open/close entry's caption to the opposite action.
 */
#include "security/ui/managemententries.h"

#include <QAction>

#include <QDialog>

namespace zv {

ManagementEntries::ManagementEntries(QAction* openbeheer, QAction* marker, QObject* parent)
    : QObject(parent), openbeheer_(openbeheer), marker_(marker) {
    // The marker is one of the shown entries, so Beheer keeps IsOpen in step with them.
    shown_.append(marker);
    marker_->setVisible(false);  // the functions start closed
}

void ManagementEntries::AddEntry(QAction* entry, bool enableToo) {
    shown_.append(entry);
    entry->setVisible(IsOpen());
    if (enableToo) {
        enabled_.append(entry);
        entry->setEnabled(IsOpen());
    }
}

bool ManagementEntries::IsOpen() const {
    return marker_->isVisible();
}

int ManagementEntries::Beheer(const QString& mode) {
    const bool open = mode == QLatin1String("Open");
    openbeheer_->setText(open ? controlClose_ : controlOpen_);
    for (const QPointer<QAction>& a : shown_) {
        if (a) a->setVisible(open);
    }
    for (const QPointer<QAction>& a : enabled_) {
        if (a) a->setEnabled(open);
    }
    // Emitted on every call, with the state just applied.
    emit Changed(open);
    return 1;
}

void ManagementEntries::OpenbeheerClick() {
    // Decided by the caption: any caption other than the open caption closes.
    if (openbeheer_->text() != controlOpen_) {
        Beheer(QStringLiteral("Close"));
        return;
    }
    // With no password window nothing happens, and a rejected prompt leaves the functions closed.
    if (password_ && password_->exec() == QDialog::Accepted) Beheer(QStringLiteral("Open"));
}

void ManagementEntries::ApplySecuring(bool secured) {
    openbeheer_->setVisible(secured);
    if (!secured) Beheer(QStringLiteral("Open"));
}

void ManagementEntries::SetTexts(const QString& controlOpen, const QString& controlClose) {
    controlOpen_ = controlOpen;
    controlClose_ = controlClose;
    openbeheer_->setText(IsOpen() ? controlClose_ : controlOpen_);
}

}  // namespace zv
