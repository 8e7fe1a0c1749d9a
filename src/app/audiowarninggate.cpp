/*
 * Decides whether a sound-system warning is shown. Offer drops texts that are already known,
 * arrive while headless, or report no sound card while the null device is chosen. Other texts
 * queue and go to the show hook. While the modalShowing hook reports a modal window, the queue
 * waits, and a ticker calls ShowWaiting again every kRetryMs until the queue is empty.
 */
#include "app/audiowarninggate.h"

namespace zv {

namespace {
constexpr int kRetryMs = 500;
}

AudioWarningGate::AudioWarningGate(TickSource& ticks, bool headless, Hooks hooks)
    : headless_(headless), hooks_(std::move(hooks)), retry_(ticks.NewTicker([this] { ShowWaiting(); })) {}

AudioWarningGate::~AudioWarningGate() = default;

bool AudioWarningGate::IsNoSoundCard(const QString& text) {
    return text.startsWith(QStringLiteral("No sound card was found"));
}

bool AudioWarningGate::IsHeadlessPlatform(const QString& platformName) {
    return platformName == QLatin1String("offscreen") || platformName == QLatin1String("minimal");
}

bool NullDeviceChosen(const AudioOutSettings& audioOut) {
    const QString null = QStringLiteral("Null:");
    return audioOut.Player1Card.startsWith(null) && audioOut.Player2Card.startsWith(null);
}

void AudioWarningGate::Offer(const QString& text) {
    // told_ is filled before showing, so a text still waiting behind a modal window is not queued
    // a second time.
    if (headless_ || told_.contains(text)) return;
    // When the hook is missing, the null device counts as not chosen.
    if (IsNoSoundCard(text) && hooks_.nullDeviceChosen && hooks_.nullDeviceChosen()) return;
    told_ << text;
    waiting_ << text;
    ShowWaiting();
}

void AudioWarningGate::ShowWaiting() {
    while (!waiting_.isEmpty()) {
        if (hooks_.modalShowing && hooks_.modalShowing()) {
            // The ticker starts only once; a later tick runs this loop again.
            if (!retry_->IsActive()) retry_->Start(kRetryMs);
            return;
        }
        // The box is modal itself: what waits behind it is shown after it closes.
        const QString text = waiting_.takeFirst();
        if (hooks_.show) hooks_.show(text);
    }
    // The queue is empty, so retries stop until the next Offer.
    retry_->Stop();
}

}  // namespace zv
