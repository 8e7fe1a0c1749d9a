#include "audio/engine/mixer.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <thread>

namespace zv::audio {

bool Mixer::Attach(MixerChannel* channel) {
    for (auto& slot : slots_) {
        MixerChannel* expected = nullptr;
        if (slot.compare_exchange_strong(expected, channel)) return true;
    }
    return false;
}

void Mixer::Detach(MixerChannel* channel) {
    bool found = false;
    for (auto& slot : slots_) {
        MixerChannel* expected = channel;
        if (slot.compare_exchange_strong(expected, nullptr)) found = true;
    }
    if (!found) return;
    // A Process() that had already picked the channel up finishes before we return.
    const uint64_t e = epoch_.load();
    while (inProcess_.load() && epoch_.load() == e) std::this_thread::yield();
}

int Mixer::ChannelCount() const {
    int n = 0;
    for (auto& slot : slots_)
        if (slot.load()) ++n;
    return n;
}

namespace {
// Denormal numbers (a fading tail, a filter's decay) would make the mixing loops many times
// slower: flush them to zero while the mixer runs, and leave the thread's mode as it was.
class FlushDenormals {
  public:
#if defined(__SSE__)
    FlushDenormals() : saved_(_mm_getcsr()) {
        _mm_setcsr(saved_ | 0x8040);
    }  // FTZ | DAZ
    ~FlushDenormals() {
        _mm_setcsr(saved_);
    }

  private:
    unsigned saved_;
#endif
};
}  // namespace

void Mixer::Process(float* out, int frames) {
    const FlushDenormals flush;
    inProcess_.store(true);
    std::memset(out, 0, size_t(frames) * 2 * sizeof(float));
    for (auto& slot : slots_) {
        MixerChannel* ch = slot.load();
        if (!ch || !ch->TryEnter()) continue;
        ch->RenderAdd(out, frames, rate_);
        ch->Leave();
    }
    // Never more than full scale, and nothing that is not a number (a damaged stream).
    for (int i = 0; i < frames * 2; ++i) {
        const float v = out[i];
        out[i] = v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v == v ? v : 0.0f;
    }
    blocks_.fetch_add(1, std::memory_order_relaxed);
    epoch_.fetch_add(1);
    inProcess_.store(false);
}

bool Mixer::Fed(int frames) {
    inProcess_.store(true);
    bool fed = true;
    for (auto& slot : slots_) {
        MixerChannel* ch = slot.load();
        if (ch && !ch->Fed(frames, rate_)) fed = false;
    }
    epoch_.fetch_add(1);
    inProcess_.store(false);
    return fed;
}

bool Mixer::AnyPlaying() {
    inProcess_.store(true);
    bool playing = false;
    for (auto& slot : slots_) {
        MixerChannel* ch = slot.load();
        if (ch && ch->Playing()) playing = true;
    }
    epoch_.fetch_add(1);
    inProcess_.store(false);
    return playing;
}

bool Mixer::AllPlayingDrained() {
    inProcess_.store(true);
    int playing = 0, drained = 0;
    for (auto& slot : slots_) {
        MixerChannel* ch = slot.load();
        if (!ch || !ch->Playing()) continue;
        ++playing;
        drained += ch->Drained() ? 1 : 0;
    }
    epoch_.fetch_add(1);
    inProcess_.store(false);
    return playing > 0 && drained == playing;
}

}  // namespace zv::audio
