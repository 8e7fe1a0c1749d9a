// The options dialog: the live store of the settings other windows read. Created once at start
// and only hidden and shown afterwards. UI thread only.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QTabWidget>

#include "settings/settingsmodel.h"

class TOptions : public QDialog {
    Q_OBJECT
  public:
    explicit TOptions(zv::SettingsModel& settings, QWidget* parent = nullptr);

    // Reads the settings into the dialog's controls (every missing value takes its default).
    void ResetClick();

    QTabWidget* Pages;
    // General page
    QCheckBox* SafeClose;     // "Don't close when a player is playing"
    QCheckBox* ShowHints;     // "Show hints"
    QCheckBox* ShowHintsBar;  // "Show hints in statusbar"

  private:
    zv::SettingsModel& settings_;
};
