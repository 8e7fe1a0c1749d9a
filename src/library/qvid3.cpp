#include "library/qvid3.h"

#include <fcntl.h>
#include <id3v2frame.h>
#include <id3v2framefactory.h>
#include <id3v2header.h>
#include <id3v2tag.h>
#include <mpegfile.h>
#include <sys/stat.h>
#include <tdebuglistener.h>
#include <textidentificationframe.h>
#include <tfilestream.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "core/textfile.h"
#include "library/id3v1genres.h"
#include "library/id3v1tag.h"

namespace {

// TagLib would print every oddity of a damaged tag on stderr; a scan of thousands of files must
// stay quiet.
class SilentListener : public TagLib::DebugListener {
  public:
    void printMessage(const TagLib::String&) override {}
};

void SilenceTagLib() {
    static std::once_flag once;
    static SilentListener listener;
    std::call_once(once, [] { TagLib::setDebugListener(&listener); });
}

// Longest frame text handed out: the 100-byte reply buffer less its zero byte.
constexpr size_t kMaxFrameChars = 99;

// TagLib keeps the year of an ID3v2.3 tag in the ID3v2.4 frame TDRC and writes it back as TYER.
TagLib::ByteVector StoredId(const std::string& frameId) {
    return frameId == "TYER" ? TagLib::ByteVector("TDRC") : TagLib::ByteVector(frameId.data(), 4);
}

bool ValidFrameId(const std::string& id) {
    if (id.size() != 4) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::string ToUtf8(const TagLib::String& s) {
    return s.to8Bit(true);
}

// Latin-1 frames written on Windows often hold Windows-1252 letters (the euro sign, curly quotes)
// in 0x80..0x9F, where Latin-1 has only control codes: read those as Windows-1252.
// The encoding is passed as the number the frame holds: TagLib keeps whatever byte the file gives
// (a damaged frame may say 104), which is no value of its enumeration.
std::string FrameText(const TagLib::String& s, int encoding) {
    if (encoding == static_cast<int>(TagLib::String::Latin1)) {
        bool c1 = false;
        for (auto it = s.begin(); it != s.end() && !c1; ++it) c1 = *it >= 0x80 && *it <= 0x9f;
        if (c1) {
            std::string bytes;
            for (auto it = s.begin(); it != s.end(); ++it) bytes += static_cast<char>(*it & 0xff);
            return zv::Windows1252ToUtf8(bytes);
        }
    }
    return ToUtf8(s);
}

// TCON may hold ID3v1 genre codes ("(17)" or "17"): they read as the genre's name.
std::string GenreText(const TagLib::StringList& fields) {
    std::vector<std::string> names;
    for (const auto& field : fields) {
        std::string text = ToUtf8(field);
        bool digits = !text.empty() && text.size() <= 3;
        for (char c : text) digits = digits && c >= '0' && c <= '9';
        if (digits && std::stoi(text) <= 144)
            text = zv::Id3v1GenreName(static_cast<unsigned char>(std::stoi(text)));
        if (!text.empty() && std::find(names.begin(), names.end(), text) == names.end())
            names.push_back(text);
    }
    std::string joined;
    for (const auto& n : names) joined += (joined.empty() ? "" : " / ") + n;
    return joined;
}

// Size of the file and of the ID3v2 tag at its start (header, frames, padding, footer); -1 when
// the file cannot be read.
std::pair<int64_t, int64_t> FileAndTagSize(const std::string& path) {
    struct stat st {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {-1, -1};
    unsigned char h[10] = {};
    const bool read = ::fstat(fd, &st) == 0 && ::pread(fd, h, sizeof h, 0) == static_cast<ssize_t>(sizeof h);
    ::close(fd);
    if (!read) return {st.st_size, 0};
    int64_t tag = 0;
    if (std::memcmp(h, "ID3", 3) == 0 && !((h[6] | h[7] | h[8] | h[9]) & 0x80))
        tag = 10 + ((int64_t{h[6]} << 21) | (int64_t{h[7]} << 14) | (int64_t{h[8]} << 7) | h[9]) +
              ((h[5] & 0x10) ? 10 : 0);
    return {st.st_size, tag};
}

// A read-only file is made writable before a save. (Only then: a library scan reads thousands of
// files and must not change any of them.)
void MakeWritable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    if (!(st.st_mode & S_IWUSR) || ::access(path.c_str(), W_OK) != 0)
        (void)::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

// The text of a frame as stored, fields joined, for checking a save.
std::string StoredText(TagLib::ID3v2::Tag* tag, const std::string& frameId) {
    const TagLib::ID3v2::FrameList& frames = tag->frameList(StoredId(frameId));
    return frames.isEmpty() ? std::string() : ToUtf8(frames.front()->toString());
}

// Cuts UTF-8 text to at most n characters.
std::string CutChars(const std::string& text, size_t n) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) {
            if (chars == n) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

// The text of a frame as GetID3v2Frame hands it out; genre: the frame is TCON.
std::string TextOf(TagLib::ID3v2::Frame* frame, bool genre) {
    std::string text;
    if (auto* textFrame = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame*>(frame)) {
        if (genre)
            text = GenreText(textFrame->fieldList());
        else
            text = FrameText(textFrame->toString(), static_cast<int>(textFrame->textEncoding()));
    } else {
        text = ToUtf8(frame->toString());
    }
    return CutChars(text, kMaxFrameChars);
}

// An ID3v2 tag filled from bytes already read, without a file behind it.
class BytesTag : public TagLib::ID3v2::Tag {
  public:
    // headerBytes: the first 10 bytes of the file (fewer when it is shorter); body: what follows,
    // at most the size the header gives.
    BytesTag(const TagLib::ByteVector& headerBytes, const TagLib::ByteVector& body) {
        header()->setData(headerBytes);
        // A size of 0 (or a size byte with its top bit set) is no tag to parse.
        if (header()->tagSize() != 0) parse(body);
    }
};

// Reads the ID3v2 tag that opens a file: its header and body with plain reads, the frames parsed
// by TagLib as it parses them for an MPEG file. Cannot: the file cannot be opened; NotAtStart:
// the file does not start with "ID3" (TagLib then searches further for a tag, up to the first
// audio frame: that is left to TagLib's MPEG file).
enum class StartTag { Read, Cannot, NotAtStart };
StartTag ReadStartTag(const std::string& path, std::unique_ptr<BytesTag>& tag) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return StartTag::Cannot;
    // Most tags fit in the first block: one read gets header and frames.
    constexpr size_t kFirst = 2048;
    char first[kFirst];
    const ssize_t got = ::pread(fd, first, kFirst, 0);
    if (got < 3 || std::memcmp(first, "ID3", 3) != 0) {
        ::close(fd);
        return got < 0 ? StartTag::Cannot : StartTag::NotAtStart;
    }
    const size_t have = static_cast<size_t>(got);
    const TagLib::ByteVector headerBytes(first, static_cast<unsigned int>(std::min<size_t>(have, 10)));
    TagLib::ID3v2::Header header;
    header.setData(headerBytes);
    // The body as TagLib reads it: the size the header gives, or less where the file ends.
    const size_t want = header.tagSize();
    TagLib::ByteVector body;
    if (have > 10) body.setData(first + 10, static_cast<unsigned int>(std::min(want, have - 10)));
    if (have == kFirst && want > kFirst - 10) {
        struct stat st {};
        const size_t fileSize = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
        const size_t total = std::min(want, fileSize > 10 ? fileSize - 10 : 0);
        size_t done = body.size();
        if (total > done) {
            body.resize(static_cast<unsigned int>(total));
            while (done < total) {
                const ssize_t n =
                    ::pread(fd, body.data() + done, total - done, static_cast<off_t>(10 + done));
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            body.resize(static_cast<unsigned int>(done));
        }
    }
    ::close(fd);
    tag = std::make_unique<BytesTag>(headerBytes, body);
    return StartTag::Read;
}

}  // namespace

// The loaded ID3v2 tag: read from the file's first bytes (parsed), or held by TagLib's MPEG file
// (file), which a save or a removal needs and then opens.
struct TQVID3::Current {
    // A file opened only to read its tag stays read-only (a scan reads thousands); `file` may
    // read through it, so it outlives `file`.
    std::unique_ptr<TagLib::FileStream> readStream;
    std::unique_ptr<TagLib::MPEG::File> file;
    std::unique_ptr<BytesTag> parsed;
    std::string path;

    TagLib::ID3v2::Tag* Tag(bool create) const { return file ? file->ID3v2Tag(create) : parsed.get(); }

    // Opens the MPEG file for writing; the frames loaded (and changed) so far become its tag's
    // frames. False when the file cannot be opened.
    bool OpenFile() {
        if (file) return true;
        auto opened = std::make_unique<TagLib::MPEG::File>(path.c_str(), false);
        if (!opened->isOpen() || !opened->isValid()) return false;
        TagLib::ID3v2::Tag* target = opened->ID3v2Tag(true);
        // Plain copies of the lists: a copy of TagLib's list would share its owning of the frames.
        const std::vector<TagLib::ID3v2::Frame*> stale(target->frameList().begin(),
                                                       target->frameList().end());
        for (TagLib::ID3v2::Frame* frame : stale) target->removeFrame(frame, true);
        const std::vector<TagLib::ID3v2::Frame*> frames(parsed->frameList().begin(),
                                                        parsed->frameList().end());
        for (TagLib::ID3v2::Frame* frame : frames) {
            parsed->removeFrame(frame, false);  // handed over, not deleted
            target->addFrame(frame);
        }
        parsed.reset();
        file = std::move(opened);
        return true;
    }
};

TQVID3::TQVID3() {
    SilenceTagLib();
}

TQVID3::~TQVID3() = default;

const std::vector<std::string>& TQVID3::Genres() const {
    return zv::Id3v1Genres();
}

void TQVID3::ClearTexts() {
    for (std::string* s : {&title_, &artist_, &album_, &comment_, &id3v2Genre_, &year_, &composer_,
                           &origArtist_, &rights_, &encodedBy_, &gain_, &intro_, &outro_})
        s->clear();
    id3v1Genre_ = "Unknown";
}

bool TQVID3::SetFilename(const std::string& fileName) {
    fileOK_ = false;
    struct stat st {};
    // Regular files only (links followed): a folder, a pipe or a device holds no tags.
    if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    fileName_ = fileName;
    ClearTexts();
    current_.reset();
    fileOK_ = true;
    return true;
}

int TQVID3::ReadID3v1Tag() {
    if (!fileOK_) return -1;
    zv::Id3v1Texts t;
    const int result = zv::ReadId3v1Tag(fileName_, t);
    if (result != zv::kId3v1Ok) return result;
    title_ = t.title;
    artist_ = t.artist;
    album_ = t.album;
    year_ = t.year;
    comment_ = t.comment;
    id3v1Genre_ = t.genre;
    return 0;
}

int TQVID3::SaveID3v1Tag() {
    if (!fileOK_) return -1;
    zv::Id3v1Texts t;
    t.title = title_;
    t.artist = artist_;
    t.album = album_;
    t.year = year_;
    t.comment = comment_;
    t.genre = id3v1Genre_;
    MakeWritable(fileName_);
    const int result = zv::WriteId3v1Tag(fileName_, t);
    return result == zv::kId3v1Ok ? 0 : result == zv::kId3v1CannotOpen ? kCannotOpen : kWriteFailed;
}

bool TQVID3::SetID3v1Genre(const std::string& name) {
    if (zv::Id3v1GenreIndex(name) >= 0) {
        id3v1Genre_ = name;
        return true;
    }
    if (onMessage_) onMessage_(name + " is not a valid ID3v1 genre");
    return false;
}

int TQVID3::ReadID3v2Tag() {
    if (!fileOK_) return -1;
    current_.reset();
    // A tag at the file's start (the usual place) is read with one plain read; TagLib's MPEG
    // file, which also looks for the tags at the end and for the first audio frame, is opened
    // only to search further, or later to save.
    std::unique_ptr<BytesTag> parsed;
    const StartTag start = ReadStartTag(fileName_, parsed);
    if (start == StartTag::Cannot) return kCannotOpen;
    bool hasTag = true;
    current_ = std::make_unique<Current>();
    current_->path = fileName_;
    if (start == StartTag::Read) {
        current_->parsed = std::move(parsed);
    } else {
        auto stream = std::make_unique<TagLib::FileStream>(fileName_.c_str(), true);
        auto file = std::make_unique<TagLib::MPEG::File>(stream.get(),
                                                         TagLib::ID3v2::FrameFactory::instance(), false);
        if (!file->isOpen() || !file->isValid()) {
            current_.reset();
            return kCannotOpen;
        }
        hasTag = file->hasID3v2Tag();
        current_->readStream = std::move(stream);
        current_->file = std::move(file);
    }
    // Without an ID3v2 tag the ID3v1 texts stay; a save creates the tag.
    if (!hasTag) return kNoTag;
    // What GetID3v2Frame gives for each, found in one pass over the frames: the first frame with
    // an identifier is the one it reads. (The year is kept under TDRC, see StoredId.)
    enum {
        kTitle,
        kArtist,
        kAlbum,
        kGenre,
        kYear,
        kComposer,
        kOrigArtist,
        kRights,
        kEncodedBy,
        kTdly,
        kTgan,
        kIntro,
        kOutro,
        kCount
    };
    static constexpr const char* kIds[kCount] = {"TIT2", "TPE1", "TALB", "TCON", "TDRC", "TCOM", "TOPE",
                                                 "TCOP", "TENC", "TDLY", "TGAN", "TINT", "TOUT"};
    TagLib::ID3v2::Frame* found[kCount] = {};
    if (TagLib::ID3v2::Tag* tag = current_->Tag(false)) {
        for (TagLib::ID3v2::Frame* frame : tag->frameList()) {
            const TagLib::ByteVector id = frame->frameID();
            if (id.size() != 4) continue;
            for (int i = 0; i < kCount; ++i) {
                if (std::memcmp(id.data(), kIds[i], 4) == 0) {
                    if (!found[i]) found[i] = frame;
                    break;
                }
            }
        }
    }
    auto text = [&](int i) { return found[i] ? TextOf(found[i], i == kGenre) : std::string(); };
    title_ = text(kTitle);
    artist_ = text(kArtist);
    album_ = text(kAlbum);
    id3v2Genre_ = text(kGenre);
    year_ = text(kYear);
    composer_ = text(kComposer);
    origArtist_ = text(kOrigArtist);
    rights_ = text(kRights);
    encodedBy_ = text(kEncodedBy);
    gain_ = text(kTdly);  // where older versions kept the gain
    if (std::string gain = text(kTgan); !gain.empty()) gain_ = gain;
    intro_ = text(kIntro);
    outro_ = text(kOutro);
    return 0;
}

std::string TQVID3::GetID3v2Frame(const std::string& frameId) const {
    if (!fileOK_ || !current_ || !ValidFrameId(frameId)) return {};
    TagLib::ID3v2::Tag* tag = current_->Tag(false);
    if (!tag) return {};
    const TagLib::ID3v2::FrameList& frames = tag->frameList(StoredId(frameId));
    if (frames.isEmpty()) return {};
    return TextOf(frames.front(), frameId == "TCON");
}

int TQVID3::WriteID3v2Frame(const std::string& frameId, const std::string& text) {
    if (!fileOK_) return -1;
    if (!current_) return kNoTagLoaded;
    // Text frames only: any other frame has fields of its own that a text would not fill.
    if (!ValidFrameId(frameId) || frameId[0] != 'T' || frameId == "TXXX") return kBadFrameId;
    TagLib::ID3v2::Tag* tag = current_->Tag(true);
    const TagLib::ByteVector id = StoredId(frameId);
    tag->removeFrames(id);
    if (frameId == "TYER") tag->removeFrames("TYER");
    if (text.empty()) return 0;
    const TagLib::String value(text, TagLib::String::UTF8);
    bool latin1 = true;
    for (auto it = value.begin(); it != value.end() && latin1; ++it) latin1 = *it < 0x100;
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(
        id, latin1 ? TagLib::String::Latin1 : TagLib::String::UTF16);
    frame->setText(value);
    tag->addFrame(frame);
    return 0;
}

int TQVID3::SaveID3v2Tag() {
    if (!fileOK_ || saving_) return -1;
    if (!current_) return kNoTagLoaded;
    saving_ = true;
    MakeWritable(current_->path);
    if (!current_->OpenFile()) {
        current_.reset();
        saving_ = false;
        return kWriteFailed;
    }
    if (current_->file->readOnly()) {
        // TagLib opened the file for reading only while it was read-only: open it again.
        auto writable = std::make_unique<TagLib::MPEG::File>(current_->path.c_str(), false);
        if (writable->isOpen() && writable->isValid() && !writable->readOnly())
            current_->file = std::move(writable);
    }
    const std::pair<const char*, const std::string*> frames[] = {
        {"TIT2", &title_},     {"TPE1", &artist_},   {"TALB", &album_},      {"TCON", &id3v2Genre_},
        {"TYER", &year_},      {"TCOM", &composer_}, {"TOPE", &origArtist_}, {"TCOP", &rights_},
        {"TENC", &encodedBy_}, {"TGAN", &gain_},     {"TINT", &intro_},      {"TOUT", &outro_}};
    const std::string empty;
    for (const auto& [id, text] : frames) {
        WriteID3v2Frame(id, *text);
        if (std::string_view(id) == "TENC") WriteID3v2Frame("TDLY", empty);  // the gain's old place
    }
    const auto [sizeBefore, tagBefore] = FileAndTagSize(current_->path);
    bool ok = !current_->file->readOnly() &&
              current_->file->save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v3,
                                   TagLib::File::DoNotDuplicate);
    // TagLib does not see a failed write (a full disk): check the file's size and read the tag back.
    const std::string path = current_->path;
    current_.reset();
    // The audio after the tag moved by the tag's change in size, and not a byte was lost.
    const auto [sizeAfter, tagAfter] = FileAndTagSize(path);
    if (sizeBefore < 0 || sizeAfter != sizeBefore - tagBefore + tagAfter) ok = false;
    auto reread = std::make_unique<TagLib::MPEG::File>(path.c_str(), false);
    if (!reread->isOpen() || !reread->isValid()) {
        ok = false;
    } else {
        current_ = std::make_unique<Current>();
        current_->file = std::move(reread);
        current_->path = path;
        TagLib::ID3v2::Tag* tag = current_->file->ID3v2Tag(true);
        for (const auto& [id, text] : frames) {
            const std::string stored = StoredText(tag, id);
            // TCON is read back with genre codes turned into fields: only its presence is compared.
            if (std::string_view(id) == "TCON" ? stored.empty() != text->empty() : stored != *text)
                ok = false;
        }
        if (!StoredText(tag, "TDLY").empty()) ok = false;
    }
    saving_ = false;
    return ok ? 0 : kWriteFailed;
}

int TQVID3::DeleteID3v2Tag() {
    if (!fileOK_) return -1;
    if (!current_) return kNoTagLoaded;
    if (!current_->OpenFile() || current_->file->readOnly() ||
        !current_->file->strip(TagLib::MPEG::File::ID3v2))
        return kWriteFailed;
    return 0;
}

std::string TQVID3::ShrinkString(std::string text) {
    if (text.empty()) return text;
    size_t n = text.size() - 1;  // positions count from 1
    while (n > 0 && text[n - 1] == ' ') {
        text.resize(n - 1);
        --n;
    }
    if (!text.empty()) text.pop_back();
    return text;
}
