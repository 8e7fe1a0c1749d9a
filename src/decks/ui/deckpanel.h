// DeckPanel: the two decks on the main window ("ThePlayers"). Per deck three framed panels - the
// volume control VolCtrlN, the deck window WindowPlayerN and the pitch control PitchCtrlN - hold the
// controls named as everywhere else (Play1, Stop1, TrackBack1, Time1m, Slider1, Pitch1, Volume1 ...,
// paired buttons tagged 0..3). The panel only draws a DeckView; what the controls do is wired by
// whoever owns it (DeckHandlers). UI thread only.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <functional>

#include "controls/qvbutton.h"
#include "controls/qvlcd.h"
#include "controls/qvslider.h"
#include "decks/deckview.h"

namespace zv {

struct DeckControls {
    QFrame* VolCtrl = nullptr;
    QFrame* WindowPlayer = nullptr;
    QFrame* PitchCtrl = nullptr;
    QLabel* Artist = nullptr;
    QLabel* Title = nullptr;
    QLabel* Intro = nullptr;
    QLabel* Outro = nullptr;
    QLabel* GainInfo = nullptr;
    QLabel* PitchInfo = nullptr;
    TQVLCD* Timem = nullptr;  // minutes, three digits
    TQVLCD* Times = nullptr;  // seconds
    TQVLCD* Timef = nullptr;  // hundredths
    TQVSlider* Slider = nullptr;
    TQVSlider* Volume = nullptr;
    TQVSlider* Pitch = nullptr;
    TQVButton* TrackBack = nullptr;
    TQVButton* Play = nullptr;
    TQVButton* Stop = nullptr;
    TQVButton* TrackForw = nullptr;
    TQVButton* SetCue = nullptr;
    TQVButton* ToCue = nullptr;
    TQVButton* SearchBack = nullptr;
    TQVButton* SearchForw = nullptr;
    TQVButton* PitchUp = nullptr;
    TQVButton* PitchDown = nullptr;
};

class DeckPanel : public QWidget {
    Q_OBJECT
  public:
    explicit DeckPanel(QWidget* parent = nullptr);

    DeckControls& Deck(int deck) { return decks_[deck == 2 ? 1 : 0]; }
    const DeckControls& Deck(int deck) const { return decks_[deck == 2 ? 1 : 0]; }

    // Shows the view of deck 1 or 2.
    void Draw(int deck, const DeckView& view);
    // Places the decks for a client width: each deck a quarter in from its side.
    void LayoutDecks(int clientWidth);
    // Deck windows are 141 pixels high with the cue row, 118 without; the panel 8 more.
    static constexpr int kDeckHeight = 141;
    static constexpr int kDeckHeightNoCue = 118;
    // The narrowest width at which the two decks stand apart.
    static constexpr int kMinimumWidth = 600;

    // Drags onto a deck: whether the source is accepted, and the drop on deck 1 or 2.
    std::function<bool(QObject* source)> OnDragOver;
    std::function<void(int deck, QObject* source)> OnDragDrop;
    // The deck under a point of the panel (the right deck from the middle on).
    int DeckAt(QPoint p) const { return p.x() >= width() / 2 ? 2 : 1; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void Build(int deck);

    DeckControls decks_[2];
    bool cueRowShown_ = true;
};

}  // namespace zv
