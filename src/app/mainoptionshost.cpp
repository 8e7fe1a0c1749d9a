/*
 * MainOptionsHost ties the options dialog to the main form. Attach makes it the dialog's host and
 * adds the jingles, shortcuts and analysis pages. It links the dialog's Applied signal to a hot
 * key renewal and routes Player1's output module and device notices into the dialog. The
 * OptionsHost overrides then give the dialog the form's players and library grid. They also carry
 * settings, pitch range, font, password and link requests back to the form.
 */
#include "app/mainoptionshost.h"

#include "analysis/ui/analysispage.h"
#include "app/mainform.h"
#include "app/mainkeyboard.h"
#include "app/mainwindowoptions.h"
#include "app/proginfo.h"
#include "decks/ui/jinglespage.h"
#include "keyboard/ui/shortcutspage.h"
#include "options/options.h"
#include "security/ui/changepassword.h"

namespace zv {

void MainOptionsHost::Attach(TOptions& options) {
    options.SetHost(this);
    options.AddPage(new JinglesPage(*form_.Jingles));
    options.AddPage(form_.Keyboard->MakeShortcutsPage());
    // Changed keys take effect as hot keys at once.
    QObject::connect(&options, &TOptions::Applied, &form_, [this] { form_.Keyboard->RenewHotKeys(); });
    options.AddPage(new AnalysisPage);
    // The device list the players report fills the options' device boxes.
    TOptions* dialog = &options;
    // Only Player1's callbacks are set; the lambdas drop the player pointer and the name strings
    // and pass the ids and counts on.
    form_.Player1->OnNotifyOutputModuleInfo = [dialog](TQVCXAudio*, int id, int count, const std::string&,
                                                       const std::string&) {
        dialog->OutputModuleInfo(id, count);
    };
    form_.Player1->OnNotifyOutputDeviceInfo = [dialog](TQVCXAudio*, int module, int index, int,
                                                       const std::string&, const std::string& description) {
        // The device description is the only string passed on, converted to a QString for the
        // dialog.
        dialog->OutputDeviceInfo(module, index, QString::fromStdString(description));
    };
}

TQVCXAudio* MainOptionsHost::OptionsPlayer(int which) {
    // 1 and 2 are the deck players and 3 the data player; any other value gives null.
    switch (which) {
        case 1:
            return form_.Player1;
        case 2:
            return form_.Player2;
        case 3:
            return form_.DataPlayer;
        default:
            return nullptr;
    }
}

SortGridCore* MainOptionsHost::OptionsLibraryGrid() {
    return form_.DBGrid;
}

void MainOptionsHost::ApplySettings(const Settings& settings, const QString& font) {
    // The start-up switches count only until the form's activation has finished.
    ApplyMainWindowSettings(form_, settings, font, !form_.activationFinished_);
    // The jingle box is shown only when the setting is exactly 1.
    form_.Jingles->setVisible(settings.AudioOut.Jingles == 1);
}

void MainOptionsHost::SetPitchRange(int low, int high) {
    form_.SetPitchRange(low, high);
}

void MainOptionsHost::SetMainFont(const QString& family, int pointSize) {
    QFont f = form_.font();
    f.setFamily(family);
    // A point size of zero or less keeps the current size, while the family still changes.
    if (pointSize > 0) f.setPointSize(pointSize);
    form_.setFont(f);
}

void MainOptionsHost::ShowChangePassword() {
    // Opens the password dialog modally; nothing happens if that window was never created.
    if (form_.Windows().ChangePassword) form_.Windows().ChangePassword->exec();
}

void MainOptionsHost::OpenLink(int tag) {
    TProgInfo* info = form_.Windows().ProgInfo;
    if (!info) return;
    // Only tags 3 and 4 open a link; any other tag is ignored.
    if (tag == 3) info->GoToURL(info->Terratec);
    if (tag == 4) info->GoToURL(info->Zelvaron);
}

}  // namespace zv
