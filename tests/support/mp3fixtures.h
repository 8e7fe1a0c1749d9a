// MP3 fixtures made at test time with the lame encoder: a sine tone of a given length and format,
// encoded once per test process and cached, plus the WAV writer for the source tone and a decoder
// (the mpg123 program) for comparing audio.
// Thread: call from the test thread (a mutex guards the cache, so parallel calls are safe too).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zvtest {

// Which tags lame writes when any tag text is given.
enum class Mp3Tags {
    Default,    // lame's choice: ID3v1, plus ID3v2 when a text does not fit ID3v1
    Both,       // --add-id3v2: ID3v1 and ID3v2
    Id3v1Only,  // --id3v1-only
    Id3v2Only,  // --id3v2-only
};

struct Mp3Recipe {
    int lengthMs = 1000;
    int sampleRate = 44100;  // also the MP3's rate (no resampling)
    int channels = 2;        // 1 or 2
    int bitrate = 128;       // CBR kbit/s; ignored when vbrQuality >= 0
    int vbrQuality = -1;     // 0..9: VBR with lame -V; -1: CBR
    bool xingHeader = true;  // false: lame -t (no Xing/Info/LAME frame)
    double toneHz = 440.0;
    // Above 0: the tone glides (exponentially) from toneHz to sweepToHz over the length, so no two
    // stretches of the audio are alike (a seek's landing place can be found in a decode).
    double sweepToHz = 0;
    // Tag texts (UTF-8); no tag at all when every one is empty.
    std::string title, artist, album, year, comment, genre;  // genre: a name or a number
    Mp3Tags tags = Mp3Tags::Default;
};

// Path of an MP3 made to the recipe; the same recipe returns the same file within one process.
// The file is shared: copy it (CopyFixture) before changing it. Fails the test (and returns "")
// when lame fails.
std::string MakeMp3(const Mp3Recipe& recipe);

// Copies a file into dir (a folder from MakeTempDir) under name; returns the new path.
std::string CopyFixture(const std::string& source, const std::string& dir, const std::string& name);

// Writes a 16-bit PCM WAV file of a sine tone (amplitude half of full scale), gliding to
// sweepToHz when that is above 0.
bool WriteSineWav(const std::string& path, int lengthMs, int sampleRate, int channels, double toneHz,
                  double sweepToHz = 0);

// Decodes an MP3 with the mpg123 program into 16-bit samples (interleaved); empty when it fails.
std::vector<int16_t> DecodeMp3(const std::string& path);

// Samples per MPEG frame for a sample rate (1152 for MPEG-1 layer III, 576 for MPEG-2/2.5).
int SamplesPerFrame(int sampleRate);

}  // namespace zvtest
