// The timer behind a button's press-repeat, behind an interface so that tests can step it by
// hand. UI thread only.
#pragma once

#include <QTimer>

#include <functional>

namespace zv {

class RepeatTimer {
  public:
    virtual ~RepeatTimer() = default;
    // (Re)starts the timer: OnTick every `ms` milliseconds until Stop.
    virtual void Start(int ms) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
    std::function<void()> OnTick;
};

// The real one: a precise QTimer.
class QtRepeatTimer : public RepeatTimer {
  public:
    QtRepeatTimer();
    void Start(int ms) override;
    void Stop() override { timer_.stop(); }
    bool Active() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

}  // namespace zv
