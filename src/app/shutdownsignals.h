// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the UI thread, so that a logout or a
// service stop closes the program in its usual order instead of killing it.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace zv {

class ShutdownSignals : public QObject {
    Q_OBJECT
  public:
    // Installs the handlers; only one instance may exist at a time.
    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;

  signals:
    void ShutdownRequested(int signalNumber);

  private:
    void OnReadable();
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zv
