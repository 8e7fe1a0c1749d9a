/*
 * Builds the Security page: a check box bound to settings.Algemeen.Security and a button that
 * calls OnChangePassword.
 */
#include "options/securitypage.h"

#include <QVBoxLayout>

#include "options/optionswidgets.h"

namespace zv {

SecurityPage::SecurityPage(QWidget* parent) : OptionsPage(QStringLiteral("Security"), parent) {
    setObjectName(QStringLiteral("SecurityOpt"));
    auto* layout = new QVBoxLayout(this);
    AllSecured = new QCheckBox(QStringLiteral("All edit functions are secured"), this);
    AllSecured->setObjectName(QStringLiteral("AllSecured"));
    layout->addWidget(AllSecured);
    ChangePass = new QPushButton(QStringLiteral("Change password"), this);
    ChangePass->setObjectName(QStringLiteral("ChangePass"));
    layout->addWidget(ChangePass, 0, Qt::AlignLeft);
    layout->addStretch();
    connect(ChangePass, &QPushButton::clicked, this, [this] {
        // When no callback is set, a click does nothing.
        if (OnChangePassword) OnChangePassword();
    });
}

void SecurityPage::Reset(const Settings& settings) {
    // A stored value other than 1 or 2 shows unchecked, and Write then stores 0.
    SetCheck(AllSecured, settings.Algemeen.Security);
}

void SecurityPage::Write(Settings& settings) const {
    settings.Algemeen.Security = CheckValue(AllSecured);
}

}  // namespace zv
