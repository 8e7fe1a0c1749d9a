/*
 * Builds the options dialog with one General page of three check boxes and fills them from the
 * general section of the settings model. ResetClick copies the stored values into the boxes.
 * SetCheck turns each stored 0, 1 or 2 into a check state.
 */
#include "app/options.h"

#include <QVBoxLayout>

namespace {
// A stored 2 shows the box greyed, as the settings file allows.
void SetCheck(QCheckBox* box, int value) {
    // Tristate is switched on only for a stored 2, so only such a box cycles through three states
    // on clicks. A 1 shows checked, and 0 or any other value shows unchecked.
    box->setTristate(value == 2);
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
}
}  // namespace

TOptions::TOptions(zv::SettingsModel& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), settings_(settings) {
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Options"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages);

    auto* general = new QWidget(Pages);
    auto* g = new QVBoxLayout(general);
    SafeClose = new QCheckBox(QStringLiteral("Don't close when a player is playing"), general);
    ShowHints = new QCheckBox(QStringLiteral("Show hints"), general);
    ShowHintsBar = new QCheckBox(QStringLiteral("Show hints in statusbar"), general);
    for (QCheckBox* box : {ShowHints, ShowHintsBar, SafeClose}) g->addWidget(box);
    g->addStretch();
    Pages->addTab(general, QStringLiteral("General"));
    // Run last, once every box exists, so the dialog first opens showing the stored values.
    ResetClick();
}

void TOptions::ResetClick() {
    const zv::GeneralSettings& general = settings_.Values().Algemeen;
    SetCheck(ShowHints, general.ShowHints);
    SetCheck(ShowHintsBar, general.ShowHintsBar);
    SetCheck(SafeClose, general.SafeClose);
}
