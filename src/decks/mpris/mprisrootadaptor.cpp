/*
 * Forwards the root interface's Raise and Quit calls to the MprisService that owns this adaptor.
 */
#include "decks/mpris/mprisrootadaptor.h"

#include "decks/mpris/mprisservice.h"

namespace zv {

MprisRootAdaptor::MprisRootAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), service_(service) {}

void MprisRootAdaptor::Raise() {
    service_->Raise();
}

void MprisRootAdaptor::Quit() {
    service_->Quit();
}

}  // namespace zv
