// The management functions on the main window: hidden behind the password when secured, the
// password prompt reached from the set-up menu, and the securing switch applied at start and
// when the options are applied.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include "app/mainform.h"
#include "core/appdir.h"
#include "dialogs/scripteddialogs.h"
#include "options/options.h"
#include "options/securitypage.h"
#include "security/passwordstore.h"
#include "security/ui/password.h"
#include "settings/settingsmodel.h"
#include "support/testenv.h"

namespace {

class ManagementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QFile::remove(zv::SettingsFilePath());
        appDir = zvtest::MakeTempDir("appdir") + '/';
    }
    std::unique_ptr<TForm1> MakeForm(int security) {
        settings = std::make_unique<zv::SettingsModel>();
        settings->Load();
        settings->Values().Algemeen.Security = security;
        auto form = std::make_unique<TForm1>(nullptr, appDir, QString(), *settings);
        password = std::make_unique<TPassword>(appDir);
        options = std::make_unique<TOptions>(*settings, appDir);
        AppWindows w;
        w.Password = password.get();
        w.Options = options.get();
        form->SetWindows(w);
        form->FormActivate();
        return form;
    }
    // Uses the open/close entry; `typed` is typed into the prompt when it asks.
    void UseEntry(TForm1& form, const QString& typed) {
        QTimer::singleShot(0, password.get(), [this, typed] {
            password->Paswoord->setText(typed);
            password->OKBtn->click();
        });
        form.Openbeheer->trigger();
    }
    static std::vector<bool> Shown(const TForm1& form) {
        return {form.CtrlDatabase->isVisible(), form.CtrlOptions->isVisible(), form.N1->isVisible(),
                form.Openbeheer->isVisible()};
    }

    zv::ScriptedDialogsGuard dialogs;
    QString appDir;
    std::unique_ptr<zv::SettingsModel> settings;
    std::unique_ptr<TPassword> password;
    std::unique_ptr<TOptions> options;
};

using Entries = std::vector<bool>;

TEST_F(ManagementTest, UnsecuredOpensAtStartWithoutTheEntry) {
    auto form = MakeForm(0);
    EXPECT_EQ(Shown(*form), (Entries{true, true, true, false}));
}

TEST_F(ManagementTest, SecuredStaysLockedUntilThePasswordIsTyped) {
    auto form = MakeForm(1);
    EXPECT_EQ(Shown(*form), (Entries{false, false, false, true}));
    EXPECT_EQ(form->Openbeheer->text(), "Open control");

    UseEntry(*form, "wrong one");
    EXPECT_EQ(Shown(*form), (Entries{false, false, false, true}));
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].text, "Password wrong");

    UseEntry(*form, "qorvex");  // nothing set yet: the built-in password opens
    EXPECT_EQ(Shown(*form), (Entries{true, true, true, true}));
    EXPECT_EQ(form->Openbeheer->text(), "Close control");

    form->Openbeheer->trigger();  // closing asks nothing
    EXPECT_EQ(Shown(*form), (Entries{false, false, false, true}));

    // Once a password is set, only that one opens.
    zv::PasswordStore store(appDir.toStdString());
    store.SetRounds(50);
    ASSERT_TRUE(store.Write("n\xC3\xA9w password"));
    UseEntry(*form, "qorvex");
    EXPECT_FALSE(form->CtrlOptions->isVisible());
    UseEntry(*form, QString::fromUtf8("n\xC3\xA9w password"));
    EXPECT_TRUE(form->CtrlOptions->isVisible());
}

TEST_F(ManagementTest, SecuringSwitchAppliedWhenOptionsAreApplied) {
    auto form = MakeForm(0);
    options->Security->AllSecured->setChecked(true);
    options->OKClick();  // the entry shows, the functions stay open
    EXPECT_EQ(Shown(*form), (Entries{true, true, true, true}));
    form->Openbeheer->trigger();
    EXPECT_EQ(Shown(*form), (Entries{false, false, false, true}));
    options->Security->AllSecured->setChecked(false);
    options->OKClick();  // unsecured: open at once, the entry goes
    EXPECT_EQ(Shown(*form), (Entries{true, true, true, false}));
}

}  // namespace
