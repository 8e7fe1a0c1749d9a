// The small rules of jingles, without widgets: which sound card a jingle (or the pre-listen
// player) plays on, the jingle window's time text, and the bookkeeping of open jingle windows.
// UI thread only.
#pragma once

#include <string>

namespace zv {

namespace jinglerules {

// The card of a jingle: the jingle card setting, or with 0 ("Same as active player") the left
// deck's card when the left deck is playing, else the right deck's.
int JingleCard(int setting, bool leftPlaying, int leftCard, int rightCard);

// The time left as the jingle window shows it: " - " before minutes above 9, " -  " otherwise,
// then m:ss.hh (" -  0:07.25", " - 10:03.00"). Negative parts count as 0.
std::string TimeText(int minutes, int seconds, int hundredths);

}  // namespace jinglerules

// The open jingle windows. The count starts at 1 (so four list jingles may sound at once: a fifth
// is refused while the count is 5); playlist items during automix are never refused. Window names
// are "JP" and a serial number. The guard refuses a load while another one runs.
class JingleCount {
  public:
    static constexpr int kLimit = 5;

    int Count() const { return count_; }
    int Serial() const { return serial_; }
    bool Loading() const { return loading_; }

    // Whether LoadJingle may go on.
    bool MayLoad(bool fileExists, bool fromPlaylist) const {
        return fileExists && !loading_ && (count_ < kLimit || fromPlaylist);
    }
    // A window was opened: its name, and the serial number and count rise.
    std::string Opened() {
        ++count_;
        return "JP" + std::to_string(serial_++);
    }
    // A window closed; only list windows ("JP...") count.
    void Closed(const std::string& name) {
        if (name.compare(0, 2, "JP") == 0 && count_ > 1) --count_;
    }

    // The re-entry guard around one load.
    class Guard {
      public:
        explicit Guard(JingleCount& c) : c_(c) { c_.loading_ = true; }
        ~Guard() { c_.loading_ = false; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

      private:
        JingleCount& c_;
    };

  private:
    int count_ = 1;
    int serial_ = 0;
    bool loading_ = false;
};

}  // namespace zv
