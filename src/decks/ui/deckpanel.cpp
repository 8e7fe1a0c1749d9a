/*
 * Builds both decks' widgets in code and keeps them in step with DeckView. Build makes three
 * raised frames per deck (volume, player, pitch) holding labels, LCDs, sliders and glyph buttons
 * at fixed coordinates. Draw copies a view onto them, LayoutDecks places the frames across the
 * panel's width, and the drag events defer to the OnDragOver and OnDragDrop hooks. Control names
 * end in the deck number, and tags follow the scheme DeckHandlers::DeckOf reads, so either one
 * tells a control's deck.
 */
#include "decks/ui/deckpanel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QResizeEvent>

#include "decks/ui/deckglyphs.h"

namespace zv {

namespace {
// Frame widths; the offsets in LayoutDecks are built from them.
constexpr int kVolWidth = 38;
constexpr int kPlayerWidth = 214;
constexpr int kPitchWidth = 38;
// The unlit and lit glyph colours every button is given.
const QColor kGlyphOff(150, 150, 150);
const QColor kGlyphOn(60, 230, 60);

QString Named(const char* base, int deck) {
    return QString::fromLatin1(base) + QString::number(deck);
}

QFrame* MakeFrame(QWidget* parent, const QString& name, int width) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Every frame sits 4 px below the panel's top; LayoutDecks only moves frames sideways.
    f->setGeometry(0, 4, width, DeckPanel::kDeckHeight);
    return f;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, QRect at, Qt::Alignment align, int pixelSize = 0,
                  bool bold = false) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(at);
    // Vertical centring is always added; a pixel size of 0 keeps the inherited font size.
    l->setAlignment(align | Qt::AlignVCenter);
    QFont f = l->font();
    if (pixelSize > 0) f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

TQVButton* MakeButton(QWidget* parent, const QString& name, int tag, DeckGlyph glyph, QRect at) {
    auto* b = new TQVButton(parent);
    b->setObjectName(name);
    b->SetTag(tag);
    // Both glyphs are rendered once, at the parent's device pixel ratio at build time.
    const qreal dpr = parent->devicePixelRatioF();
    b->SetGlyphOff(DrawDeckGlyph(glyph, kGlyphOff, dpr));
    b->SetGlyphOn(DrawDeckGlyph(glyph, kGlyphOn, dpr));
    b->setGeometry(at);
    return b;
}

TQVLCD* MakeLcd(QWidget* parent, const QString& name, int digits, QRect at) {
    auto* lcd = new TQVLCD(parent);
    lcd->setObjectName(name);
    lcd->SetDigitNum(digits);
    lcd->setGeometry(at);
    return lcd;
}

TQVSlider* MakeSlider(QWidget* parent, const QString& name, int tag, bool vertical, QRect at, int min,
                      int max, int value) {
    auto* s = new TQVSlider(parent);
    s->setObjectName(name);
    s->SetTag(tag);
    s->SetOrientation(vertical ? soVertical : soHorizontal);
    s->setGeometry(at);
    s->SetRange(min, max);
    s->SetValue(value);
    return s;
}
}  // namespace

DeckPanel::DeckPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ThePlayers"));
    setMinimumWidth(kMinimumWidth);
    // The extra 8 px are the 4 above the frames and 4 below them.
    setFixedHeight(kDeckHeight + 8);
    setAcceptDrops(true);
    Build(1);
    Build(2);
    // Empty views give the controls their first text and states before any core draws.
    Draw(1, DeckView());
    Draw(2, DeckView());
}

void DeckPanel::Build(int n) {
    DeckControls& d = Deck(n);
    const int pair = n == 1 ? 0 : 2;  // tags of the paired buttons: 0/1 left, 2/3 right
    d.VolCtrl = MakeFrame(this, Named("VolCtrl", n), kVolWidth);
    d.WindowPlayer = MakeFrame(this, Named("WindowPlayer", n), kPlayerWidth);
    d.PitchCtrl = MakeFrame(this, Named("PitchCtrl", n), kPitchWidth);

    QWidget* w = d.WindowPlayer;
    d.Artist = MakeLabel(w, Named("Artist", n), QRect(6, 3, 202, 16), Qt::AlignLeft, 0, true);
    d.Title = MakeLabel(w, Named("Title", n), QRect(6, 19, 202, 16), Qt::AlignLeft);
    d.Timem = MakeLcd(w, QStringLiteral("Time%1m").arg(n), 3, QRect(6, 37, 54, 26));
    d.Times = MakeLcd(w, QStringLiteral("Time%1s").arg(n), 2, QRect(64, 37, 36, 26));
    d.Timef = MakeLcd(w, QStringLiteral("Time%1f").arg(n), 2, QRect(104, 41, 28, 20));
    d.Intro = MakeLabel(w, Named("Intro", n), QRect(138, 36, 70, 14), Qt::AlignRight, 11);
    d.Outro = MakeLabel(w, Named("Outro", n), QRect(138, 50, 70, 14), Qt::AlignRight, 11);
    // The position slider starts at 0..164 until a view brings its own maximum.
    d.Slider = MakeSlider(w, Named("Slider", n), n, false, QRect(5, 66, 204, 24), 0, 164, 0);
    const int bw = 48, bh = 20;
    d.TrackBack = MakeButton(w, Named("TrackBack", n), pair, DeckGlyph::TrackBack, QRect(6, 93, bw, bh));
    d.Play = MakeButton(w, Named("Play", n), n, DeckGlyph::Play, QRect(58, 93, bw, bh));
    d.Stop = MakeButton(w, Named("Stop", n), n, DeckGlyph::Stop, QRect(110, 93, bw, bh));
    d.TrackForw =
        MakeButton(w, Named("TrackForw", n), pair + 1, DeckGlyph::TrackForw, QRect(162, 93, bw, bh));
    d.SetCue = MakeButton(w, Named("SetCue", n), n, DeckGlyph::SetCue, QRect(6, 116, bw, bh));
    d.ToCue = MakeButton(w, Named("ToCue", n), n, DeckGlyph::ToCue, QRect(58, 116, bw, bh));
    d.SearchBack =
        MakeButton(w, Named("SearchBack", n), pair, DeckGlyph::SearchBack, QRect(110, 116, bw, bh));
    d.SearchForw =
        MakeButton(w, Named("SearchForw", n), pair + 1, DeckGlyph::SearchForw, QRect(162, 116, bw, bh));
    for (TQVButton* b : {d.SearchBack, d.SearchForw}) b->SetPressInterval(200);

    // Volume starts at 76 of 0..100, the value VolumeDblClick restores.
    d.Volume = MakeSlider(d.VolCtrl, Named("Volume", n), n, true, QRect(7, 4, 24, 112), 0, 100, 76);
    d.GainInfo = MakeLabel(d.VolCtrl, Named("GainInfo", n), QRect(2, 120, 34, 16), Qt::AlignHCenter, 11);

    QWidget* p = d.PitchCtrl;
    d.PitchUp = MakeButton(p, Named("PitchUp", n), pair + 1, DeckGlyph::PitchUp, QRect(3, 3, 32, 16));
    // Pitch starts at 800..1200 with 1000 in the middle, the value PitchDblClick restores; Draw
    // can change the range later.
    d.Pitch = MakeSlider(p, Named("Pitch", n), n, true, QRect(7, 21, 24, 84), 800, 1200, 1000);
    d.PitchDown = MakeButton(p, Named("PitchDown", n), pair, DeckGlyph::PitchDown, QRect(3, 107, 32, 16));
    for (TQVButton* b : {d.PitchUp, d.PitchDown}) b->SetPressInterval(150);
    d.PitchInfo = MakeLabel(p, Named("PitchInfo", n), QRect(1, 124, 36, 14), Qt::AlignHCenter, 10);
}

void DeckPanel::Draw(int n, const DeckView& v) {
    DeckControls& d = Deck(n);
    auto text = [](QLabel* l, const std::string& s) {
        const QString q = QString::fromStdString(s);
        // Text is set only when it differs, so redrawing an unchanged view leaves the labels
        // alone.
        if (l->text() != q) l->setText(q);
    };
    text(d.Artist, v.artist);
    text(d.Title, v.title);
    text(d.Intro, v.intro);
    text(d.Outro, v.outro);
    text(d.GainInfo, v.gainLabel);
    text(d.PitchInfo, v.pitchLabel);
    d.Timem->SetValue(QString::fromStdString(v.minutes));
    d.Times->SetValue(QString::fromStdString(v.seconds));
    d.Timef->SetValue(QString::fromStdString(v.hundredths));
    // While the operator drags the position slider, the view neither resizes nor moves it; a
    // sliderMax of 0 or less keeps the old range.
    if (!d.Slider->Dragging()) {
        if (d.Slider->MaxValue() != v.sliderMax && v.sliderMax > 0) d.Slider->SetRange(0, v.sliderMax);
        d.Slider->SetValue(v.sliderValue);
    }
    if (d.Pitch->MinValue() != v.pitchMin || d.Pitch->MaxValue() != v.pitchMax)
        d.Pitch->SetRange(v.pitchMin, v.pitchMax);
    // Pitch and volume also keep a dragged value, but the pitch range always follows the view.
    if (!d.Pitch->Dragging()) d.Pitch->SetValue(v.pitch);
    if (!d.Volume->Dragging()) d.Volume->SetValue(v.volume);
    d.Play->SetBtnState(v.playLight);
    d.Stop->SetBtnState(v.stopLight);
    // Only the transport, position and cue controls follow enabled; Stop, volume and pitch keep
    // their enabled state.
    for (QWidget* c :
         {static_cast<QWidget*>(d.Play), static_cast<QWidget*>(d.Slider), static_cast<QWidget*>(d.TrackBack),
          static_cast<QWidget*>(d.TrackForw), static_cast<QWidget*>(d.SetCue), static_cast<QWidget*>(d.ToCue),
          static_cast<QWidget*>(d.SearchBack), static_cast<QWidget*>(d.SearchForw)})
        c->setEnabled(v.enabled);
    d.Intro->setVisible(v.inOutroShown);
    d.Outro->setVisible(v.inOutroShown);
    d.VolCtrl->setVisible(v.volumeShown);
    d.GainInfo->setVisible(v.volumeShown);
    for (QWidget* c : {d.SetCue, d.ToCue, d.SearchBack, d.SearchForw}) c->setVisible(v.cueRowShown);
    // The height change is acted on only while deck 2 is drawn, resizing both decks' frames at
    // once; a new cueRowShown in a deck 1 view resizes nothing until deck 2's next Draw.
    if (v.cueRowShown != cueRowShown_ && n == 2) {
        cueRowShown_ = v.cueRowShown;
        // With the cue row hidden, every frame becomes kDeckHeightNoCue tall and the panel 8 px
        // taller than that.
        const int h = cueRowShown_ ? kDeckHeight : kDeckHeightNoCue;
        for (int k = 1; k <= 2; ++k)
            for (QFrame* f : {Deck(k).VolCtrl, Deck(k).WindowPlayer, Deck(k).PitchCtrl})
                f->resize(f->width(), h);
        setFixedHeight(h + 8);
    }
}

void DeckPanel::LayoutDecks(int clientWidth) {
    // Example for width 1000: q is 250, so deck 1's volume frame starts at 102, its player at 143
    // (ending at 357, centred on 250) and its pitch frame at 359. r is 749, placing deck 2's
    // volume at 600, player at 641 and pitch at 857.
    const int q = clientWidth / 4;
    Deck(1).VolCtrl->move(q - 148, 4);
    Deck(1).WindowPlayer->move(q - 107, 4);
    Deck(1).PitchCtrl->move(q + 109, 4);
    const int r = clientWidth - q - 1;
    Deck(2).VolCtrl->move(r - 149, 4);
    Deck(2).WindowPlayer->move(r - 108, 4);
    Deck(2).PitchCtrl->move(r + 108, 4);
}

void DeckPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every resize lays the decks out again on the new width.
    LayoutDecks(event->size().width());
}

void DeckPanel::dragEnterEvent(QDragEnterEvent* event) {
    // Without a hook, or when the hook declines, the drag is ignored.
    if (OnDragOver && OnDragOver(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DeckPanel::dragMoveEvent(QDragMoveEvent* event) {
    if (OnDragOver && OnDragOver(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DeckPanel::dropEvent(QDropEvent* event) {
    // The drop is checked again before it is accepted, and both hooks must be set.
    if (!OnDragDrop || !OnDragOver || !OnDragOver(event->source())) return event->ignore();
    event->acceptProposedAction();
    // DeckAt gives the deck under the drop point, which is the deck the entry opens on.
    OnDragDrop(DeckAt(event->position().toPoint()), event->source());
}

}  // namespace zv
