// Reading tags through TQVID3: the ID3v1 reader, the quick ID3v2 read of a tag at the file's
// start and TagLib's MPEG file for a tag further in. The first byte chooses where the rest goes:
// even, the file is the rest; odd, 200 bytes of zeros come first (a tag after some audio).
#include <string>

#include "fuzz/fuzzsupport.h"
#include "library/qvid3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string bytes;
    if (data[0] & 1) bytes.assign(200, '\0');
    bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string path =
        zvfuzz::WriteInput("tags.mp3", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());

    TQVID3 tags;
    if (!tags.SetFilename(path)) zvfuzz::Fail("an existing file was not taken");
    (void)tags.ReadID3v1Tag();
    if (tags.ReadID3v2Tag() == 0) {
        for (const char* frame : {"TIT2", "TPE1", "TALB", "TCON", "TYER", "TCOM", "TXXX", "TBPM"}) {
            if (tags.GetID3v2Frame(frame).size() > 99 * 4) zvfuzz::Fail("a frame text past 99 characters");
        }
    }
    if (zvfuzz::ReadFile(path) != bytes) zvfuzz::Fail("reading tags changed the file");
    return 0;
}
