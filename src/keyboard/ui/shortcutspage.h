// The options dialog's "Shortcuts" page: one box per command key. A key released in a box
// becomes that command's key at once; OK stores the keys in the settings, and the dialog's
// Cancel (a Reset) reads them back from there. UI thread only.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QWidget>

#include "keyboard/keymap.h"
#include "options/optionspage.h"

namespace zv {

class ShortcutsPage : public OptionsPage {
    Q_OBJECT
  public:
    ShortcutsPage(KeyMap& keys, QWidget* parent = nullptr);

    // Shows every command's key (after reading the settings).
    void ShowKeys();

    // The stored keys into the key map (a stored code that names no usable key keeps the
    // default) and the boxes; the key map's keys into the settings.
    void Reset(const Settings& settings) override;
    void Write(Settings& settings) const override;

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
