/*
 * Serves the org.mpris.MediaPlayer2.Player interface. Every property read takes
 * RemoteControl::Now() afresh, and each command goes to the service's RemoteControl. The commands
 * call Refresh right after, so PropertiesChanged goes out at once rather than at the next poll.
 */
#include "decks/mpris/mprisplayeradaptor.h"

#include "decks/mpris/mprisservice.h"

namespace zv {

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), service_(service) {
    // Relays the service's Seeked signal, so a seek from any source reaches the bus as this
    // interface's Seeked.
    connect(service, &MprisService::Seeked, this, &MprisPlayerAdaptor::Seeked);
}

QString MprisPlayerAdaptor::PlaybackStatus() const {
    return QString::fromStdString(service_->Remote().Now().playback);
}

QVariantMap MprisPlayerAdaptor::Metadata() const {
    return service_->Metadata();
}

double MprisPlayerAdaptor::Volume() const {
    return service_->Remote().Now().volume;
}

void MprisPlayerAdaptor::SetVolume(double v) {
    service_->Remote().SetVolume(v);
    service_->Refresh();
}

// The value is in microseconds. Refresh never announces it, so clients learn of jumps only through
// Seeked.
qlonglong MprisPlayerAdaptor::Position() const {
    return service_->Remote().Now().positionUs;
}

bool MprisPlayerAdaptor::CanGoNext() const {
    return service_->Remote().Now().canGoNext;
}

bool MprisPlayerAdaptor::CanGoPrevious() const {
    return service_->Remote().Now().canGoPrevious;
}

bool MprisPlayerAdaptor::CanPlay() const {
    return service_->Remote().Now().canPlay;
}

bool MprisPlayerAdaptor::CanPause() const {
    return service_->Remote().Now().canPause;
}

bool MprisPlayerAdaptor::CanSeek() const {
    return service_->Remote().Now().canSeek;
}

void MprisPlayerAdaptor::Next() {
    service_->Remote().Next();
    service_->Refresh();
}

void MprisPlayerAdaptor::Previous() {
    service_->Remote().Previous();
    service_->Refresh();
}

void MprisPlayerAdaptor::Pause() {
    service_->Remote().Pause();
    service_->Refresh();
}

void MprisPlayerAdaptor::PlayPause() {
    service_->Remote().PlayPause();
    service_->Refresh();
}

void MprisPlayerAdaptor::Stop() {
    service_->Remote().Stop();
    service_->Refresh();
}

void MprisPlayerAdaptor::Play() {
    service_->Remote().Play();
    service_->Refresh();
}

// Reports the jump with Seeked rather than with Refresh.
void MprisPlayerAdaptor::Seek(qlonglong offset) {
    service_->Remote().Seek(offset);
    emit service_->Seeked(service_->Remote().Now().positionUs + offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
    // Only for the track playing now; a stale id is ignored as the interface asks.
    if (trackId.path().toStdString() != service_->Remote().Now().trackId || position < 0) return;
    service_->Remote().SetPosition(position);
    emit service_->Seeked(position);
}

}  // namespace zv
