// Every value of the settings file zelvaron.ini, by section, with its default. Plain data: the
// settings model reads, checks and writes it; windows and decks read it. Yes/no values are the
// check-box state: 0 off, 1 on, 2 greyed (kept as it is).
#pragma once

#include <QString>
#include <array>

namespace zv {

struct GeneralSettings {  // section Algemeen
    int Sizeable = 1;
    int Minimize = 1;
    int Maximized = 0;  // the window starts maximised only when this is exactly 1
    int BlackWindow = 1;
    int StartMix = 0;
    int StartXFader = 0;
    int ShowBrowser = 1;
    int UseXMark = 0;
    int ShowHints = 1;
    int ShowHintsBar = 0;
    int SafeClose = 0;
    int Security = 0;
    QString Language = QStringLiteral("English");
    QString Font;      // empty: the options dialog's own font
    int FontSize = 2;  // index into the sizes 6..12, so 8 points
    QString BackImage = QStringLiteral("<None>");
    QString PlayerLook = QStringLiteral("<Default>");
    int AutomixSec = 4;  // index of the automix seconds box (items 1..15), so 5 seconds
    int RandNum = 1;     // shuffle counter
};

struct WindowSettings {  // section Window
    int Left = 0;
    int Top = 0;
    int Width = 640;
    int Height = 440;
    int Playlist = 0;  // playlist panel width; 0 keeps the designed width
    int Tree = 0;      // folder tree width; 0 keeps the designed width
};

// Output device indexes: 0 is the system's default output, then the sound system's devices.
// Channels: 0 mono to the left, 1 stereo, 2 mono to the right.
struct AudioOutSettings {  // section AudioOut
    int Player1 = 0;
    int Player2 = 0;
    int DataPlayer = 0;    // 0 is shown as "Of not active player"
    int JinglePlayer = 0;  // 0 is shown as "Same as active player"
    // The description of each chosen device, so that the same card is found again when the
    // sound system numbers its devices differently (a USB card plugged in elsewhere).
    QString Player1Card;
    QString Player2Card;
    QString DataPlayerCard;
    QString JinglePlayerCard;
    int Player1Stereo = 1;
    int Player2Stereo = 1;
    int DataPlayerStereo = 1;
    int JinglePlayerStereo = 1;
    int Priority = 3;  // 2 normal, 3 high, 4 highest
    int Pitch = 2;     // pitch range: 0 ±5 %, 1 ±10 %, 2 ±20 %, 3 ±40 %
    int Gain = 1;
    int Fractions = 1;
    int CueVisible = 1;
    int Jingles = 1;
    int InOutro = 1;  // key "In-Outro"
};

struct DatabaseSettings {  // section Database
    int ShowTime = 1;
    int ShowAlbum = 1;
    int ShowComment = 1;
    int ShowYear = 1;
    int ShowID = 1;
    int ShowPlTimes = 0;
    int ShowInOutro = 1;
    int CountPlTimes = 1;
    int WheelScroll = 0;  // rows per wheel step in the library and playlist; 0 is a whole page
};

struct AnalysisSettings {      // section Analysis
    int TargetLoudness = -16;  // LUFS every track is brought to by the library's Gain
    int SegueFromOutro = 0;    // 1: playlist entries take their segue seconds from the Outro
};

// The equalizer bands, lowest first, with their keys and slider limits (± this many tenths of a dB).
inline constexpr int kEqBands = 10;
inline constexpr std::array<const char*, kEqBands> kEqBandKeys = {"75", "150", "300", "600", "1K",
                                                                  "3K", "6K",  "9K",  "12K", "16K"};
inline constexpr std::array<int, kEqBands> kEqBandLimits = {18, 18, 18, 18, 18, 18, 24, 24, 30, 30};

struct EqualizerSettings {  // sections EqPlayer1, EqPlayer2
    int On = 0;
    std::array<int, kEqBands> Bands{};
};

// The deck command keys as virtual-key codes, in this order.
inline constexpr int kShortcutCount = 11;
inline constexpr std::array<const char*, kShortcutCount> kShortcutKeys = {
    "Play",    "Stop",      "Set",       "Cue",      "CueForw",   "CueBack",
    "PitchUp", "PitchDown", "PitchZero", "PitchBUp", "PitchBDown"};

struct ShortcutSettings {  // section ShortCuts
    std::array<int, kShortcutCount> Keys = {80, 83, 84, 67, 102, 100, 104, 98, 96, 107, 109};
};

struct Settings {
    GeneralSettings Algemeen;
    WindowSettings Window;
    AudioOutSettings AudioOut;
    DatabaseSettings Database;
    AnalysisSettings Analysis;
    EqualizerSettings EqPlayer[2];  // left deck, right deck
    ShortcutSettings ShortCuts;
};

}  // namespace zv
