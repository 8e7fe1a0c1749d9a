// The crossfader window "X-Fader": one fader that sets both decks' output volumes, the
// "Crossfade automatic" switch and the deck labels. It only shows the fader core (the main
// window's) and forwards its controls to it; the law and the automatic crossfade live there. Its
// keys go to the main window's keyboard handling through the key preview (KeyPreview::AddWindow).
// UI thread only.
#pragma once

#include <QWidget>

class QLabel;

namespace zv {
class TQVLed;
class TQVSlider;
class XFaderCore;
}  // namespace zv

class TXFader : public QWidget {
    Q_OBJECT
  public:
    explicit TXFader(QWidget* parent = nullptr);
    ~TXFader() override;

    // The fader core the window shows; null lets go of it.
    void SetCore(zv::XFaderCore* core);
    zv::XFaderCore* Core() const { return core_; }

    zv::TQVSlider* FadeSlide;  // 0..100: 0 the left deck alone, 100 the right deck alone
    zv::TQVLed* AutoCross;     // "Crossfade automatic"
    QLabel* LeftPlayer;
    QLabel* RightPlayer;

    // Handlers.
    void FormShow();
    void FormClose();
    void FadeSlideChange();
    void FadeSlideDblClick();
    void AutoCrossClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The controls take the core's state.
    void Refresh();

    zv::XFaderCore* core_ = nullptr;
    int listener_ = 0;
    bool refreshing_ = false;
};
