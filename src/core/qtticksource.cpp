#include "core/qtticksource.h"

#include <QTimer>

namespace zv {

namespace {
// A ticker on a QTimer. Deleting the ticker stops the timer at once; the timer object itself
// goes later, as the ticker may be deleted from inside the timer's own signal.
class QtTicker : public Ticker {
  public:
    explicit QtTicker(std::function<void()> onTick) : timer_(new QTimer()) {
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_, &QTimer::timeout, timer_, [f = std::move(onTick)] { f(); });
    }
    ~QtTicker() override {
        timer_->stop();
        timer_->disconnect();
        timer_->deleteLater();
    }
    void Start(int intervalMs) override {
        timer_->setSingleShot(false);
        timer_->start(intervalMs);
    }
    void StartOnce(int delayMs) override {
        timer_->setSingleShot(true);
        timer_->start(delayMs);
    }
    void Stop() override { timer_->stop(); }
    bool IsActive() const override { return timer_->isActive(); }

  private:
    QTimer* timer_;
};
}  // namespace

QtTickSource::QtTickSource() {
    elapsed_.start();
}

std::unique_ptr<Ticker> QtTickSource::NewTicker(std::function<void()> onTick) {
    return std::make_unique<QtTicker>(std::move(onTick));
}

int64_t QtTickSource::NowMs() const {
    return elapsed_.elapsed();
}

TickSource& DefaultTickSource() {
    static QtTickSource source;
    return source;
}

}  // namespace zv
