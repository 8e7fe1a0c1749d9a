// The org.mpris.MediaPlayer2 interface of MprisService: identity, Raise and Quit.
// UI thread only.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

namespace zv {

class MprisService;

// Its getters are read-only D-Bus properties of org.mpris.MediaPlayer2 through Q_PROPERTY, and its
// public slots are the interface's methods.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)
  public:
    // `service` is the Qt parent, which deletes the adaptor, and it also receives Raise and Quit.
    explicit MprisRootAdaptor(MprisService* service);

    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    // False, because only the root and Player interfaces are offered.
    bool HasTrackList() const { return false; }
    QString Identity() const { return QStringLiteral("Zelvaron"); }
    QString DesktopEntry() const { return QStringLiteral("zelvaron"); }
    // Both lists are empty, so no URI scheme or MIME type is advertised.
    QStringList SupportedUriSchemes() const { return {}; }
    QStringList SupportedMimeTypes() const { return {}; }

  public slots:
    void Raise();
    void Quit();

  private:
    MprisService* service_;
};

}  // namespace zv
