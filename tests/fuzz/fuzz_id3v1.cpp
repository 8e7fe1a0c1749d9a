// The ID3v1 reader on any file end, and the writer's output reading back as what it wrote.
#include "fuzz/fuzzsupport.h"
#include "library/id3v1tag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = zvfuzz::WriteInput("tag.mp3", data, size);
    zv::Id3v1Texts texts;
    const int result = zv::ReadId3v1Tag(path, texts);
    if (result != zv::kId3v1Ok) return 0;
    // Texts read from a tag fit their fields again: rendering gives 128 bytes that read back.
    const std::string rendered = zv::RenderId3v1Tag(texts);
    if (rendered.size() != 128) zvfuzz::Fail("a rendered tag is not 128 bytes");
    const std::string again =
        zvfuzz::WriteInput("again.mp3", reinterpret_cast<const uint8_t*>(rendered.data()), rendered.size());
    zv::Id3v1Texts back;
    if (zv::ReadId3v1Tag(again, back) != zv::kId3v1Ok) zvfuzz::Fail("a rendered tag does not read");
    if (back.title != texts.title || back.artist != texts.artist || back.album != texts.album ||
        back.year != texts.year || back.genre != texts.genre)
        zvfuzz::Fail("a rendered tag reads back different");
    return 0;
}
