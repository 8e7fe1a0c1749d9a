// The lock of the management functions. It has no state of its own: the functions are open
// exactly when their menu entries are visible. UI thread only.
#pragma once

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;

namespace zv {

class ManagementEntries : public QObject {
    Q_OBJECT
  public:
    // `openbeheer` opens and closes; `marker` (a separator shown with the entries) tells the state.
    ManagementEntries(QAction* openbeheer, QAction* marker, QObject* parent = nullptr);

    // An entry shown only while open; with `enableToo` it is also enabled only while open.
    void AddEntry(QAction* entry, bool enableToo = false);
    // The prompt that must be accepted before the functions open (TPassword).
    void SetPasswordWindow(QDialog* password) { password_ = password; }

    bool IsOpen() const;
    // "Open" opens, any other mode closes; returns 1.
    int Beheer(const QString& mode);
    // Open asks for the password; close asks nothing.
    void OpenbeheerClick();
    // The securing switch as the options apply it: the open/close entry shows exactly when
    // secured; unsecured opens at once. Securing never closes what is open.
    void ApplySecuring(bool secured);
    // After a language change: the entry's caption again from the state.
    void SetTexts(const QString& controlOpen, const QString& controlClose);

  signals:
    // Emitted when Beheer changed the state.
    void Changed(bool open);

  private:
    QAction* openbeheer_;
    QAction* marker_;
    QList<QPointer<QAction>> shown_;
    QList<QPointer<QAction>> enabled_;
    QPointer<QDialog> password_;
    // English captions; the language file's "ControlOpen" and "ControlClose" replace them.
    QString controlOpen_ = QStringLiteral("Open control");
    QString controlClose_ = QStringLiteral("Close control");
};

}  // namespace zv
