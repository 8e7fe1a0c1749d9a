/*
 * Creates the crossfader, automix and fade cores over one DeckPair, together with the widgets that
 * drive them; the widgets are parented to the given widget so the main window can place them.
 * Clicks only forward to the cores. The LED and the two switches take their state only in Refresh,
 * which runs on the cores' OnChanged callbacks and after a crossfader click. Both decks share one
 * fade menu: pressing or right-clicking a deck's Fade button stores that deck in
 * DeckFades::MenuTag, and the menu's checks and choices then apply to that deck.
 */
#include "decks/ui/mixcontrols.h"

#include <QMenu>
#include <QPushButton>

#include "controls/qvled.h"
#include "decks/deckpair.h"

namespace zv {

MixControls::MixControls(DeckPair& decks, TickSource& ticks, QWidget* parent) : QObject(parent) {
    setObjectName(QStringLiteral("MixControls"));
    // The fader is built before AutoMix, which takes it. Since fader_ is declared before mix_, it
    // is also destroyed after it, so AutoMix's reference stays valid.
    fader_ = std::make_unique<XFaderCore>(decks);
    mix_ = std::make_unique<AutoMix>(decks, *fader_);
    fades_ = std::make_unique<DeckFades>(decks, ticks);

    // Widgets get the widget parent, because this object is a plain QObject and cannot own
    // widgets.
    AutoMixLed = new TQVLed(parent);
    AutoMixLed->setObjectName(QStringLiteral("AutoMix"));
    AutoMixLed->SetCaption(QStringLiteral("Segue"));
    AutoMixLed->OnClick = [this](QWidget*) { AutoMixClick(); };
    auto makeSwitch = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Break = makeSwitch("Break", QStringLiteral("Break"));
    Crossfader = makeSwitch("Crossfader", QStringLiteral("X-Fader"));
    // The switches show the cores' state; a click only asks for the change.
    connect(Break, &QPushButton::clicked, this, [this] { BreakClick(); });
    connect(Crossfader, &QPushButton::clicked, this, [this] { CrossfaderClick(); });

    FadeMenu = new QMenu(parent);
    FadeMenu->setObjectName(QStringLiteral("FadeMenu"));
    QMenu* sub = FadeMenu->addMenu(QStringLiteral("Fade..."));
    sub->setObjectName(QStringLiteral("FadeSub"));
    for (int n = 1; n <= 5; ++n) {
        QAction* item =
            sub->addAction(n == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(n));
        item->setObjectName(QStringLiteral("Fade%1Sec").arg(n));
        item->setCheckable(true);
        // Item n carries n seconds and sits at fadeItems_[n - 1]; for example, "3 seconds" is
        // fadeItems_[2].
        item->setData(n);
        connect(item, &QAction::triggered, this, [this, n] { FadeSecClick(n); });
        fadeItems_[n - 1] = item;
    }
    connect(FadeMenu, &QMenu::aboutToShow, this, [this] { FadeMenuPopup(); });
    for (int deck = 1; deck <= 2; ++deck) {
        auto* b = new QPushButton(QStringLiteral("Fade"), parent);
        b->setObjectName(QStringLiteral("Fade%1").arg(deck));
        b->setProperty("Tag", deck);
        b->setFocusPolicy(Qt::NoFocus);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        // Pressed fires before clicked, so the deck is recorded as the menu target before
        // FadeClick runs.
        connect(b, &QPushButton::pressed, this, [this, deck] { FadeMouseDown(deck); });
        connect(b, &QPushButton::clicked, this, [this, deck] { FadeClick(deck); });
        connect(b, &QWidget::customContextMenuRequested, this, [this, b, deck](const QPoint& at) {
            // A right-click does not emit pressed, so the deck is set here before the popup;
            // aboutToShow then checks the seconds for that deck.
            FadeMouseDown(deck);
            FadeMenu->popup(b->mapToGlobal(at));
        });
        (deck == 1 ? Fade1 : Fade2) = b;
    }
    mix_->OnChanged = [this] {
        Refresh();
        if (OnAutomixChanged) OnAutomixChanged();
    };
    fader_->OnChanged = [this] { Refresh(); };
    Refresh();
}

MixControls::~MixControls() {
    // Clearing the callbacks keeps a core change during teardown from reaching Refresh or
    // OnAutomixChanged.
    mix_->OnChanged = nullptr;
    fader_->OnChanged = nullptr;
}

void MixControls::Refresh() {
    AutoMixLed->SetLit(mix_->On());
    Break->setChecked(mix_->BreakOn());
    Crossfader->setChecked(fader_->Shown());
}

void MixControls::AutoMixClick() {
    mix_->AutoMixClick();
}

void MixControls::BreakClick() {
    mix_->BreakClick();
}

void MixControls::CrossfaderClick() {
    const bool show = !fader_->Shown();
    // Without a ShowCrossfader handler, the core's own FormShow or FormClose opens or closes the
    // window.
    if (ShowCrossfader)
        ShowCrossfader(show);
    else if (show)
        fader_->FormShow();
    else
        fader_->FormClose();
    // The button toggled itself when clicked, so Refresh puts it back to the fader's actual state
    // whatever the request achieved.
    Refresh();
}

void MixControls::FadeClick(int deck) {
    fades_->FadeClick(deck);
}

void MixControls::FadeMenuPopup() {
    const int seconds = fades_->FadeSeconds(fades_->MenuTag);
    // Exactly one item is checked when the deck's seconds are between 1 and 5; any other value
    // leaves all five unchecked.
    for (int n = 1; n <= 5; ++n) fadeItems_[n - 1]->setChecked(n == seconds);
}

void MixControls::FadeSecClick(int seconds) {
    fades_->FadeSecClick(fades_->MenuTag, seconds);
}

}  // namespace zv
