// TQVXAnalyzer: tells whether a file is playable MPEG audio and reports its length, stream
// properties and ID3v1 texts. Backed by libmpg123.
// A file is MPEG audio when, within 64 KiB after any ID3v2 tags, four frame headers of one stream
// follow each other (or fewer whole frames fill the file to its end). Only regular files are read.
// Lengths leave out the encoder's delay and padding when a LAME tag gives them; otherwise they are
// what a player decodes.
// Thread: an instance belongs to one thread at a time; separate instances may run in parallel.
#pragma once

#include <cstdint>
#include <string>

// The analysis result, filled in place by each analysis.
struct AnalyzerResult {
    int32_t level = 0;                                // MPEG version: 1 = MPEG-1, 2 = MPEG-2, 3 = MPEG-2.5
    int32_t layer = 0;                                // 1, 2 or 3
    int32_t bitrate = 0;                              // kbit/s (average for VBR)
    int32_t frequency = 0;                            // Hz
    int32_t mode = 0;                                 // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
    int32_t channels = 0;                             // 1 or 2
    std::string title, artist, album, year, comment;  // ID3v1 texts, UTF-8
    uint8_t genre = 255;                              // ID3v1 genre code; 255 when there is none
    int32_t frames = 0;                               // frame count (estimated with a quick look)
    int32_t duration = 0;                             // milliseconds
    int32_t flags = 0;                                // AnalyzerFlags bits
};

enum AnalyzerFlags : int32_t {
    kAnalyzerVbr = 1,         // variable bit rate
    kAnalyzerHasId3v1 = 2,    // an ID3v1 tag closes the file
    kAnalyzerHasId3v2 = 4,    // an ID3v2 tag opens the file
    kAnalyzerXingHeader = 8,  // the length came from a Xing/Info/VBRI header
    kAnalyzerFullScan = 16,   // the length came from decoding every frame header
};

// Error codes of SetFileName besides 0 and -1.
enum AnalyzerError : int {
    kAnalyzerNoFile = 1,        // cannot open or read
    kAnalyzerNotMpeg = 2,       // no valid MPEG audio frames near the start
    kAnalyzerDecoderFailed = 3  // the decoder could not be set up
};

class TQVXAnalyzer {
  public:
    TQVXAnalyzer();
    ~TQVXAnalyzer();
    TQVXAnalyzer(const TQVXAnalyzer&) = delete;
    TQVXAnalyzer& operator=(const TQVXAnalyzer&) = delete;

    // 0 when the file was analysed and is at least 100 ms long; -1 when it is shorter (its values
    // are still taken); else an AnalyzerError and the previous values are kept.
    int SetFileName(const std::string& fileName);

    // Passed through; no caller changes them.
    int StopMask() const { return stopMask_; }
    void SetStopMask(int v) { stopMask_ = v; }
    int WatchDog() const { return watchDog_; }
    void SetWatchDog(int v) { watchDog_ = v; }
    // 1 = quick look (Xing/Info/VBRI header, else first-frame bit rate and file size);
    // 0 = examine every frame (mpg123_scan). The quick look scans in full all the same when the
    // bit rate varies and no header gives the length, and it does not believe a header whose byte
    // or frame count does not fit the file (a cut download).
    int MaxFrames() const { return maxFrames_; }
    void SetMaxFrames(int v) { maxFrames_ = v; }

    int Frames() const { return values_.frames; }
    int Duration() const { return values_.duration; }  // milliseconds
    int Flags() const { return values_.flags; }
    int Level() const { return values_.level; }
    int Layer() const { return values_.layer; }
    int Bitrate() const { return values_.bitrate; }
    int Frequency() const { return values_.frequency; }
    int Mode() const { return values_.mode; }
    int Channels() const { return values_.channels; }
    const std::string& Title() const { return values_.title; }
    const std::string& Artist() const { return values_.artist; }
    const std::string& Album() const { return values_.album; }
    const std::string& Year() const { return values_.year; }
    const std::string& Comment() const { return values_.comment; }
    int Genre() const { return values_.genre; }

  private:
    int stopMask_ = 0;
    int watchDog_ = 0;
    int maxFrames_ = 0;
    AnalyzerResult values_;
    struct Impl;
    Impl* impl_;
};
