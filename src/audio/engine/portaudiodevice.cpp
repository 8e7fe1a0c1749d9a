#include "audio/engine/portaudiodevice.h"

#include <portaudio.h>

namespace zv::audio {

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
    PaError e = Pa_OpenStream(&stream, nullptr, &p, rate, kBufferFrames, paClipOff,
                              reinterpret_cast<PaStreamCallback*>(&PortAudioDevice::Callback), dev);
    if (e == paNoError) {
        dev->stream_ = stream;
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
        Pa_AbortStream(stream_);
        Pa_CloseStream(stream_);
    }
}

int PortAudioDevice::Callback(const void*, void* out, unsigned long frames, const void*, unsigned long,
                              void* self) {
    auto* dev = static_cast<PortAudioDevice*>(self);
    dev->GetMixer().Process(static_cast<float*>(out), int(frames));
    dev->frames_.fetch_add(frames, std::memory_order_relaxed);
    return paContinue;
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
