// The "Security" page: whether the management functions need the password, and the way to
// change it. UI thread only.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <functional>

#include "options/optionspage.h"

namespace zv {

class SecurityPage : public OptionsPage {
    Q_OBJECT
  public:
    explicit SecurityPage(QWidget* parent = nullptr);

    void Reset(const Settings& settings) override;
    void Write(Settings& settings) const override;

    // ChangePassClick: shows the change-password window.
    std::function<void()> OnChangePassword;

    QCheckBox* AllSecured;
    QPushButton* ChangePass;
};

}  // namespace zv
