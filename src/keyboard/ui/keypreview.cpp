/*
 * Watches every event of the application and passes key events of the registered windows to the
 * KeyboardControl: presses to HotKeyFilter or FormKeyDown, non-repeated releases to FormKeyUp.
 * ShortcutOverride events claim hot keys ahead of menu shortcuts, and focus changes deselect the
 * decks when a registered reset widget or one inside it gets the focus. Windows and reset widgets
 * are held as QPointer, so deleted ones are skipped.
 */
#include "keyboard/ui/keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include "keyboard/virtualkeys.h"

namespace zv {

KeyPreview::KeyPreview(KeyboardControl& control, QObject* parent) : QObject(parent), control_(control) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

void KeyPreview::AddWindow(QWidget* window) {
    windows_.append(window);
}

void KeyPreview::AddFocusReset(QWidget* widget) {
    focusResets_.append(widget);
}

unsigned KeyPreview::ShiftOf(Qt::KeyboardModifiers modifiers) {
    unsigned shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) shift |= kShiftKey;
    if (modifiers.testFlag(Qt::ControlModifier)) shift |= kCtrlKey;
    if (modifiers.testFlag(Qt::AltModifier)) shift |= kAltKey;
    return shift;
}

QWidget* KeyPreview::OurWindowOf(QObject* watched) const {
    for (const QPointer<QWidget>& w : windows_) {
        // A native window matches by its handle, a widget by its top-level window; any other
        // object matches none.
        if (!w) continue;
        if (watched->isWindowType()
                ? w->windowHandle() == watched
                : watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == w)
            return w;
    }
    return nullptr;
}

bool KeyPreview::IsHotKey(const QKeyEvent& event) const {
    if (ShiftOf(event.modifiers()) != kAltKey) return false;
    const int key = VirtualKeyFromQt(event.key(), event.modifiers());
    for (const HotKey& hot : control_.RegisteredHotKeys()) {
        if (hot.key == key) return true;
    }
    return false;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // A hot key is claimed before menus and shortcuts see it; its key press follows.
        if (!watched->isWindowType() && OurWindowOf(watched) && IsHotKey(*key)) {
            key->accept();
            return true;
        }
        return false;
    }
    // Each key event reaches a window once, before its focused control: handled there.
    if (!watched->isWindowType()) return false;
    QWidget* window = OurWindowOf(watched);
    if (!window) return false;
    const int vk = VirtualKeyFromQt(key->key(), key->modifiers());
    // Keys with no stored code (0) are left alone.
    if (vk == 0) return false;
    const unsigned shift = ShiftOf(key->modifiers());
    if (type == QEvent::KeyRelease) {
        // Auto-repeated releases are dropped so a held key is released once.
        if (!key->isAutoRepeat()) control_.FormKeyUp(vk, shift);
        return false;
    }
    // A hot key handled here is consumed and does not reach the focused control; every other press
    // goes on after FormKeyDown.
    if (control_.HotKeyFilter(vk, shift, window->isActiveWindow())) return true;
    control_.FormKeyDown(vk, shift);
    return false;
}

void KeyPreview::FocusChanged(QWidget* now) {
    for (QWidget* w = now; w; w = w->parentWidget()) {
        for (const QPointer<QWidget>& reset : focusResets_) {
            if (reset == w) {
                control_.RemoveFocus();
                return;
            }
        }
        // The walk stops at the top-level window; a null widget (focus gone) deselects nothing.
        if (w->isWindow()) return;
    }
}

}  // namespace zv
