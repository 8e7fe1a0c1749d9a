/*
 * Builds two decks of band sliders, each deck under a lamp that turns its equalizer on or off, and
 * passes every change on through OnLevels. Deck 1's sliders fill Eq[0..kEqBands-1] and deck 2's
 * the next kEqBands. Every slider and lamp carries its deck number as its tag. EqChange reads that
 * tag and rebuilds the deck's settings with Current. Reset loads stored settings into the controls
 * and Write reads them back, keeping a stored On of 2 while the lamp is off.
 */
#include "options/equalizerpage.h"

#include <QGridLayout>
#include <QLocale>
#include <QVBoxLayout>

#include "options/optionslogic.h"

namespace zv {

namespace {
// Frequency captions shown under the sliders, one per band in slider order.
const char* const kBandCaptions[kEqBands] = {"75", "150", "300", "600", "1K", "3K", "6K", "9K", "12K", "16K"};
}

EqualizerPage::EqualizerPage(QWidget* parent) : OptionsPage(QStringLiteral("Equalizer"), parent) {
    setObjectName(QStringLiteral("EqualizerOpt"));
    auto* layout = new QVBoxLayout(this);
    for (int deck = 1; deck <= 2; ++deck) {
        auto* led = new TQVLed(this);
        led->setObjectName(deck == 1 ? QStringLiteral("EqLeft") : QStringLiteral("EqRight"));
        led->SetCaption(deck == 1 ? QStringLiteral("Equalizer left player")
                                  : QStringLiteral("Equalizer right player"));
        led->SetTag(deck);
        led->setMinimumSize(200, 20);
        led->OnClick = [this](QWidget* sender) { EqClick(sender); };
        (deck == 1 ? EqLeft : EqRight) = led;
        layout->addWidget(led);
        auto* bands = new QGridLayout;
        for (int b = 0; b < kEqBands; ++b) {
            // With ten bands, deck 2, band 3 gives n = 13, the slider named Eq14.
            const int n = (deck - 1) * kEqBands + b;
            auto* slider = new TQVSlider(this);
            slider->setObjectName(QStringLiteral("Eq%1").arg(n + 1));
            slider->SetOrientation(soVertical);
            // Each band's range is symmetric around 0, with that band's own limit from
            // kEqBandLimits.
            slider->SetRange(-kEqBandLimits[b], kEqBandLimits[b]);
            slider->SetValue(0);
            slider->SetTag(deck);
            // The slider's travel is its ruler's: the widget is as large as the ruler.
            slider->setFixedSize(slider->ImageRuler().deviceIndependentSize().toSize());
            slider->OnChange = [this](QWidget* sender) { EqChange(sender); };
            slider->OnDblClick = [this](QWidget* sender) { EqDblClick(sender); };
            Eq[n] = slider;
            bands->addWidget(slider, 0, b, Qt::AlignHCenter);
            bands->addWidget(new QLabel(QString::fromLatin1(kBandCaptions[b]), this), 1, b, Qt::AlignHCenter);
        }
        layout->addLayout(bands);
    }
    layout->addStretch();
    for (TQVSlider* slider : Eq) slider->setToolTip(QLocale().toString(0.0, 'f', 1) + QStringLiteral(" db"));
}

EqualizerSettings EqualizerPage::Current(int deck) const {
    EqualizerSettings eq;
    // On is 1 when the lamp is lit and 0 otherwise, so Current never returns 2.
    eq.On = (deck == 1 ? EqLeft : EqRight)->Lit() ? 1 : 0;
    for (int b = 0; b < kEqBands; ++b) eq.Bands[b] = Eq[(deck - 1) * kEqBands + b]->Value();
    return eq;
}

void EqualizerPage::EqChange(QWidget* sender) {
    int deck = 0;
    if (auto* slider = qobject_cast<TQVSlider*>(sender)) {
        deck = slider->Tag();
        // Slider values are tenths of a decibel: 45 shows as 4.5 db, with the locale's decimal
        // mark.
        slider->setToolTip(QLocale().toString(slider->Value() * 0.1, 'f', 1) + QStringLiteral(" db"));
    } else if (auto* led = qobject_cast<TQVLed*>(sender)) {
        deck = led->Tag();
    }
    // A sender that is neither a slider nor a lamp, or that carries another tag, leaves deck
    // outside 1 and 2, and nothing is sent.
    if (deck != 1 && deck != 2) return;
    // The levels are sent only while OnLevels is set.
    if (OnLevels) OnLevels(deck, EqualizerLevels(Current(deck)));
}

void EqualizerPage::EqDblClick(QWidget* sender) {
    if (auto* slider = qobject_cast<TQVSlider*>(sender)) slider->SetValue(0);
}

void EqualizerPage::EqClick(QWidget* sender) {
    auto* led = qobject_cast<TQVLed*>(sender);
    if (!led) return;
    // EqChange then sends the deck's levels with the new switch state.
    led->ChangeState();
    EqChange(led);
}

void EqualizerPage::Reset(const Settings& settings) {
    for (int deck = 1; deck <= 2; ++deck) {
        const EqualizerSettings& eq = settings.EqPlayer[deck - 1];
        (deck == 1 ? EqLeft : EqRight)->SetState(eq.On == 1);
        for (int b = 0; b < kEqBands; ++b) Eq[(deck - 1) * kEqBands + b]->SetValue(eq.Bands[b]);
    }
}

void EqualizerPage::Write(Settings& settings) const {
    for (int deck = 1; deck <= 2; ++deck) {
        EqualizerSettings& eq = settings.EqPlayer[deck - 1];
        const EqualizerSettings shown = Current(deck);
        // A greyed 2 stays as it was; the lamp only knows on and off.
        if (!(eq.On == 2 && shown.On == 0)) eq.On = shown.On;
        eq.Bands = shown.Bands;
    }
}

}  // namespace zv
