// TJingleWindow: the small window one jingle plays in. It only shows its JingleCore (name, time
// left, gain) and forwards its controls; it closes itself when the core says so - a list window
// is deleted, the options preview (shown modally) ends its modal loop. UI thread only.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace zv {
class JingleCore;
}

class TJingleWindow : public QDialog {
    Q_OBJECT
  public:
    // Shows `core` until it finishes; the core must outlive the window or finish first.
    explicit TJingleWindow(zv::JingleCore& core, QWidget* parent = nullptr);
    ~TJingleWindow() override;

    // Windows alive now (for the leak checks).
    static int LiveCount();
    zv::JingleCore* Core() const { return core_; }

    QLabel* JingleName;
    QLineEdit* Time;
    QSlider* Volume;
    QPushButton* Fade;
    QPushButton* Stop;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;  // Escape stops the jingle like Stop

  private:
    void Show();
    void CoreClosed();

    zv::JingleCore* core_;
    bool showing_ = false;  // the slider is being set from the core
};
