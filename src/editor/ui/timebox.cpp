#include "editor/ui/timebox.h"

#include <QKeyEvent>

namespace zv {

TimeBox::TimeBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(TimeEntry::kLength);
    setText(QStringLiteral("0:00"));
    // The box's own menu could paste any text past the digit filter...
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);  // nor a dropped text
    setDragEnabled(false);
}

TimeEntry TimeBox::State() const {
    TimeEntry state(text().toStdString());
    // The caret position counts from the selection's start, as the entry rules do.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    state.Select(start, length);
    return state;
}

void TimeBox::Show(const TimeEntry& state) {
    const QString text = QString::fromStdString(state.Text());
    if (text != this->text()) setText(text);
    if (state.SelLength() > 0)
        setSelection(state.SelStart(), state.SelLength());
    else
        setCursorPosition(state.SelStart());
}

TimeKey TimeBox::KeyOf(const QKeyEvent* event) {
    const int key = event->key();
    // Digits of the main keyboard only (not the keypad).
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !(event->modifiers() & Qt::KeypadModifier))
        return TimeKey::Digit;
    if (key == Qt::Key_Backspace) return TimeKey::Backspace;
    if (key == Qt::Key_Left) return TimeKey::Left;
    if (key == Qt::Key_Right) return TimeKey::Right;
    return TimeKey::Other;
}

void TimeBox::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown && OnKeyDown(this, event)) return;
    QLineEdit::keyPressEvent(event);
}

void TimeBox::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (OnKeyUp && !event->isAutoRepeat()) OnKeyUp(this, event);
}

void TimeBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (OnMouseUp) OnMouseUp(this);
}

void TimeBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);  // may select all; entering then selects one character
    if (OnEnter) OnEnter(this);
}

}  // namespace zv
