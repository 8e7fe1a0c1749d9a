// One page of the options dialog. A page reads the stored settings into its controls, writes its
// controls back and may refresh itself whenever the dialog is shown. Pages are added to the dialog
// by whoever makes them (TOptions::AddPage); the dialog knows them only through this interface.
// UI thread only.
#pragma once

#include <QString>
#include <QWidget>

#include "settings/settings.h"

namespace zv {

class OptionsPage : public QWidget {
    Q_OBJECT
  public:
    explicit OptionsPage(const QString& title, QWidget* parent = nullptr) : QWidget(parent), title_(title) {}

    // The tab's caption; the dialog orders its pages by it.
    const QString& Title() const { return title_; }

    // The stored values into the controls (Reset), and the controls into the values (OK): a page
    // writes only the keys it shows.
    virtual void Reset(const Settings& settings) = 0;
    virtual void Write(Settings& settings) const = 0;
    // Each time the dialog is shown.
    virtual void Activate() {}

  private:
    QString title_;
};

}  // namespace zv
