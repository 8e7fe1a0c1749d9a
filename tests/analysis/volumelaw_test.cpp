// The gain the analysis writes assumes a volume law (DeckVolumeFactor); this plays a tone through
// the real engine at deck volumes the way the decks set them, on a hand-stepped null device, and
// checks that the sound's level follows that law, so the two cannot drift apart.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <mutex>
#include <thread>

#include "analysis/gaincalculator.h"
#include "audio/engine/audiosystem.h"
#include "audio/engine/engineplayer.h"
#include "audio/qvcxaudio.h"
#include "support/mp3fixtures.h"
#include "support/waitfor.h"

using namespace zv::audio;
using zv::analysis::DeckVolumeFactor;
using zv::analysis::GainDecibels;
using zv::analysis::kDefaultDeckVolume;

namespace {

class VolumeLaw : public ::testing::Test {
  protected:
    void SetUp() override {
        null_ = &AudioSystem::Instance().Null();
        null_->SetManualClock(true);
        null_->SetTap([this](const float* b, int frames) {
            std::lock_guard l(mutex_);
            if (capturing_) captured_.insert(captured_.end(), b, b + frames * 2);
        });
    }
    void TearDown() override {
        null_->SetTap({});
        null_->SetManualClock(false);
    }
    EnginePlayer& Engine() { return *static_cast<EnginePlayer*>(player_.Engine()); }

    // Plays `seconds` on the hand clock; after each step the decoder thread catches up.
    void Step(double seconds) {
        const int frames = int(seconds * NullDevice::kRate);
        for (int done = 0; done < frames; done += 2048) {
            null_->Step(std::min(2048, frames - done));
            for (int pass = 1; pass <= 2; ++pass) {
                const uint64_t loops = Engine().Loops();
                Engine().Wake();
                while (Engine().Loops() < loops + 1) std::this_thread::yield();
            }
            QCoreApplication::processEvents();
        }
    }

    // Root mean square of both channels over `seconds` of what the device plays.
    double Level(double seconds) {
        {
            std::lock_guard l(mutex_);
            captured_.clear();
            capturing_ = true;
        }
        Step(seconds);
        std::lock_guard l(mutex_);
        capturing_ = false;
        double sum = 0;
        for (float v : captured_) sum += double(v) * v;
        return captured_.empty() ? 0 : std::sqrt(sum / double(captured_.size()));
    }

    TQVCXAudio player_;
    NullDevice* null_ = nullptr;
    std::mutex mutex_;
    std::vector<float> captured_;
    bool capturing_ = false;
};

}  // namespace

TEST_F(VolumeLaw, TheEnginePlaysDeckVolumesAsTheGainCalculatorAssumes) {
    zvtest::Mp3Recipe tone;
    tone.lengthMs = 12000;
    tone.toneHz = 441.0;
    ASSERT_EQ(player_.InputOpen(zvtest::MakeMp3(tone)), 0);
    ASSERT_TRUE(zvtest::WaitFor([this] {
        return Engine().Channel().Ring().ReadableFrames() > size_t(NullDevice::kRate) ||
               Engine().Channel().DecoderDone();
    }));
    player_.Play();
    Step(0.3);

    // As the decks set a volume: the player's PCM level, balance and master left as they are.
    auto levelAt = [&](int volume) {
        player_.SetOutputVolume(255, volume, 255);
        Step(0.1);  // the engine glides to a new gain
        return Level(0.5);
    };
    const double reference = levelAt(kDefaultDeckVolume);
    ASSERT_GT(reference, 0.05);
    for (int volume : {100, 90, 60, 40, 20, 5, 1}) {
        SCOPED_TRACE(testing::Message() << "volume " << volume);
        const double level = levelAt(volume);
        EXPECT_NEAR(level / reference, DeckVolumeFactor(volume) / DeckVolumeFactor(kDefaultDeckVolume), 0.01);
        // The gain's decibels are what the ear gets.
        EXPECT_NEAR(20 * std::log10(level / reference), GainDecibels(volume - kDefaultDeckVolume), 0.1);
    }
    EXPECT_EQ(levelAt(0), 0.0);
    EXPECT_EQ(DeckVolumeFactor(0), 0.0);
    player_.Stop();
}
