// When the sound system's warnings reach the operator: once, never under another modal window,
// never headless, and no "no sound card" when the settings chose the null device.
#include <gtest/gtest.h>

#include "app/audiowarninggate.h"
#include "support/handclock.h"

namespace {

const QString kNoCard = "No sound card was found; playing on the null device, no sound is heard.";
const QString kCardGone =
    "The sound card \"USB\" stopped taking sound; playing on the null device, no sound is heard.";

struct GateBed {
    zvtest::HandClock clock;
    bool modal = false;
    bool nullChosen = false;
    QStringList shown;
    std::unique_ptr<zv::AudioWarningGate> gate;

    explicit GateBed(bool headless = false) {
        gate = std::make_unique<zv::AudioWarningGate>(
            clock, headless,
            zv::AudioWarningGate::Hooks{[this] { return modal; }, [this] { return nullChosen; },
                                        [this](const QString& t) { shown << t; }});
    }
};

TEST(AudioWarningGate, EachWarningOnceAndOnlyWhenNoOtherModalWindowIsUp) {
    GateBed bed;
    bed.gate->Offer(kNoCard);
    bed.gate->Offer(kNoCard);
    EXPECT_EQ(bed.shown, QStringList{kNoCard});

    // The maintenance window of a first start is up: the warning waits for it to close.
    bed.modal = true;
    bed.gate->Offer(kCardGone);
    bed.clock.Advance(5000);
    EXPECT_EQ(bed.shown.size(), 1);
    bed.modal = false;
    bed.clock.Advance(499);
    EXPECT_EQ(bed.shown.size(), 1);  // looked at again only on the next half second
    bed.clock.Advance(1);
    EXPECT_EQ(bed.shown, (QStringList{kNoCard, kCardGone}));
    bed.clock.Advance(5000);
    bed.gate->Offer(kCardGone);
    EXPECT_EQ(bed.shown.size(), 2);
}

TEST(AudioWarningGate, SilentHeadlessAndWhenTheNullDeviceWasChosen) {
    GateBed headless(true);
    headless.gate->Offer(kNoCard);
    headless.gate->Offer(kCardGone);
    EXPECT_TRUE(headless.shown.isEmpty());

    GateBed chosen;
    chosen.nullChosen = true;
    chosen.gate->Offer(kNoCard);
    EXPECT_TRUE(chosen.shown.isEmpty());
    chosen.gate->Offer(kCardGone);  // other warnings still come
    EXPECT_EQ(chosen.shown, QStringList{kCardGone});
}

TEST(AudioWarningGate, PlatformsAndDeviceChoices) {
    EXPECT_TRUE(zv::AudioWarningGate::IsHeadlessPlatform("offscreen"));
    EXPECT_TRUE(zv::AudioWarningGate::IsHeadlessPlatform("minimal"));
    EXPECT_FALSE(zv::AudioWarningGate::IsHeadlessPlatform("xcb"));
    EXPECT_FALSE(zv::AudioWarningGate::IsHeadlessPlatform("wayland"));
    struct Case {
        QString card1, card2;
        bool chosen;
    } cases[] = {
        {"Null: no sound card (default)", "Null: no sound card", true},
        {"Null: no sound card", "ALSA: USB Audio", false},
        {"", "", false},  // never chosen: the default output
    };
    for (const Case& c : cases) {
        zv::AudioOutSettings out;
        out.Player1Card = c.card1;
        out.Player2Card = c.card2;
        EXPECT_EQ(zv::NullDeviceChosen(out), c.chosen)
            << c.card1.toStdString() << " / " << c.card2.toStdString();
    }
}

}  // namespace
