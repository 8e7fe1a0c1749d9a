// The analyser's the quick look (a Xing/Info/VBRI header, else the first frame's bit rate and the file size)
// on any file: it answers with an error code or with values in their ranges.
#include "audio/qvxanalyzer.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = zvfuzz::WriteInput("audio.mp3", data, size);
    TQVXAnalyzer analyzer;
    analyzer.SetMaxFrames(1);
    const int result = analyzer.SetFileName(path);
    if (result != 0 && result != -1) return 0;
    if (analyzer.Duration() < 0 || analyzer.Frames() < 0) zvfuzz::Fail("a negative length");
    if (analyzer.Layer() < 1 || analyzer.Layer() > 3 || analyzer.Level() < 1 || analyzer.Level() > 3)
        zvfuzz::Fail("an MPEG version or layer out of range");
    if (analyzer.Channels() < 1 || analyzer.Channels() > 2) zvfuzz::Fail("a channel count out of range");
    return 0;
}
