// The options dialog's "Analysis" page: the loudness the library analysis brings every track to,
// and whether automix takes its segue from the tracks' outros. UI thread only.
#pragma once

#include <QCheckBox>
#include <QSpinBox>

#include "options/optionspage.h"

namespace zv {

class AnalysisPage : public OptionsPage {
    Q_OBJECT
  public:
    explicit AnalysisPage(QWidget* parent = nullptr);

    void Reset(const Settings& settings) override;
    void Write(Settings& settings) const override;

    QSpinBox* TargetLoudness;  // LUFS, within the settings key's range
    QCheckBox* SegueFromOutro;
};

}  // namespace zv
