/*
 * Plays one track per player through a decoder thread of its own. Send() runs on the
 * user-interface thread: it answers device lists, volume, pitch and output choice itself, and puts
 * every other command on commands_. The decoder thread takes those commands, decodes the file with
 * mpg123 into the mixer channel's ring, and from the frames the channel reports heard sends time
 * codes, positions and the end of the track as Notices on notices_. WakeUi() queues Drain() on
 * context_'s thread, which hands those notices, then the messages Send() made itself, to notify_.
 * handled_, posted_ and openReady_ let Send() start playback at once when nothing is pending
 * before a play.
 */
#include "engineplayer.h"

#include <mpg123.h>
#include <pthread.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "audiosystem.h"

namespace zv::audio {

// Only 0 and -1 have words; any other code comes back as its number, for example "error 7".
std::string PlayerEngine::ErrorString(int code) const {
    switch (code) {
        case 0:
            return "success";
        case -1:
            return "failure";
        default:
            return "error " + std::to_string(code);
    }
}

namespace {
// Copies the four bytes of v, in the machine's own byte order, into data at offset; callers use
// offsets 0 and 4 of a 20-byte payload.
void PutInt(uint8_t* data, int offset, int32_t v) {
    std::memcpy(data + offset, &v, 4);
}

// "/dev/wave/3" and "/dev/dsound/3" both give 3; a bare prefix, another name or no digits after
// the prefix gives 0, the first device.
int DeviceIndexOf(const std::string& name) {
    for (const char* prefix : {"/dev/wave/", "/dev/dsound/"}) {
        const size_t n = std::strlen(prefix);
        if (name.compare(0, n, prefix) == 0 && name.size() > n) return std::atoi(name.c_str() + n);
    }
    return 0;
}

// Built as a function-local static in the Decoder constructor, so mpg123_init() runs once, when
// the first Decoder is made.
struct Mpg123Library {
    Mpg123Library() { mpg123_init(); }
};
}  // namespace

// The decoder thread's state: everything here is touched by that thread only.
class EnginePlayer::Decoder {
  public:
    // buffer_ holds one chunk of interleaved stereo. If mpg123_new() fails, mh_ stays null and
    // every Open() reports that it cannot open.
    explicit Decoder(EnginePlayer& owner) : p_(owner), buffer_(kChunkFrames * 2) {
        static Mpg123Library library;
        mh_ = mpg123_new(nullptr, nullptr);
        if (mh_) {
            mpg123_param(mh_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_GAPLESS, 0);
            mpg123_param(mh_, MPG123_RESYNC_LIMIT, 4096, 0);
        }
    }
    ~Decoder() {
        Close();
        if (mh_) mpg123_delete(mh_);
    }

    // Each pass handles every queued command, then decodes, then reports, then sleeps. openReady_
    // is stored before handled_ is counted, so Send() never sees a command counted as handled
    // while the readiness it set is still unstored.
    void Run() {
        pthread_setname_np(pthread_self(), "zv-decoder");
        Notify(XA_MSG_NOTIFY_READY, 0);
        while (!p_.quit_.load()) {
            Command c;
            while (p_.commands_.Pop(c)) {
                Handle(c);
                delete[] c.text;
                // Send() allocates text only for an open; for every other command it is null.
                p_.openReady_.store(open_ && state_ != 3);
                p_.handled_.fetch_add(1);
            }
            DecodeSome();
            Report();
            p_.loops_.fetch_add(1);
            // The test and the wait share wakeMutex_ with Post(), Wake() and the destructor, so a
            // command, kick or quit that comes after the test still ends the wait.
            std::unique_lock lock(p_.wakeMutex_);
            if (p_.commands_.Empty() && !p_.quit_.load() && !p_.kick_) {
                const bool busy = open_ && !eof_ && p_.channel_.Ring().WritableFrames() >= kChunkFrames;
                // Room for another chunk: no sleep. Playing: 2 ms, so heard positions are reported
                // promptly. Otherwise 20 ms.
                p_.wake_.wait_for(lock, std::chrono::milliseconds(busy ? 0 : (state_ == 1 ? 2 : 20)));
            }
            p_.kick_ = false;
        }
    }

  private:
    static constexpr size_t kChunkFrames = 4608;  // four MPEG frames

    // Time codes and positions are dropped the first time the queue is full. Any other code is
    // retried every millisecond, giving up after 2000 tries.
    void Notify(int code, uint32_t serial, const uint8_t* data = nullptr) {
        Notice n{code, serial, {}};
        if (data) std::memcpy(n.data, data, sizeof n.data);
        // Time codes and positions may be dropped when the queue is full; states never are.
        int tries = 0;
        while (!p_.notices_.Push(n)) {
            if (code == XA_MSG_NOTIFY_INPUT_TIMECODE || code == XA_MSG_NOTIFY_INPUT_POSITION ||
                ++tries > 2000)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        p_.WakeUi();
    }
    // The state goes in the first data byte, with the serial of the open track.
    void NotifyState(int state) {
        uint8_t d[20] = {};
        d[0] = uint8_t(state);
        Notify(XA_MSG_NOTIFY_PLAYER_STATE, serial_, d);
    }
    void NotifyInt(int code, int32_t v) {
        uint8_t d[20] = {};
        PutInt(d, 0, v);
        Notify(code, serial_, d);
    }

    // Also stops the channel, so the mixer takes nothing more from it.
    void Close() {
        if (open_ && mh_) mpg123_close(mh_);
        open_ = false;
        p_.channel_.SetPlaying(false);
    }

    // Drops what is queued and goes on decoding from frame (the converter restarts).
    void Restart(int64_t frame) {
        frame = std::clamp<int64_t>(frame, 0, std::max<int64_t>(total_, 0));
        p_.channel_.Hold();
        p_.channel_.Reset(frame, rate_);
        p_.channel_.Release();
        if (open_) {
            const off_t got = mpg123_seek(mh_, off_t(frame), SEEK_SET);
            frame = got >= 0 ? int64_t(got) : frame;
            if (got < 0) {
                p_.channel_.Hold();
                p_.channel_.Reset(frame, rate_);
                p_.channel_.Release();
            }
        }
        decoded_ = frame;
        eof_ = false;
        endedSent_ = false;
        p_.channel_.SetDecoderDone(!open_);
        lastTc_ = -1;
        lastOffset_ = -1;
    }

    // Each level v becomes the factor 10^(v/200): 200 gives 10, 0 gives 1, -200 gives 0.1. With
    // the equalizer off, the bands stay at mpg123's reset values.
    void ApplyEq() {
        if (!mh_) return;
        mpg123_reset_eq(mh_);
        if (!eqOn_) return;
        for (int band = 0; band < 32; ++band) {
            mpg123_eq(mh_, MPG123_LEFT, band, std::pow(10.0, eq_.left[band] / 200.0));
            mpg123_eq(mh_, MPG123_RIGHT, band, std::pow(10.0, eq_.right[band] / 200.0));
        }
    }

    // Both failure paths restart at 0, so the ring is emptied and the channel marked done before
    // the error is sent. Output is limited to 32-bit float stereo at nine rates.
    void Open(const char* name) {
        Close();
        failed_ = false;
        state_ = 0;
        if (!mh_ || !name || mpg123_open(mh_, name) != MPG123_OK) {
            failed_ = true;
            Restart(0);
            NotifyInt(XA_MSG_NOTIFY_INPUT_ERROR, kInputCannotOpen);
            return;
        }
        mpg123_format_none(mh_);
        for (long r : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
            mpg123_format(mh_, r, MPG123_STEREO, MPG123_ENC_FLOAT_32);
        long rate = 0;
        int channels = 0, enc = 0;
        // Exact length and seeking: scan the frames unless a header already made them exact.
        long accurate = 0;
        double unused = 0;
        if (mpg123_getstate(mh_, MPG123_ACCURATE, &accurate, &unused) != MPG123_OK || !accurate)
            mpg123_scan(mh_);
        if (mpg123_getformat(mh_, &rate, &channels, &enc) != MPG123_OK || rate <= 0) {
            mpg123_close(mh_);
            failed_ = true;
            Restart(0);
            NotifyInt(XA_MSG_NOTIFY_INPUT_ERROR, kInputCannotOpen);
            return;
        }
        rate_ = int(rate);
        const off_t len = mpg123_length(mh_);
        total_ = len > 0 ? int64_t(len) : 0;
        open_ = true;
        ApplyEq();
        Restart(0);
        // Milliseconds: 441000 frames at 44100 Hz is sent as 10000.
        NotifyInt(XA_MSG_NOTIFY_INPUT_STREAM_DURATION, int32_t(total_ * 1000 / rate_));
        uint8_t d[20] = {};
        PutInt(d, 4, range_);
        Notify(XA_MSG_NOTIFY_INPUT_POSITION, serial_, d);
    }

    // state_ is 0, 1 or 2 as sent in the state notices, and 3 once the end was reported.
    void Handle(const Command& c) {
        switch (c.code) {
            case XA_MSG_COMMAND_INPUT_OPEN:
                serial_ = c.serial;
                Open(c.text);
                break;
            case XA_MSG_COMMAND_INPUT_CLOSE:
                Close();
                failed_ = false;
                state_ = 0;
                Restart(0);
                break;
            case XA_MSG_COMMAND_PLAY:
                if (failed_) {
                    // Nothing to play: the track ends at once.
                    NotifyState(XA_PLAYER_STATE_EOF);
                } else if (open_) {
                    // A play after the end starts the track again from its first frame.
                    if (state_ == 3) Restart(0);
                    state_ = 1;
                    endedSent_ = false;
                    p_.channel_.SetPlaying(true);
                    NotifyState(1);
                }
                break;
            case XA_MSG_COMMAND_PAUSE:
                if (open_) {
                    p_.channel_.SetPlaying(false);
                    state_ = 2;
                    NotifyState(2);
                }
                break;
            case XA_MSG_COMMAND_STOP:
                // Ignored until an open with a nonzero serial has come.
                if (serial_ != 0) {
                    p_.channel_.SetPlaying(false);
                    if (open_) Restart(0);
                    state_ = 0;
                    NotifyState(0);
                }
                break;
            case XA_MSG_COMMAND_SEEK:
                if (open_ && c.i2 > 0) {
                    // i1/i2 is the fraction of the track: 250/1000 of 441000 frames seeks to frame
                    // 110250. Report(true) sends the new place even while paused.
                    Restart(int64_t(double(total_) * c.i1 / c.i2));
                    if (state_ == 3) {
                        // A seek after the end: the player waits, paused, at the new place.
                        p_.channel_.SetPlaying(false);
                        state_ = 2;
                        NotifyState(2);
                    }
                    Report(true);
                }
                break;
            case XA_MSG_COMMAND_OUTPUT_RESET:
                // Drops the queued audio and decodes again from the frame last heard.
                if (open_ && !eof_) Restart(p_.channel_.HeardFrames());
                break;
            case XA_MSG_SET_CODEC_EQUALIZER:
                eq_ = c.eq;
                eqOn_ = c.eqOn;
                ApplyEq();
                // What is queued was decoded with the old levels: decode it again.
                if (open_ && !eof_) Restart(p_.channel_.HeardFrames());
                break;
            case XA_MSG_SET_INPUT_POSITION_RANGE:
                // A range of 0 or below is ignored.
                if (c.i1 > 0) range_ = c.i1;
                break;
            default:
                break;
        }
    }

    // At most 8 chunks (36864 frames) per pass, and only while the ring has room for a whole
    // chunk.
    void DecodeSome() {
        if (!open_ || eof_) return;
        AudioRing& ring = p_.channel_.Ring();
        // A few chunks per pass so that commands are never kept waiting long.
        for (int chunk = 0; chunk < 8 && ring.WritableFrames() >= kChunkFrames; ++chunk) {
            size_t bytes = 0;
            const int r = mpg123_read(mh_, reinterpret_cast<unsigned char*>(buffer_.data()),
                                      kChunkFrames * 2 * sizeof(float), &bytes);
            const size_t frames = bytes / (2 * sizeof(float));
            if (frames > 0) {
                ring.Write(buffer_.data(), frames);
                decoded_ += int64_t(frames);
            }
            if (r == MPG123_OK) continue;
            if (r == MPG123_NEW_FORMAT) {
                long rate = 0;
                int ch = 0, enc = 0;
                mpg123_getformat(mh_, &rate, &ch, &enc);
                // A new format at the same rate goes on decoding.
                if (rate == rate_) continue;
                NotifyInt(XA_MSG_NOTIFY_INPUT_ERROR, kInputFormatChanged);  // the file was replaced
            } else if (r != MPG123_DONE) {
                NotifyInt(XA_MSG_NOTIFY_INPUT_ERROR, kInputDecodeFailed);
            }
            Finish();
            return;
        }
    }

    // With eof_ set, DecodeSome() does nothing until Restart() clears it.
    void Finish() {
        eof_ = true;
        p_.channel_.SetDecoderDone(true);
    }

    // Time code, position and the end of the track, from what is being heard.
    void Report(bool force = false) {
        if (!open_ || rate_ <= 0) return;
        if (state_ != 1 && !force) return;
        const int64_t heard = p_.channel_.HeardFrames();
        // Before the end, decoding may pass the length mpg123 gave, so the larger of the two
        // counts.
        const int64_t end = eof_ ? decoded_ : std::max(total_, decoded_);
        const int64_t tc = std::max<int64_t>(0, std::min<int64_t>(heard + rate_, end));
        const int64_t hundredths = tc * 100 / rate_;
        // Every hundredth at normal speed; on a clock faster than real time at most one per 4 ms.
        const auto now = std::chrono::steady_clock::now();
        const bool due = force || p_.reportNow_.exchange(false) ||
                         now - lastTcAt_ >= std::chrono::milliseconds(4) ||
                         (eof_ && heard + rate_ >= decoded_);
        if (hundredths != lastTc_ && due) {
            lastTc_ = hundredths;
            lastTcAt_ = now;
            uint8_t d[20] = {};
            d[0] = uint8_t(hundredths / 360000);
            d[1] = uint8_t(hundredths / 6000 % 60);
            d[2] = uint8_t(hundredths / 100 % 60);
            d[3] = uint8_t(hundredths % 100);
            Notify(XA_MSG_NOTIFY_INPUT_TIMECODE, serial_, d);
        }
        const int64_t len = std::max<int64_t>({total_, decoded_, 1});
        const int offset = int(std::min<int64_t>(tc, len) * range_ / len);
        if (offset != lastOffset_) {
            lastOffset_ = offset;
            uint8_t d[20] = {};
            PutInt(d, 0, offset);
            PutInt(d, 4, range_);
            Notify(XA_MSG_NOTIFY_INPUT_POSITION, serial_, d);
        }
        if (state_ == 1 && eof_ && !endedSent_ && heard + rate_ >= decoded_) {
            endedSent_ = true;
            state_ = 3;  // the last second still plays from the ring
            // Set at once, so Send() stops starting this channel on a play before the decoder
            // handles it.
            p_.openReady_.store(false);
            NotifyState(XA_PLAYER_STATE_EOF);
        }
    }

    // serial_ is the open command's serial stamped on every notice; rate_ is the file's rate;
    // total_ is mpg123's length (0: unknown); decoded_ is the frame position decoding has reached;
    // range_ is the scale positions are sent on.
    EnginePlayer& p_;
    mpg123_handle* mh_ = nullptr;
    std::vector<float> buffer_;
    bool open_ = false, failed_ = false, eof_ = false, endedSent_ = false;
    int state_ = 0;
    uint32_t serial_ = 0;
    int rate_ = 44100;
    int64_t total_ = 0, decoded_ = 0;
    int64_t lastTc_ = -1;
    std::chrono::steady_clock::time_point lastTcAt_{};
    int lastOffset_ = -1;
    int range_ = 1000;
    XA_EqualizerInfo eq_{};
    bool eqOn_ = false;
};

// The Decoder exists and the channel is attached to device 0 with its gains set before the thread
// starts.
EnginePlayer::EnginePlayer() {
    context_ = new QObject();
    decoder_ = std::make_unique<Decoder>(*this);
    AudioSystem::Instance().Attach(&channel_, 0);
    ApplyVolume();
    thread_ = std::thread([this] { decoder_->Run(); });
}

// quit_ is set under wakeMutex_ so the decoder's check-then-wait cannot miss it. The join comes
// before Detach(), so the decoder no longer touches the channel. Texts of commands never handled
// are freed here.
EnginePlayer::~EnginePlayer() {
    *alive_ = false;
    {
        std::lock_guard lock(wakeMutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
    AudioSystem::Instance().Detach(&channel_);
    Command c;
    while (commands_.Pop(c)) delete[] c.text;
    delete context_;
}

OutputDevice* EnginePlayer::Device() const {
    return AudioSystem::Instance().DeviceOf(const_cast<MixerChannel*>(&channel_));
}

void EnginePlayer::SetNotify(std::function<void(const XA_Message&)> notify) {
    notify_ = std::move(notify);
}

// Spins while the queue is full. The empty lock before the notify means a decoder that found the
// queue empty under the mutex is already waiting, so the notify wakes it.
void EnginePlayer::Post(const Command& c) {
    while (!commands_.Push(c)) std::this_thread::yield();
    ++posted_;
    { std::lock_guard lock(wakeMutex_); }
    wake_.notify_one();
}

// reportNow_ lets the next Report() send a time code without the 4 ms gap; kick_ skips the next
// sleep.
void EnginePlayer::Wake() {
    reportNow_ = true;
    {
        std::lock_guard lock(wakeMutex_);
        kick_ = true;
    }
    wake_.notify_one();
}

// Delivered by Drain() after the decoder's notices.
void EnginePlayer::PostLocal(XA_Message m) {
    local_.push_back(std::move(m));
    WakeUi();
}

// At most one Drain() is queued at a time. Drain() clears the flag before it pops, so a notice
// pushed meanwhile queues another.
void EnginePlayer::WakeUi() {
    if (uiWakePending_.exchange(true)) return;
    QMetaObject::invokeMethod(
        context_, [this] { Drain(); }, Qt::QueuedConnection);
}

void EnginePlayer::Drain() {
    uiWakePending_.store(false);
    // A copy: if notify_ destroys this player, the flag stays readable and the loops stop.
    auto alive = alive_;
    Notice n;
    while (*alive && notices_.Pop(n)) {
        XA_Message m;
        m.code = n.code;
        m.serial = n.serial;
        std::memcpy(m.data.data(), n.data, sizeof n.data);
        if (notify_) notify_(m);
    }
    while (*alive && !local_.empty()) {
        XA_Message m = std::move(local_.front());
        local_.pop_front();
        if (notify_) notify_(m);
    }
}

void EnginePlayer::ApplyVolume() {
    // pcm 80 and master 50 give 0.4; balance 75 gives left 25/50 = 0.5 and right 1, so the gains
    // are 0.2 and 0.4. At 50 both sides are full.
    const float level = float(pcm_) / 100.0f * float(master_) / 100.0f;
    const float left = balance_ <= 50 ? 1.0f : float(100 - balance_) / 50.0f;
    const float right = balance_ >= 50 ? 1.0f : float(balance_) / 50.0f;
    channel_.SetGains(level * left, level * right);
}

int EnginePlayer::Send(const PlayerCommand& pc) {
    // The text is copied into a new[] buffer; the decoder, or the destructor for commands left
    // unhandled, frees it.
    Command c{pc.code, pc.serial, pc.i1, pc.i2, nullptr, {}, false};
    auto withText = [&] {
        c.text = new char[pc.s1.size() + 1];
        std::memcpy(c.text, pc.s1.c_str(), pc.s1.size() + 1);
    };
    switch (pc.code) {
        case XA_MSG_COMMAND_INPUT_OPEN:
            withText();
            Post(c);
            return 0;
        case XA_MSG_COMMAND_PLAY:
            // With nothing pending before it, the sound starts at the device's next buffer; the
            // decoder thread still sends the state notice.
            if (handled_.load() == posted_ && openReady_.load()) channel_.SetPlaying(true);
            Post(c);
            return 0;
        case XA_MSG_COMMAND_PAUSE:
        case XA_MSG_COMMAND_STOP:
        case XA_MSG_COMMAND_SEEK:
        case XA_MSG_COMMAND_INPUT_CLOSE:
        case XA_MSG_COMMAND_OUTPUT_RESET:
        case XA_MSG_SET_INPUT_POSITION_RANGE:
            Post(c);
            return 0;
        case XA_MSG_SET_CODEC_EQUALIZER:
            if (pc.ptr) {
                std::memcpy(&c.eq, pc.ptr, sizeof c.eq);
                // A null pointer leaves every band 0, so the equalizer is off.
                for (int i = 0; i < 32; ++i) c.eqOn = c.eqOn || c.eq.left[i] != 0 || c.eq.right[i] != 0;
            }
            Post(c);
            return 0;
        // Answered here, without the decoder. For each of the two modules, one module notice is
        // followed by one notice per device, named so DeviceIndexOf() reads the index back.
        case XA_MSG_COMMAND_OUTPUT_MODULES_LIST: {
            const auto& devices = AudioSystem::Instance().Devices();
            for (int module : {int(kModuleWave), int(kModuleDSound)}) {
                XA_Message m;
                m.code = XA_MSG_NOTIFY_OUTPUT_MODULE_INFO;
                m.SetByte(0, uint8_t(module));
                m.SetByte(1, uint8_t(devices.size()));
                m.name = module == kModuleWave ? "wave" : "dsound";
                m.description = module == kModuleWave ? "Sound output" : "Sound output (second name)";
                PostLocal(m);
                for (size_t i = 0; i < devices.size(); ++i) {
                    XA_Message d;
                    d.code = XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO;
                    d.SetByte(0, uint8_t(module));
                    d.SetByte(1, uint8_t(i));
                    d.SetByte(2, uint8_t(devices[i].flags));
                    d.name = (module == kModuleWave ? "/dev/wave/" : "/dev/dsound/") + std::to_string(i);
                    d.description = devices[i].description;
                    PostLocal(d);
                }
            }
            return 0;
        }
        case XA_MSG_SET_OUTPUT_NAME:
            return AudioSystem::Instance().Attach(&channel_, DeviceIndexOf(pc.s1)) ? 0 : -1;
        case XA_MSG_SET_OUTPUT_VOLUME:
            // 255 leaves a level as it is; other values are clamped to 0 through 100.
            if (pc.i1 != 255) balance_ = std::clamp(pc.i1, 0, 100);
            if (pc.i2 != 255) pcm_ = std::clamp(pc.i2, 0, 100);
            if (pc.i3 != 255) master_ = std::clamp(pc.i3, 0, 100);
            ApplyVolume();
            return 0;
        case XA_MSG_SET_OUTPUT_CHANNELS:
            channel_.SetMono(pc.i1 == XA_OUTPUT_MONO_MIX);
            return 0;
        case XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER:
            // Only the pitch setting is used; every other name is ignored.
            if (pc.s1 == kEnvPitch) channel_.SetPitch(pc.i1);
            return 0;
        default:
            return 0;
    }
}

}  // namespace zv::audio
