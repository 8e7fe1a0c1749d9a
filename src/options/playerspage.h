// The "Players" page: the output device and channel of each player, the deck display switches,
// the decoding priority and the pitch range. The device and channel choices are kept in fields
// (the four players' device indexes and card descriptions, the four channels) that change only
// when the operator changes a box or a bar, so a card that is away is not forgotten.
// UI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QStringList>
#include <functional>

#include "options/optionspage.h"

namespace zv {

class PlayersPage : public OptionsPage {
    Q_OBJECT
  public:
    explicit PlayersPage(QWidget* parent = nullptr);

    void Reset(const Settings& settings) override;
    void Write(Settings& settings) const override;
    // Puts the fields into the boxes and bars (FormActivate).
    void Activate() override;

    // Fills the four device boxes from the sound system's list (index 0 the default output).
    void SetDevices(const QStringList& devices);

    // OutputChange (for one player's box: the others may show a default in place of a card that
    // is away, which must not replace it) and StereoChange: the fields follow the operator.
    void OutputChange(int player);
    void StereoChange();
    // PitchBarChange: the pitch bar was moved.
    std::function<void()> OnOutputChange;
    std::function<void()> OnPitchChange;
    // GoToURL: the picture on this page (tag 3).
    std::function<void(int tag)> OnLink;

    // Set while the dialog fills the controls: their change handlers then do nothing.
    bool Loading = false;

    // Fields: device index and card description per player (left deck, right deck, pre-listen,
    // jingles), and the channel per player (0 left, 1 stereo, 2 right).
    int Device[4] = {0, 0, 0, 0};
    QString Card[4];
    int Channel[4] = {1, 1, 1, 1};

    QComboBox* OutputPlayer1;
    QComboBox* OutputPlayer2;
    QComboBox* OutputDataPlayer;
    QComboBox* OutputJingles;
    QSlider* Stereo1;
    QSlider* Stereo2;
    QSlider* StereoData;
    QSlider* StereoJingle;
    QCheckBox* GainChangeable;
    QCheckBox* Milliseconds;
    QCheckBox* CueVisible;
    QCheckBox* JingleEnabled;
    QCheckBox* InOutroEnabled;
    QSlider* PriorityBar;
    QSlider* PitchBar;
    QLabel* CardLink;

    QComboBox* OutputBox(int player) const;
    QSlider* StereoBar(int player) const;

  private:
    QStringList devices_;
};

}  // namespace zv
