#include "app/mixwiring.h"

#include <QHBoxLayout>

#include "app/mainform.h"
#include "app/mainprelisten.h"
#include "app/xfader.h"
#include "controls/qvled.h"
#include "core/qtticksource.h"

namespace zv {

void MixWiring::Build(TForm1& form, const TQVCXAudio::EngineFactory& engines) {
    auto* bar = static_cast<QHBoxLayout*>(form.Panel2->layout());
    form.Jingles = new JingleDesk(form.settings_, form.Decks(), DefaultTickSource(), engines, form.Panel2);
    bar->insertWidget(1, form.Jingles);

    form.Mix = new MixControls(form.Decks(), DefaultTickSource(), form.Panel2);
    MixControls* mix = form.Mix;
    int at = 1;
    for (QWidget* w : {static_cast<QWidget*>(mix->AutoMixLed), static_cast<QWidget*>(mix->Break),
                       static_cast<QWidget*>(mix->Crossfader), static_cast<QWidget*>(mix->Fade1),
                       static_cast<QWidget*>(mix->Fade2)})
        bar->insertWidget(at++, w);
    // The Segue light keeps its caption readable when the bar is squeezed.
    mix->AutoMixLed->setMinimumWidth(
        mix->AutoMixLed->fontMetrics().horizontalAdvance(QStringLiteral("Segue")) + 24);
    mix->AutoMixLed->setMinimumHeight(mix->AutoMixLed->sizeHint().height());
    form.SecSwitch->setEnabled(false);
    mix->OnAutomixChanged = [&form, mix] {
        form.PlaylistView->SetSegueShown(mix->Mix().On());
        form.SecSwitch->setEnabled(mix->Mix().On());
    };
    // The pre-listen player stops when it plays on the card of the deck automix starts.
    mix->Mix().StopPreListenFor = [&form](int deck) {
        const AudioOutSettings& a = form.settings_.Values().AudioOut;
        form.PreListen->Core().StopBeforeDeckStart(deck == 2 ? a.Player2 : a.Player1);
    };
    // The crossfader window's own show and close handlers tell the fader; without the window
    // the fader is told directly.
    mix->ShowCrossfader = [&form, mix](bool show) {
        if (TXFader* window = form.Windows().XFader) {
            if (show)
                window->show();
            else
                window->close();
        } else if (show) {
            mix->Fader().FormShow();
        } else {
            mix->Fader().FormClose();
        }
    };
}

}  // namespace zv
