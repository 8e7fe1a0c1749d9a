/*
 * ApplyMainWindowSettings pushes the stored Settings onto the main form. It is reached from
 * MainOptionsHost::ApplySettings. Font, language, background and player look change only while the
 * form is visible. Black colour, automix and crossfader apply only when starting. The browser
 * tree, decks, cue check box, intro and outro columns, securing, wheel scrolling and hint bar are
 * set on every call.
 */
#include "app/mainwindowoptions.h"

#include <QAction>

#include "app/languageapplier.h"
#include "app/mainform.h"
#include "app/windowlooks.h"
#include "app/xfader.h"
#include "options/optionslogic.h"

namespace zv {

namespace {
// Pixel width of playlist columns 6 and 7 while the intro and outro display is on.
constexpr int kInOutroWidth = 50;
}

void ApplyMainWindowSettings(TForm1& form, const Settings& settings, const QString& font, bool starting) {
    const GeneralSettings& g = settings.Algemeen;
    // A hidden form skips the font, language and looks; only the later steps run.
    if (form.isVisible()) {
        QFont f = form.font();
        f.setFamily(font);
        f.setPointSize(FontPointSize(g.FontSize));
        form.setFont(f);
        LanguageApplier::Of(form).SetLanguage(g.Language);
        WindowLooks::Of(form).BackImageChange(g.BackImage);
        WindowLooks::Of(form).PlayerLookChange(g.PlayerLook);
    }
    if (starting) {
        if (g.BlackWindow == 1)
            WindowLooks::Of(form).WndColorClick(form.findChild<QAction*>(QStringLiteral("BlackColor")));
        if (g.StartMix == 1) form.SetAutomix(true);
        // The crossfader is toggled only when it is not yet shown, so starting never hides an open
        // one.
        if (g.StartXFader == 1 && !form.Mix->Fader().Shown()) form.Mix->CrossfaderClick();
    }
    form.BrowseTree->setVisible(g.ShowBrowser == 1);

    const AudioOutSettings& a = settings.AudioOut;
    form.Decks().ApplySettings();  // volume controls, intro and outro, pitch range
    form.UseCueDJing->setChecked(a.CueVisible == 1);
    auto* playlist = form.PlaylistView->Playlist;
    // Columns 6 and 7 get kInOutroWidth when InOutro is 1, else -1 is passed.
    for (int col : {6, 7}) playlist->SetColWidths(col, a.InOutro == 1 ? kInOutroWidth : -1);

    // Without securing, the management functions are open at once; securing closes nothing.
    form.Management->ApplySecuring(g.Security == 1);

    // The same wheel step goes to both the library grid and the playlist.
    form.DBGrid->SetWheelIncrement(settings.Database.WheelScroll);
    playlist->SetWheelIncrement(settings.Database.WheelScroll);
    form.ShowHintBar();
}

}  // namespace zv
