// The "Database" page: which library columns show, play counting and the wheel step.
// UI thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>

#include "options/optionspage.h"

namespace zv {

class DatabasePage : public OptionsPage {
    Q_OBJECT
  public:
    explicit DatabasePage(QWidget* parent = nullptr);

    void Reset(const Settings& settings) override;
    void Write(Settings& settings) const override;

    QCheckBox* ShowTime;
    QCheckBox* ShowAlbum;
    QCheckBox* ShowComment;
    QCheckBox* ShowYear;
    QCheckBox* ShowID;
    QCheckBox* ShowPlTimes;
    QCheckBox* ShowInOutro;
    QCheckBox* CountPlTimes;
    // Rows per wheel step; takes digits only (WheelScrollKeyPress).
    QLineEdit* WheelScroll;
};

}  // namespace zv
