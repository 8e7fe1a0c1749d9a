/*
 * Builds the pre-listen strip: play and stop glyph buttons, a position slider from 0 to
 * PreListen::kRange, and a time label. The panel does no playback itself. It reports clicks, drag
 * state and seek positions through the On callbacks, any of which may be unset, and Draw shows the
 * time and position the owner supplies.
 */
#include "decks/ui/prelistenpanel.h"

#include <QHBoxLayout>

#include "decks/prelisten.h"
#include "decks/ui/deckglyphs.h"

namespace zv {

namespace {
const QColor kGlyphOff(150, 150, 150);
const QColor kGlyphOn(60, 230, 60);

TQVButton* MakeButton(QWidget* parent, const QString& name, DeckGlyph glyph, const QString& hint) {
    auto* b = new TQVButton(parent);
    b->setObjectName(name);
    // Glyphs are drawn at the parent's device pixel ratio, and the fixed size is taken from the
    // size hint only after both glyphs are set.
    const qreal dpr = parent->devicePixelRatioF();
    b->SetGlyphOff(DrawDeckGlyph(glyph, kGlyphOff, dpr));
    b->SetGlyphOn(DrawDeckGlyph(glyph, kGlyphOn, dpr));
    b->setFixedSize(b->sizeHint());
    b->setToolTip(hint);
    return b;
}
}  // namespace

PreListenPanel::PreListenPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PreListen"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(3);
    PlayRecord =
        MakeButton(this, QStringLiteral("PlayRecord"), DeckGlyph::Play, QStringLiteral("Pre-listen track"));
    StopRecord =
        MakeButton(this, QStringLiteral("StopRecord"), DeckGlyph::Stop, QStringLiteral("Stop pre-listening"));
    DataSlider = new TQVSlider(this);
    DataSlider->setObjectName(QStringLiteral("DataSlider"));
    DataSlider->SetOrientation(soHorizontal);
    DataSlider->SetRange(0, PreListen::kRange);
    DataSlider->SetValue(0);
    DataSlider->setFixedSize(90, 17);
    TimeData = new QLabel(QStringLiteral("0:00"), this);
    TimeData->setObjectName(QStringLiteral("TimeData"));
    // The label reserves the width of "00:00" plus 4 pixels, so the row keeps its size as the text
    // grows from "0:00".
    TimeData->setMinimumWidth(TimeData->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 4);
    row->addWidget(PlayRecord);
    row->addWidget(StopRecord);
    row->addWidget(DataSlider);
    row->addWidget(TimeData);

    PlayRecord->OnClick = [this](QWidget*) {
        if (OnPlay) OnPlay();
    };
    StopRecord->OnClick = [this](QWidget*) {
        if (OnStop) OnStop();
    };
    DataSlider->OnChange = [this](QWidget*) {
        // OnChange reports the slider's current drag state; OnChanged below first ends the drag
        // and then seeks to the final value.
        if (OnDragging) OnDragging(DataSlider->Dragging());
    };
    DataSlider->OnChanged = [this](QWidget*) {
        if (OnDragging) OnDragging(false);
        if (OnSeek) OnSeek(DataSlider->Value());
    };
}

void PreListenPanel::Draw(const std::string& timeText, int position) {
    TimeData->setText(QString::fromStdString(timeText));
    // While the user drags, only the time text updates and the slider stays where the user holds
    // it.
    if (!DataSlider->Dragging()) DataSlider->SetValue(position);
}

}  // namespace zv
