/*
 * Holds one deck's DeckView and reports every change of it through OnViewChanged via Changed. Time
 * events pass through ShowTime, which derives the played hundredths and the intro countdown
 * whether the player shows elapsed or remaining time. Position events move the slider unless the
 * operator is dragging it. Pitch is a slider value around 1000 with a separate bend value that
 * PitchPress moves and PitchMouseUp drops; both reach the player through one environment integer.
 * Cue search switches the player into cueing and nudges its cue point.
 */
#include "decks/deckcore.h"

#include <algorithm>

#include "decks/decktexts.h"

namespace zv {

namespace {
// The player setting that every pitch value, slider or bend, is written to.
constexpr const char* kPitchName = "OUTPUT.DIRECTSOUND.PITCH";
constexpr int kBendFirst = 10;  // 1 % at the first press
constexpr int kBendStep = 2;    // 0.2 % per repeat
constexpr int kBendLimit = 50;  // never beyond 5 % from the slider
}  // namespace

DeckCore::DeckCore(int deck, TQVCXAudio& player) : deck_(deck), player_(player) {}

void DeckCore::Changed() {
    if (OnViewChanged) OnViewChanged(view_);
}

void DeckCore::ShowEntry(const std::string& artist, const std::string& title, const std::string& outro,
                         int introSeconds) {
    view_.artist = artist;
    view_.title = title;
    view_.outro = outro;
    introSeconds_ = introSeconds;
    Changed();
}

void DeckCore::ClearEntry() {
    view_.artist.clear();
    view_.title.clear();
    Changed();
}

int DeckCore::ElapsedSeconds(int minutes, int seconds) const {
    const int e = 60 * minutes + seconds;
    // With time left shown the event counts down. Example: duration 18000 and 1:00 shown gives 180
    // - 60 = 120 elapsed.
    return player_.RemainingTime() ? player_.Duration() / 100 - e : e;
}

void DeckCore::ShowTime(int minutes, int seconds, int fractions, bool fractionsShown) {
    const int shown = 6000 * minutes + 100 * seconds + fractions;
    // Example: 2:03.45 shown gives 12345. In remaining mode the duration minus that is played,
    // floored at 0.
    played_ = player_.RemainingTime() ? std::max(0, player_.Duration() - shown) : shown;
    view_.minutes = decktexts::MinutesText(minutes, player_.RemainingTime());
    view_.seconds = std::to_string(seconds);
    view_.hundredths = fractionsShown ? std::to_string(fractions) : std::string();
    const int s = introSeconds_ - ElapsedSeconds(minutes, seconds);
    // Example: intro 15 s, elapsed 10 shows 0:05. Past the intro, or with in/outro hidden, it
    // shows 0:00.
    view_.intro = (s >= 0 && view_.inOutroShown) ? decktexts::MinutesSeconds(s) : "0:00";
    Changed();
}

void DeckCore::ShowPosition(int offset, int range) {
    // While dragging, incoming positions would fight the operator's hand, so they are ignored.
    if (sliderDragging_) return;
    view_.sliderMax = range;
    view_.sliderValue = offset;
    Changed();
}

void DeckCore::SliderChanged(int value) {
    view_.sliderValue = value;
    player_.InputSeek(value, view_.sliderMax);
}

void DeckCore::TimeClick() {
    player_.SetRemainTime(!player_.RemainingTime());
}

void DeckCore::SetPitchRange(int range) {
    // Example: range 80 gives 920..1080. A pitch of 1100 is moved to 1080 through SetPitch, which
    // updates the label and player; an unchanged pitch only redraws.
    range = std::clamp(range, 1, 999);
    view_.pitchMin = 1000 - range;
    view_.pitchMax = 1000 + range;
    const int clamped = std::clamp(view_.pitch, view_.pitchMin, view_.pitchMax);
    if (clamped != view_.pitch)
        SetPitch(clamped);
    else
        Changed();
}

void DeckCore::SetPitch(int value) {
    view_.pitch = std::clamp(value, view_.pitchMin, view_.pitchMax);
    PitchChanged(view_.pitch);
}

void DeckCore::PitchChanged(int value) {
    view_.pitchLabel = decktexts::PitchLabel(value);
    player_.SetPlayerEnvironmentInteger(kPitchName, value);
    Changed();
}

void DeckCore::PitchPress(bool up) {
    const int slider = view_.pitch;
    // The first press jumps 10 from the slider, and repeats step 2 up to 50 from it. Going up from
    // 1000 gives 1010, 1012 … 1050. view_.pitch itself never changes.
    if (!bending_) {
        bendValue_ = up ? slider + kBendFirst : slider - kBendFirst;
        bending_ = true;
    } else if (up) {
        if (bendValue_ < slider + kBendLimit) bendValue_ += kBendStep;
    } else {
        if (slider - kBendLimit < bendValue_) bendValue_ -= kBendStep;
    }
    PitchChanged(bendValue_);
}

bool DeckCore::PitchMouseUp() {
    if (!bending_) return false;
    bending_ = false;
    // Label and player return to the slider's value.
    PitchChanged(view_.pitch);
    return true;
}

bool DeckCore::SetVolume(int value) {
    value = std::clamp(value, 0, 100);
    const std::string label = std::to_string(value);
    // False when the clamped value and its label already match, so callers can skip work.
    if (value == view_.volume && label == view_.gainLabel) return false;
    view_.volume = value;
    view_.gainLabel = label;
    Changed();
    return true;
}

void DeckCore::SetCuePoint() {
    player_.SetCuePoint();
}

void DeckCore::ToCue() {
    // The cue point is passed against Duration as the seek range.
    player_.InputSeek(player_.CuePoint(), player_.Duration());
}

void DeckCore::SearchPress(bool back) {
    // An empty artist is taken as no entry loaded.
    if (view_.artist.empty()) return;
    if (!player_.Cueing()) {
        SetPlayLight(false);
        const bool wasPlaying = state_ == 1;
        player_.SetCueing(true);
        // A playing stream becomes the cue loop without a new Play; a stopped or paused one is
        // started.
        if (wasPlaying)
            state_ = 4;  // the running stream turns into the cue loop
        else
            player_.Play();
    }
    int cue = player_.CuePoint();
    // The cue point moves back only above 1 and forward only below Duration - 10.
    if (back && cue > 1)
        --cue;
    else if (cue < player_.Duration() - 10)
        ++cue;
    player_.SetCuePoint(cue);
}

void DeckCore::SetPlayLight(bool on) {
    if (view_.playLight == on) return;
    view_.playLight = on;
    Changed();
}

void DeckCore::SetStopLight(bool on) {
    if (view_.stopLight == on) return;
    view_.stopLight = on;
    Changed();
}

void DeckCore::SetEnabled(bool on) {
    if (view_.enabled == on) return;
    view_.enabled = on;
    Changed();
}

void DeckCore::SetShown(bool cueRow, bool volume, bool inOutro) {
    view_.cueRowShown = cueRow;
    view_.volumeShown = volume;
    view_.inOutroShown = inOutro;
    // When hidden, the countdown is reset so that a stale value is not shown when it reappears.
    if (!inOutro) view_.intro = "0:00";
    Changed();
}

}  // namespace zv
