/*
 * Builds the options page for the analysis: a spin box for the target loudness in LUFS and a
 * checkbox for taking the automix segue from the outro, each followed by a word-wrapped note.
 * Reset copies the stored settings into the two controls, and Write copies them back, so the page
 * itself holds no state of its own.
 */
#include "analysis/ui/analysispage.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "options/optionswidgets.h"
#include "settings/settingskeys.h"

namespace zv {

AnalysisPage::AnalysisPage(QWidget* parent) : OptionsPage(QStringLiteral("Analysis"), parent) {
    setObjectName(QStringLiteral("AnalysisOpt"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    TargetLoudness = new QSpinBox(this);
    TargetLoudness->setObjectName(QStringLiteral("TargetLoudness"));
    TargetLoudness->setSuffix(QStringLiteral(" LUFS"));
    // The box offers exactly what the settings file keeps.
    const SettingKey* key = FindSettingKey(QStringLiteral("Analysis"), QStringLiteral("TargetLoudness"));
    // Uses the range of the registered settings key when it exists, otherwise -40 to -5 LUFS.
    TargetLoudness->setRange(key ? key->min : -40, key ? key->max : -5);
    form->addRow(QStringLiteral("Target loudness"), TargetLoudness);
    layout->addLayout(form);
    auto* gainNote = new QLabel(
        QStringLiteral(
            "The analysis sets each track's Gain so that it sounds this loud at the default volume."),
        this);
    gainNote->setWordWrap(true);
    layout->addWidget(gainNote);
    SegueFromOutro = new QCheckBox(QStringLiteral("Segue from outro"), this);
    SegueFromOutro->setObjectName(QStringLiteral("SegueFromOutro"));
    layout->addWidget(SegueFromOutro);
    auto* segueNote = new QLabel(
        QStringLiteral("Tracks added to the playlist take their automix seconds from their Outro (1 to 15)."),
        this);
    segueNote->setWordWrap(true);
    layout->addWidget(segueNote);
    layout->addStretch();
}

void AnalysisPage::Reset(const Settings& settings) {
    TargetLoudness->setValue(settings.Analysis.TargetLoudness);
    // Only a stored 1 shows as checked. Write stores 1 or 0, so any other stored value becomes 0
    // after the next write.
    SegueFromOutro->setChecked(settings.Analysis.SegueFromOutro == 1);
}

void AnalysisPage::Write(Settings& settings) const {
    settings.Analysis.TargetLoudness = TargetLoudness->value();
    settings.Analysis.SegueFromOutro = SegueFromOutro->isChecked() ? 1 : 0;
}

}  // namespace zv
