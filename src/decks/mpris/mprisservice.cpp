/*
 * Puts the RemoteControl on the session bus. The constructor attaches both adaptors, registers the
 * object and a bus name, and then starts a 250 ms ticker that calls Refresh. Refresh compares the
 * status with the last one seen and sends one PropertiesChanged for the Player interface holding
 * only the fields that differ. Every early return in the constructor leaves busName_ empty, which
 * makes Refresh do nothing and leaves the destructor nothing to unregister.
 */
#include "decks/mpris/mprisservice.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMetaObject>
#include <QUrl>

#include "decks/mpris/mprisplayeradaptor.h"
#include "decks/mpris/mprisrootadaptor.h"

namespace zv {

namespace {
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kName = QStringLiteral("org.mpris.MediaPlayer2.zelvaron");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
constexpr int kPollMs = 250;
}  // namespace

MprisService::MprisService(RemoteControl& remote, TickSource& ticks, std::function<void()> quit,
                           std::function<void()> raise, QDBusConnection bus, QObject* parent)
    : QObject(parent),
      remote_(remote),
      quit_(std::move(quit)),
      raise_(std::move(raise)),
      bus_(std::move(bus)) {
    if (!bus_.isConnected()) return;  // no session bus: nothing to offer, nothing to say
    // Both adaptors are children of this object and are deleted with it.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    if (!bus_.registerObject(kPath, this)) return;
    QString name = kName;
    if (!bus_.registerService(name)) {
        // When the name is already held, the fallback adds ".instance" and the process id; if that
        // fails too, no name is kept.
        name = kName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
        if (!bus_.registerService(name)) return;
    }
    busName_ = name;
    // Taken as the baseline so that the first Refresh announces only real changes.
    last_ = remote_.Now();
    poll_ = ticks.NewTicker([this] { Refresh(); });
    poll_->Start(kPollMs);
}

MprisService::~MprisService() {
    if (!busName_.isEmpty()) {
        bus_.unregisterService(busName_);
        bus_.unregisterObject(kPath);
    }
}

void MprisService::Quit() {
    // Answered first; the program then closes as on SIGTERM.
    if (quit_)
        QMetaObject::invokeMethod(
            this, [q = quit_] { q(); }, Qt::QueuedConnection);
}

void MprisService::Raise() {
    if (raise_) raise_();
}

QVariantMap MprisService::Metadata() {
    const RemoteControl::Status s = remote_.Now();
    QVariantMap m;
    if (s.trackId.empty()) {
        // This is the MPRIS track id for no track, and the other keys are left out.
        m.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(QStringLiteral(
                                                      "/org/mpris/MediaPlayer2/TrackList/NoTrack"))));
        return m;
    }
    m.insert(QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath(QString::fromStdString(s.trackId))));
    m.insert(QStringLiteral("mpris:length"), QVariant::fromValue(qlonglong(s.lengthUs)));
    m.insert(QStringLiteral("xesam:title"), QString::fromStdString(s.title));
    // xesam:artist is a list of strings, here holding the one artist.
    m.insert(QStringLiteral("xesam:artist"), QStringList{QString::fromStdString(s.artist)});
    m.insert(QStringLiteral("xesam:url"),
             QUrl::fromLocalFile(QString::fromLocal8Bit(s.file.c_str())).toString(QUrl::FullyEncoded));
    return m;
}

void MprisService::Refresh() {
    if (busName_.isEmpty()) return;
    const RemoteControl::Status now = remote_.Now();
    QVariantMap changed;
    if (now.playback != last_.playback)
        changed.insert(QStringLiteral("PlaybackStatus"), QString::fromStdString(now.playback));
    // A change in any of these four fields resends the whole Metadata map; a change of file alone
    // does not.
    if (now.trackId != last_.trackId || now.title != last_.title || now.artist != last_.artist ||
        now.lengthUs != last_.lengthUs)
        changed.insert(QStringLiteral("Metadata"), Metadata());
    if (now.volume != last_.volume) changed.insert(QStringLiteral("Volume"), now.volume);
    if (now.canPlay != last_.canPlay) changed.insert(QStringLiteral("CanPlay"), now.canPlay);
    if (now.canPause != last_.canPause) changed.insert(QStringLiteral("CanPause"), now.canPause);
    if (now.canGoNext != last_.canGoNext) changed.insert(QStringLiteral("CanGoNext"), now.canGoNext);
    if (now.canGoPrevious != last_.canGoPrevious)
        changed.insert(QStringLiteral("CanGoPrevious"), now.canGoPrevious);
    if (now.canSeek != last_.canSeek) changed.insert(QStringLiteral("CanSeek"), now.canSeek);
    // Stored even when nothing changed, so each change is announced once.
    last_ = now;
    if (!changed.isEmpty()) Announce(kPlayerInterface, changed);
}

void MprisService::Announce(const QString& interface, const QVariantMap& changed) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the changed values and an empty list of invalidated
    // properties.
    signal << interface << changed << QStringList();
    bus_.send(signal);
}

}  // namespace zv
