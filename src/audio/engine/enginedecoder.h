// EnginePlayer::Decoder: the decoder thread of one player. It decodes with libmpg123 into the
// player's ring, runs the commands that reach it through the command queue and sends the notices
// (ready, state, position, time code, duration, input errors).
// Thread: everything here runs on that one decoder thread; it shares only the channel (see
// MixerChannel) and the two queues with the other threads.
#pragma once

#include <mpg123.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/engine/engineplayer.h"

namespace zv::audio {

namespace decoderdetail {
inline void PutInt(uint8_t* data, int offset, int32_t v) {
    std::memcpy(data + offset, &v, 4);
}
struct Mpg123Library {
    Mpg123Library() { mpg123_init(); }
};
// The exact length and the frame index of a file, found by reading every frame header on a
// thread of its own (an hour of audio takes about half a second), so that playback need not wait.
// Threads: the scanning thread fills it once; the decoder thread takes it when done is set.
struct FileScan {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;  // guarded
    int64_t length = 0;
    std::vector<off_t> offsets;
    off_t step = 0;

    static std::shared_ptr<FileScan> Start(const std::string& path) {
        auto scan = std::make_shared<FileScan>();
        // Detached: a player closing the file never waits for it; the result is dropped then.
        std::thread([scan, path] {
            pthread_setname_np(pthread_self(), "zv-scan");
            int64_t length = 0;
            std::vector<off_t> offsets;
            off_t step = 0;
            if (mpg123_handle* h = mpg123_new(nullptr, nullptr)) {
                mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_GAPLESS, 0);
                mpg123_param(h, MPG123_RESYNC_LIMIT, 4096, 0);
                if (mpg123_open(h, path.c_str()) == MPG123_OK) {
                    if (mpg123_scan(h) == MPG123_OK) {
                        length = std::max<int64_t>(0, mpg123_length(h));
                        off_t* o = nullptr;
                        size_t fill = 0;
                        if (mpg123_index(h, &o, &step, &fill) == MPG123_OK && o) offsets.assign(o, o + fill);
                    }
                    mpg123_close(h);
                }
                mpg123_delete(h);
            }
            std::lock_guard lock(scan->mutex);
            scan->length = length;
            scan->offsets = std::move(offsets);
            scan->step = step;
            scan->done = true;
            scan->cv.notify_all();
        }).detach();
        return scan;
    }
};
}  // namespace decoderdetail

class EnginePlayer::Decoder {
  public:
    explicit Decoder(EnginePlayer& owner) : p_(owner), buffer_(kChunkFrames * 2) {
        static decoderdetail::Mpg123Library library;
        mh_ = mpg123_new(nullptr, nullptr);
        if (mh_) {
            mpg123_param(mh_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_GAPLESS, 0);
            mpg123_param(mh_, MPG123_RESYNC_LIMIT, 4096, 0);
            // A layer III frame may take its data from up to 511 bytes of the frames before it
            // (255 in MPEG-2): up to about 24 of the smallest frames of a VBR file. After a seek,
            // decode that many frames ahead so that the first one heard is whole (the default of
            // 2 leaves frames of silence or damaged sound after seeks in VBR files).
            mpg123_param(mh_, MPG123_PREFRAMES, 30, 0);
        }
    }
    ~Decoder() {
        Close();
        if (mh_) mpg123_delete(mh_);
    }

    void Run() {
        pthread_setname_np(pthread_self(), "zv-decoder");
        Notify(XA_MSG_NOTIFY_READY, 0);
        while (!p_.quit_.load()) {
            Command c;
            while (p_.commands_.Pop(c)) {
                Handle(c);
                delete[] c.text;
            }
            if (!held_.empty() && FlushHeld()) p_.WakeUi();
            AdoptScan(false);
            DecodeSome();
            Report();
            p_.loops_.fetch_add(1);
            if (p_.commands_.Empty() && !p_.quit_.load()) {
                AudioRing& ring = p_.channel_.Ring();
                const bool filling = open_ && !eof_;
                // Ask the mixer for a wake when it has taken enough; then look again, so that
                // room made just before the ask is not slept through.
                if (filling) p_.channel_.WantWake();
                const bool busy = filling && ring.WritableFrames() >= kChunkFrames;
                // Time codes go out every few milliseconds while playing; held notices are
                // retried as often.
                if (!busy) p_.channel_.DecoderWakeup().WaitFor(state_ == 1 || !held_.empty() ? 4 : 20);
            }
        }
    }

  private:
    static constexpr size_t kChunkFrames = 4608;  // four MPEG frames

    void Notify(int code, uint32_t serial, const uint8_t* data = nullptr) {
        Notice n{code, serial, {}};
        if (data) std::memcpy(n.data, data, sizeof n.data);
        // The decoder never waits for the user-interface thread (a modal dialog, a slow save):
        // when the queue is full, time codes and positions are dropped (newer ones follow), and
        // every other notice waits here, in order, until there is room.
        const bool droppable = code == XA_MSG_NOTIFY_INPUT_TIMECODE || code == XA_MSG_NOTIFY_INPUT_POSITION;
        if (!FlushHeld() || !p_.notices_.Push(n)) {
            if (!droppable) held_.push_back(n);
        }
        p_.WakeUi();
    }
    // Hands the notices held back to the queue; false while some are still held.
    bool FlushHeld() {
        while (!held_.empty()) {
            if (!p_.notices_.Push(held_.front())) return false;
            held_.pop_front();
        }
        return true;
    }
    void NotifyState(int state) {
        uint8_t d[20] = {};
        d[0] = uint8_t(state);
        Notify(XA_MSG_NOTIFY_PLAYER_STATE, serial_, d);
    }
    void NotifyInt(int code, int32_t v) {
        uint8_t d[20] = {};
        decoderdetail::PutInt(d, 0, v);
        Notify(code, serial_, d);
    }

    void Close() {
        scan_.reset();
        if (open_ && mh_) mpg123_close(mh_);
        open_ = false;
        p_.HaltPlay();
    }

    // Takes the scan's exact length and frame index once it is done; wait: until it is.
    void AdoptScan(bool wait) {
        if (!scan_) return;
        std::shared_ptr<decoderdetail::FileScan> scan = scan_;
        {
            std::unique_lock lock(scan->mutex);
            if (!scan->done && !wait) return;
            scan->cv.wait(lock, [&] { return scan->done; });
        }
        scan_.reset();
        if (!open_ || scan->length <= 0) return;
        if (!scan->offsets.empty())
            mpg123_set_index(mh_, scan->offsets.data(), scan->step, scan->offsets.size());
        if (scan->length != total_) {
            total_ = scan->length;
            NotifyInt(XA_MSG_NOTIFY_INPUT_STREAM_DURATION, int32_t(total_ * 1000 / rate_));
        }
    }

    // Drops what is queued and goes on decoding from frame (the converter restarts).
    void Restart(int64_t frame) {
        // Any place but the start needs the exact length and index (a seek by fraction, a place
        // past the length a header estimated).
        if (frame > 0) AdoptScan(true);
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

    void ApplyEq() {
        if (!mh_) return;
        mpg123_reset_eq(mh_);
        if (!eqOn_) return;
        for (int band = 0; band < 32; ++band) {
            mpg123_eq(mh_, MPG123_LEFT, band, std::pow(10.0, eq_.left[band] / 200.0));
            mpg123_eq(mh_, MPG123_RIGHT, band, std::pow(10.0, eq_.right[band] / 200.0));
        }
    }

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
        if (mpg123_getformat(mh_, &rate, &channels, &enc) != MPG123_OK || rate <= 0) {
            mpg123_close(mh_);
            failed_ = true;
            Restart(0);
            NotifyInt(XA_MSG_NOTIFY_INPUT_ERROR, kInputCannotOpen);
            return;
        }
        rate_ = int(rate);
        // The length a header gives (or an estimate from the first frame) until the scan is done.
        const off_t len = mpg123_length(mh_);
        total_ = len > 0 ? int64_t(len) : 0;
        open_ = true;
        scan_ = decoderdetail::FileScan::Start(name);
        ApplyEq();
        Restart(0);
        NotifyInt(XA_MSG_NOTIFY_INPUT_STREAM_DURATION, int32_t(total_ * 1000 / rate_));
        uint8_t d[20] = {};
        decoderdetail::PutInt(d, 4, range_);
        Notify(XA_MSG_NOTIFY_INPUT_POSITION, serial_, d);
    }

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
                    if (state_ == 3) Restart(0);
                    state_ = 1;
                    endedSent_ = false;
                    p_.StartPlay(uint64_t(c.i1), true);
                    NotifyState(1);
                }
                break;
            case XA_MSG_COMMAND_PAUSE:
                if (open_) {
                    p_.HaltPlay();
                    state_ = 2;
                    NotifyState(2);
                }
                break;
            case XA_MSG_COMMAND_STOP:
                if (serial_ != 0) {
                    p_.HaltPlay();
                    if (open_) Restart(0);
                    state_ = 0;
                    NotifyState(0);
                }
                break;
            case XA_MSG_COMMAND_SEEK:
                if (open_ && c.i2 > 0) {
                    AdoptScan(true);  // the fraction is of the exact length
                    Restart(int64_t(double(total_) * c.i1 / c.i2));
                    if (state_ == 3) {
                        // A seek after the end: the player waits, paused, at the new place.
                        p_.HaltPlay();
                        state_ = 2;
                        NotifyState(2);
                    }
                    Report(true);
                }
                break;
            case XA_MSG_COMMAND_OUTPUT_RESET:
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
                if (c.i1 > 0) range_ = c.i1;
                break;
            default:
                break;
        }
    }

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
                if (rate == rate_) continue;
                NotifyInt(XA_MSG_NOTIFY_INPUT_ERROR, kInputFormatChanged);  // the file was replaced
            } else if (r != MPG123_DONE) {
                NotifyInt(XA_MSG_NOTIFY_INPUT_ERROR, kInputDecodeFailed);
            }
            Finish();
            return;
        }
    }

    void Finish() {
        eof_ = true;
        p_.channel_.SetDecoderDone(true);
    }

    // Time code, position and the end of the track, from what is being heard.
    void Report(bool force = false) {
        if (!open_ || rate_ <= 0) return;
        if (state_ != 1 && !force) return;
        const int64_t heard = p_.channel_.HeardFrames();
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
            decoderdetail::PutInt(d, 0, offset);
            decoderdetail::PutInt(d, 4, range_);
            Notify(XA_MSG_NOTIFY_INPUT_POSITION, serial_, d);
        }
        if (state_ == 1 && eof_ && !endedSent_ && heard + rate_ >= decoded_) {
            endedSent_ = true;
            state_ = 3;  // the last second still plays from the ring
            NotifyState(XA_PLAYER_STATE_EOF);
        }
    }

    EnginePlayer& p_;
    std::deque<Notice> held_;                        // notices waiting for room in the queue, oldest first
    std::shared_ptr<decoderdetail::FileScan> scan_;  // of the open file, until taken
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

}  // namespace zv::audio
