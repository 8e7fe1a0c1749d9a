#include "audio/engine/portaudiodevice.h"

#include <portaudio.h>

#include <algorithm>
#include <thread>

namespace zv::audio {

namespace {
// PortAudio's own callback type, exactly: the stream calls it through that signature.
int StreamCallback(const void*, void* out, unsigned long frames, const PaStreamCallbackTimeInfo*,
                   PaStreamCallbackFlags, void* self) {
    static_cast<PortAudioDevice*>(self)->Render(static_cast<float*>(out), frames);
    return paContinue;
}
}  // namespace

PortAudioDevice* PortAudioDevice::Open(int paIndex, std::string& error) {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(paIndex);
    if (!info || info->maxOutputChannels < 2) {
        error = "no stereo output";
        return nullptr;
    }
    PaStreamParameters p{};
    p.device = paIndex;
    p.channelCount = 2;
    p.sampleFormat = paFloat32;
    p.suggestedLatency = info->defaultLowOutputLatency;
    // The card's own rate when it takes it, else the usual ones.
    int rate = 0;
    for (double r : {info->defaultSampleRate, 44100.0, 48000.0}) {
        if (r > 0 && Pa_IsFormatSupported(nullptr, &p, r) == paFormatIsSupported) {
            rate = int(r);
            break;
        }
    }
    if (rate == 0) {
        error = "no usable sample rate";
        return nullptr;
    }
    auto* dev = new PortAudioDevice(paIndex, rate);
    PaStream* stream = nullptr;
    PaError e = Pa_OpenStream(&stream, nullptr, &p, rate, kBufferFrames, paClipOff, &StreamCallback, dev);
    if (e == paNoError) {
        dev->stream_ = stream;
        if (const PaStreamInfo* si = Pa_GetStreamInfo(stream))
            dev->latencyFrames_ = uint64_t(std::max(0.0, si->outputLatency) * rate);
        e = Pa_StartStream(stream);
    }
    if (e != paNoError) {
        error = Pa_GetErrorText(e);
        delete dev;
        return nullptr;
    }
    return dev;
}

PortAudioDevice::~PortAudioDevice() {
    if (stream_) {
        // A working card plays out what it was given (the end of a track is heard whole); a card
        // that stopped taking sound is cut off, as waiting for it could last forever.
        if (Alive())
            Pa_StopStream(stream_);
        else
            Pa_AbortStream(stream_);
        Pa_CloseStream(stream_);
    }
}

uint64_t PortAudioDevice::FramesHeard() const {
    const uint64_t f = FramesPlayed();
    return f > latencyFrames_ ? f - latencyFrames_ : 0;
}

bool PortAudioDevice::Unpaced(unsigned long frames) {
    const auto now = std::chrono::steady_clock::now();
    if (windowFrames_ == 0) windowStart_ = now;
    windowFrames_ += frames;
    if (windowFrames_ >= uint64_t(Rate()) / 4) {
        // A quarter of a second of audio taken in less than a sixteenth: four times real time
        // or more, which no sound card does (its start-up fill is far shorter than a window).
        unpaced_ = now - windowStart_ < std::chrono::milliseconds(1000 / 16);
        windowFrames_ = 0;
    }
    return unpaced_;
}

void PortAudioDevice::Render(float* out, unsigned long frames) {
    if (Unpaced(frames)) {
        // Nobody hears this device live: waiting for the decoders (at most 200 ms, a stuck
        // decoder must not stop it) costs nothing and leaves no gaps in what it records.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (!GetMixer().Fed(int(frames)) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    GetMixer().Process(out, int(frames));
    frames_.fetch_add(frames, std::memory_order_relaxed);
}

void PortAudioDevice::AbortForTest() {
    if (stream_) Pa_AbortStream(stream_);
}

bool PortAudioDevice::Alive() const {
    if (!stream_ || Pa_IsStreamActive(stream_) != 1) return false;
    const uint64_t f = FramesPlayed();
    const auto now = std::chrono::steady_clock::now();
    if (f != lastFrames_) {
        lastFrames_ = f;
        lastMove_ = now;
        return true;
    }
    // A stream that has taken nothing for two seconds has lost its card.
    return now - lastMove_ < std::chrono::seconds(2);
}

}  // namespace zv::audio
