// The pre-listen panel `PreListen`: the play button `PlayRecord`, the stop button `StopRecord`,
// the position slider `DataSlider` (range 30) and the elapsed time `TimeData` ("0:00" at rest).
// It only draws what the pre-listen shows and reports the operator's clicks and slider moves.
// UI thread only.
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <string>

#include "controls/qvbutton.h"
#include "controls/qvslider.h"

namespace zv {

class PreListenPanel : public QWidget {
    Q_OBJECT
  public:
    explicit PreListenPanel(QWidget* parent = nullptr);

    TQVButton* PlayRecord;
    TQVButton* StopRecord;
    TQVSlider* DataSlider;
    QLabel* TimeData;

    // The elapsed time and the slider's place; a slider the operator drags stays where it is.
    void Draw(const std::string& timeText, int position);

    std::function<void()> OnPlay;
    std::function<void()> OnStop;
    // The operator moved the slider (released it after a drag, or clicked it): seek there.
    std::function<void(int value)> OnSeek;
    // A drag on the slider started or ended.
    std::function<void(bool dragging)> OnDragging;
};

}  // namespace zv
