// MprisService: the decks on the session bus as an MPRIS 2 media player, so that media keys,
// desktop widgets and playerctl drive them. Bus name org.mpris.MediaPlayer2.zelvaron, or with an
// ".instance<pid>" suffix when another program holds it; object /org/mpris/MediaPlayer2. Without a
// session bus (a service, CI) it stays silent and does nothing. Changes are announced with
// PropertiesChanged from a 250 ms look at the decks. UI thread only.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "core/ticksource.h"
#include "decks/remotecontrol.h"

namespace zv {

class MprisService : public QObject {
    Q_OBJECT
  public:
    // `quit` closes the program in its usual order; `raise` brings its window up.
    MprisService(RemoteControl& remote, TickSource& ticks, std::function<void()> quit,
                 std::function<void()> raise, QDBusConnection bus = QDBusConnection::sessionBus(),
                 QObject* parent = nullptr);
    ~MprisService() override;

    // The bus name taken; empty when there is no bus or no name could be had.
    const QString& BusName() const { return busName_; }

    RemoteControl& Remote() { return remote_; }
    void Quit();
    void Raise();
    // The player interface's values as sent on the bus.
    QVariantMap Metadata();
    // Looks at the decks now and announces what changed.
    void Refresh();

  signals:
    void Seeked(qlonglong position);

  private:
    void Announce(const QString& interface, const QVariantMap& changed);

    RemoteControl& remote_;
    std::function<void()> quit_, raise_;
    QDBusConnection bus_;
    QString busName_;
    std::unique_ptr<Ticker> poll_;
    RemoteControl::Status last_;
    bool announced_ = false;
};

}  // namespace zv
