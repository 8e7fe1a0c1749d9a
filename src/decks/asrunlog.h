// AsRunLog: the as-run log, one CSV file a day in AppDir/logs (asrun-YYYY-MM-DD.csv, by the
// local date an item went on air), one line for each item that went on air: start date-time
// with milliseconds, source (Player1, Player2, Jingle), artist, title, file, seconds heard and how
// it ended (ended, stopped, skipped, failed). Operators hand it on for royalty reports.
//
// The file is only ever appended to, one whole line per write: a line is written with one
// append and synced; a write that fails half-way (a full disk) is cut back off, and a line torn
// by a crash is cut off before the next one is added, so every line in the file is whole. A
// line that cannot be written is counted as lost; the program carries on. UI thread only.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

struct AsRunItem {
    int64_t startMs = 0;  // when it went on air: milliseconds since the epoch
    std::string source;   // "Player1", "Player2" or "Jingle"
    std::string artist, title, file;
    int heardHundredths = 0;  // how long it sounded
    std::string how;          // "ended", "stopped", "skipped" or "failed"
};

class AsRunLog {
  public:
    // The first line of every file.
    static constexpr const char* kHeader = "start,source,artist,title,file,seconds,end\r\n";

    // `folder`: where the files go (AppDir + "logs"); made when the first line is written.
    explicit AsRunLog(std::string folder);

    // Appends the item's line to the file of its start date. False when it could not be
    // written (LastError() says why); nothing else is changed then.
    bool Append(const AsRunItem& item);

    // The file for a moment (local date).
    std::string FileFor(int64_t ms) const;
    // One line, CR LF ended; texts quoted when they hold a comma, quote, line break or an
    // outer space, quotes doubled.
    static std::string Line(const AsRunItem& item);

    const std::string& Folder() const { return folder_; }
    const std::string& LastError() const { return lastError_; }
    int Written() const { return written_; }
    int Lost() const { return lost_; }

  private:
    std::string folder_;
    std::string lastError_;
    int written_ = 0;
    int lost_ = 0;
};

}  // namespace zv
