/*
 * Builds one labelled box per configurable command and, through an event filter on the boxes,
 * turns a key released in a box into that command's key in the shared KeyMap. Presses are
 * swallowed so nothing is typed; Reset and Write move the keys between the KeyMap and the
 * settings' ShortCuts.Keys, matched by setting name through kShortcutKeys.
 */
#include "keyboard/ui/shortcutspage.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "keyboard/virtualkeys.h"

namespace zv {

namespace {
QString BoxText(int key) {
    // The boxes show upper case, as typed letters are.
    return QString::fromStdString(TextHotkey(key)).toUpper();
}
}  // namespace

ShortcutsPage::ShortcutsPage(KeyMap& keys, QWidget* parent)
    : OptionsPage(QStringLiteral("Shortcuts"), parent), keys_(keys) {
    setObjectName(QStringLiteral("ShortcutsPage"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Player"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Shortcut (Ctrl+? or Alt+?)"), this), 0, 1);
    for (int i = 0; i < kConfigurableCommands; ++i) {
        const KeyCommandInfo& info = KeyCommandTable()[i];
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        box->installEventFilter(this);
        grid->addWidget(new QLabel(QString::fromLatin1(info.label), this), i + 1, 0);
        grid->addWidget(box, i + 1, 1);
        if (!Edits.isEmpty()) setTabOrder(Edits.last(), box);
        Edits.append(box);
    }
    // The empty row under the last box takes the spare height, keeping the rows at the top.
    grid->setRowStretch(kConfigurableCommands + 1, 1);
    ShowKeys();
}

void ShortcutsPage::ShowKeys() {
    for (int i = 0; i < kConfigurableCommands; ++i)
        Edits[i]->setText(BoxText(keys_.Key(KeyCommandTable()[i].command)));
}

void ShortcutsPage::Reset(const Settings& settings) {
    keys_.Load([&settings](const std::string& setting, int defaultKey) {
        for (int i = 0; i < kShortcutCount; ++i)
            if (setting == kShortcutKeys[i]) return settings.ShortCuts.Keys[i];
        return defaultKey;
    });
    ShowKeys();
}

void ShortcutsPage::Write(Settings& settings) const {
    keys_.Save([&settings](const std::string& setting, int key) {
        for (int i = 0; i < kShortcutCount; ++i)
            if (setting == kShortcutKeys[i]) settings.ShortCuts.Keys[i] = key;
    });
}

void ShortcutsPage::ShrtCutEnter(QLineEdit* box) {
    box->selectAll();
}

void ShortcutsPage::ShrtCutMouseUp(QLineEdit* box) {
    box->selectAll();
}

void ShortcutsPage::ShrtCutKeyUp(QLineEdit* box, int key) {
    // Releasing Ctrl+P gives the letter's code first; the later release of Ctrl gives a code below
    // 48 and is ignored, so the letter stays.
    if (key < 48) return;
    const int index = Edits.indexOf(box);
    if (index < 0) return;
    // The box's place in Edits is its command's table index.
    keys_.SetKey(KeyCommandTable()[index].command, key);
    box->setText(BoxText(key));
    box->selectAll();
}

bool ShortcutsPage::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || !Edits.contains(box)) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            // After the line edit's own focus handling, which may place the cursor.
            QTimer::singleShot(0, box, [this, box] { ShrtCutEnter(box); });
            break;
        case QEvent::MouseButtonRelease:
            QTimer::singleShot(0, box, [this, box] { ShrtCutMouseUp(box); });
            break;
        case QEvent::KeyPress: {
            // The box shows keys, not typed text; Tab still moves on.
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(event);
            if (!k->isAutoRepeat()) ShrtCutKeyUp(box, VirtualKeyFromQt(k->key(), k->modifiers()));
            // Every release is swallowed, repeats included; only non-repeated ones set a key.
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv
