// TQVID3: the tags of one MP3 file at a time. ID3v1 is read and written by our own code
// (id3v1tag.h); ID3v2 goes through TagLib: one current tag, loaded by ReadID3v2Tag and written
// back to that same file by SaveID3v2Tag as ID3v2.3, without touching the ID3v1 tag. A tag at
// the file's start is read with plain reads and parsed by TagLib's ID3v2 code; TagLib's MPEG file
// is opened only for a tag further in, or for a save or a removal. Texts are UTF-8.
// Thread: an instance belongs to one thread; separate instances may work on different files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TQVID3 {
  public:
    // Results besides 0 (success) and -1 (no file set, or a save under way).
    enum Result : int {
        kCannotOpen = 1,   // ID3v1: cannot open; ID3v2: not an MPEG file TagLib can open
        kNoTag = 2,        // ReadID3v1Tag: no tag; ReadID3v2Tag: no ID3v2 tag (fields unchanged)
        kTooShort = 3,     // ReadID3v1Tag: file shorter than 128 bytes
        kWriteFailed = 4,  // a save did not reach the file (disk full, read-only, ...)
        kNoTagLoaded = 5,  // ID3v2 frame or save without a ReadID3v2Tag of this file
        kBadFrameId = 6,   // not a text frame identifier (four letters or digits, starting with T)
    };

    TQVID3();
    ~TQVID3();
    TQVID3(const TQVID3&) = delete;
    TQVID3& operator=(const TQVID3&) = delete;

    // The ID3v1 genre names: "Unknown", then the names of codes 0 to 144.
    const std::vector<std::string>& Genres() const;

    bool FileOK() const { return fileOK_; }
    bool Saving() const { return saving_; }
    const std::string& FileName() const { return fileName_; }

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& v) { title_ = v; }
    const std::string& Artist() const { return artist_; }
    void SetArtist(const std::string& v) { artist_ = v; }
    const std::string& Album() const { return album_; }
    void SetAlbum(const std::string& v) { album_ = v; }
    const std::string& Comment() const { return comment_; }  // ID3v1 only
    void SetComment(const std::string& v) { comment_ = v; }
    const std::string& Year() const { return year_; }
    void SetYear(const std::string& v) { year_ = v; }
    const std::string& ID3v1Genre() const { return id3v1Genre_; }
    const std::string& ID3v2Genre() const { return id3v2Genre_; }
    void SetID3v2Genre(const std::string& v) { id3v2Genre_ = v; }
    const std::string& Composer() const { return composer_; }
    void SetComposer(const std::string& v) { composer_ = v; }
    const std::string& OrigArtist() const { return origArtist_; }
    void SetOrigArtist(const std::string& v) { origArtist_ = v; }
    const std::string& Rights() const { return rights_; }
    void SetRights(const std::string& v) { rights_ = v; }
    const std::string& EncodedBy() const { return encodedBy_; }
    void SetEncodedBy(const std::string& v) { encodedBy_ = v; }
    const std::string& Gain() const { return gain_; }  // "+24" ... "0" ... "-24"
    void SetGain(const std::string& v) { gain_ = v; }
    const std::string& Intro() const { return intro_; }  // m:ss
    void SetIntro(const std::string& v) { intro_ = v; }
    const std::string& Outro() const { return outro_; }  // m:ss
    void SetOutro(const std::string& v) { outro_ = v; }

    // Told the message " is not a valid ID3v1 genre" (after the name) when SetID3v1Genre refuses
    // a name; the window passes it to the dialog service.
    void SetOnMessage(std::function<void(const std::string&)> onMessage) {
        onMessage_ = std::move(onMessage);
    }

    // False (and no file set) when the file does not exist; else selects it, empties every text
    // (ID3v1Genre "Unknown") and drops the current ID3v2 tag. A read-only file is made writable by
    // the first save into it, not here: selecting and reading never change a file.
    bool SetFilename(const std::string& fileName);

    int ReadID3v1Tag();
    int SaveID3v1Tag();
    // Takes the name when it is in Genres() (any case; stored as given); else tells the message.
    bool SetID3v1Genre(const std::string& name);

    int ReadID3v2Tag();
    int SaveID3v2Tag();
    int DeleteID3v2Tag();
    // An empty text removes the frame.
    int WriteID3v2Frame(const std::string& frameId, const std::string& text);
    // The frame's text, at most 99 characters; empty when there is no such frame.
    std::string GetID3v2Frame(const std::string& frameId) const;

    // The clean-up of a 100-blank reply buffer into which a text and a zero byte were written:
    // drops the blanks after the zero byte and the zero byte itself.
    static std::string ShrinkString(std::string text);

  private:
    void ClearTexts();

    bool fileOK_ = false;
    bool saving_ = false;
    std::string fileName_;
    std::string title_, artist_, album_, comment_, id3v1Genre_ = "Unknown", year_, id3v2Genre_, composer_,
                                                   origArtist_, rights_, encodedBy_, gain_, intro_, outro_;
    std::function<void(const std::string&)> onMessage_;
    struct Current;
    std::unique_ptr<Current> current_;  // the loaded ID3v2 tag
};
