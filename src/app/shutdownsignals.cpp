/*
 * Turns SIGTERM, SIGINT and SIGHUP into the ShutdownRequested signal through a socket pair. The
 * handler writes the signal number as one byte into one end. A QSocketNotifier on the other end
 * wakes the event loop, and OnReadable reads the byte and emits it.
 */
#include "app/shutdownsignals.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>

namespace zv {

namespace {

// Both ends of the pair, shared by the handler and the object; -1 while no pair is open.
int g_pipe[2] = {-1, -1};

// Signal context: only write(2), which is async-signal-safe.
void OnSignal(int number) {
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
}

}  // namespace

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent) {
    // If the pair cannot be made, no notifier or handler is installed, and the three signals keep
    // their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) return;
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ShutdownSignals::OnReadable);
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);
}

// The default actions come back before the descriptors are closed, so the handler is gone before
// its descriptor closes.
ShutdownSignals::~ShutdownSignals() {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);
    if (g_pipe[0] >= 0) ::close(g_pipe[0]);
    if (g_pipe[1] >= 0) ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void ShutdownSignals::OnReadable() {
    unsigned char byte = 0;
    // One byte per call; if more bytes are still pending, the notifier fires again.
    if (::read(g_pipe[0], &byte, 1) == 1) emit ShutdownRequested(byte);
}

}  // namespace zv
