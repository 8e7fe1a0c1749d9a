// QtTickSource: tickers made of QTimer (precise timers, the calling thread's event loop) and a
// monotonic clock (QElapsedTimer).
// Threads: the thread whose event loop runs the timers (the user-interface thread).
#pragma once

#include <QElapsedTimer>

#include "core/ticksource.h"

namespace zv {

class QtTickSource : public TickSource {
  public:
    QtTickSource();
    std::unique_ptr<Ticker> NewTicker(std::function<void()> onTick) override;
    int64_t NowMs() const override;

  private:
    QElapsedTimer elapsed_;
};

}  // namespace zv
