// Key preview for the main window and the crossfader window: every key pressed there reaches the
// key handler before the focused control (which still gets it), Alt+key hot keys go to the
// handler ahead of menu mnemonics, and the decks are deselected when a box that takes typing
// gets the focus. Installed on the application. UI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "keyboard/keyboardcontrol.h"

class QKeyEvent;

namespace zv {

class KeyPreview : public QObject {
    Q_OBJECT
  public:
    explicit KeyPreview(KeyboardControl& control, QObject* parent = nullptr);
    ~KeyPreview() override;

    // Key events of this top-level window go to the handler.
    void AddWindow(QWidget* window);
    // `RemFocusEnter`: when this widget (or one inside it) gets the focus, no deck is selected.
    void AddFocusReset(QWidget* widget);

    // The key handler's modifiers of a Qt event.
    static unsigned ShiftOf(Qt::KeyboardModifiers modifiers);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* OurWindowOf(QObject* watched) const;
    bool IsHotKey(const QKeyEvent& event) const;
    void FocusChanged(QWidget* now);

    KeyboardControl& control_;
    QList<QPointer<QWidget>> windows_;
    QList<QPointer<QWidget>> focusResets_;
};

}  // namespace zv
