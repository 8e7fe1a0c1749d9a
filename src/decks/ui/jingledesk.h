// JingleDesk: the main window's `Jingles` panel - the drop-down `JingleList` and the button
// `PlayJingle` - with the jingle list, the open jingles and their windows behind it. The list is
// read at start (LoadList), edited on the options dialog's "Jingles" page and mirrored here by
// CreateJingleList. Automix hands its short entries over through LoadJingle. UI thread only.
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "audio/qvcxaudio.h"
#include "core/ticksource.h"
#include "decks/jinglehub.h"
#include "decks/jinglelist.h"
#include "grid/sortgridcore.h"

namespace zv {

class DeckPair;
class SettingsModel;

class JingleDesk : public QWidget, private JingleHost {
    Q_OBJECT
  public:
    // The decks and settings outlive the desk; players come from `engines`.
    JingleDesk(SettingsModel& settings, DeckPair& decks, TickSource& ticks,
               const TQVCXAudio::EngineFactory& engines = {}, QWidget* parent = nullptr);
    ~JingleDesk() override;

    QComboBox* JingleList;
    QPushButton* PlayJingle;

    zv::JingleList& List() { return list_; }
    JingleHub& Hub() { return *hub_; }
    const TQVCXAudio::EngineFactory& Engines() const { return engines_; }
    TickSource& Ticks() { return ticks_; }

    // Reads data/jingles.dat under appDir and fills the drop-down; a damaged file is kept aside
    // and the operator told where.
    JingleLoadResult LoadList(const QString& appDir);
    // The drop-down gets the description of every list row, in list order.
    void CreateJingleList();
    void PlayJingleClick();
    // The automix hand-off: a playlist entry played as a jingle.
    bool LoadJingle(const std::string& file, int volume, const std::string& title);
    // The card and channel a jingle (or the preview) plays on now.
    int JingleCard() const { return hub_->Card(); }
    int JingleChannel() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int JingleCardSetting() const override;
    int DeckCard(int deck) const override;
    bool DeckPlaying(int deck) const override;

    SettingsModel& settings_;
    DeckPair& decks_;
    TickSource& ticks_;
    TQVCXAudio::EngineFactory engines_;
    SortGridCore grid_;
    zv::JingleList list_{grid_};
    std::unique_ptr<JingleHub> hub_;
};

}  // namespace zv
