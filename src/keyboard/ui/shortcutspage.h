// The options dialog's "Shortcuts" page: one box per command key. A key released in a box
// becomes that command's key at once; the owner keeps the keys on OK and reloads them on Cancel.
// UI thread only.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QWidget>

#include "keyboard/keymap.h"

namespace zv {

class ShortcutsPage : public QWidget {
    Q_OBJECT
  public:
    ShortcutsPage(KeyMap& keys, QWidget* parent = nullptr);

    // Shows every command's key (after reading the settings).
    void ShowKeys();

    // Entering a box or releasing the mouse in it selects its whole text.
    void ShrtCutEnter(QLineEdit* box);
    void ShrtCutMouseUp(QLineEdit* box);
    // A key released in a box: codes below 48 are ignored; any other becomes the box's key.
    void ShrtCutKeyUp(QLineEdit* box, int key);

    // Edit1..Edit11 for the commands in table order.
    QList<QLineEdit*> Edits;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    KeyMap& keys_;
};

}  // namespace zv
