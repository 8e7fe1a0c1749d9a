/*
 * Builds, once, the table that ties each section and key of the settings file to a valid range and
 * to an accessor that reaches the matching field of a Settings value. BuildTable fills the table
 * through two helper lambdas, one for integers and one for text. The two macros turn a section and
 * field name into both the section string and the accessor, so the section written to the file is
 * spelled exactly like the Settings member. SettingKeys keeps the finished table in a
 * function-local static, and FindSettingKey scans it in order, so a pointer it returns stays valid
 * for the rest of the program.
 */
#include "settings/settingskeys.h"

namespace zv {

namespace {

constexpr int kCheck = 2;       // a yes/no value: 0, 1, or 2 for a greyed box
constexpr int kPixels = 32767;  // no screen is larger; more is a damaged value
constexpr int kDevices = 255;   // the engine numbers devices with one byte

// The order of push_back calls here is the order the keys are read and written. The EQ and
// shortcut keys come last because they are added in loops after the fixed list.
std::vector<SettingKey> BuildTable() {
    std::vector<SettingKey> t;
    // Copies the section and key into QStrings at once, so a caller may pass a buffer that dies
    // right after the call, as the EQ loop below does.
    auto integer = [&t](const char* section, const char* key, int min, int max, auto field) {
        SettingKey k;
        k.section = QString::fromLatin1(section);
        k.key = QString::fromLatin1(key);
        k.min = min;
        k.max = max;
        k.integer = field;
        t.push_back(std::move(k));
    };
    auto text = [&t](const char* section, const char* key, auto field) {
        SettingKey k;
        k.section = QString::fromLatin1(section);
        k.key = QString::fromLatin1(key);
        k.isText = true;
        k.text = field;
        t.push_back(std::move(k));
    };
// #section stringizes the member name, so ZV_INT(AudioOut, ...) files the key under [AudioOut] and
// reads s.AudioOut.field. The key string is separate, which lets InOutro be stored as "In-Outro".
#define ZV_INT(section, field, key, min, max) \
    integer(#section, key, min, max, [](Settings& s) -> int& { return s.section.field; })
#define ZV_TEXT(section, field, key) \
    text(#section, key, [](Settings& s) -> QString& { return s.section.field; })

    ZV_INT(AudioOut, Player1, "Player1", 0, kDevices);
    ZV_INT(AudioOut, Player2, "Player2", 0, kDevices);
    ZV_INT(AudioOut, DataPlayer, "DataPlayer", 0, kDevices);
    ZV_INT(AudioOut, JinglePlayer, "JinglePlayer", 0, kDevices);
    ZV_TEXT(AudioOut, Player1Card, "Player1Card");
    ZV_TEXT(AudioOut, Player2Card, "Player2Card");
    ZV_TEXT(AudioOut, DataPlayerCard, "DataPlayerCard");
    ZV_TEXT(AudioOut, JinglePlayerCard, "JinglePlayerCard");
    ZV_INT(AudioOut, Player1Stereo, "Player1Stereo", 0, 2);
    ZV_INT(AudioOut, Player2Stereo, "Player2Stereo", 0, 2);
    ZV_INT(AudioOut, DataPlayerStereo, "DataPlayerStereo", 0, 2);
    ZV_INT(AudioOut, JinglePlayerStereo, "JinglePlayerStereo", 0, 2);
    ZV_INT(AudioOut, Priority, "Priority", 2, 4);
    ZV_INT(AudioOut, Pitch, "Pitch", 0, 3);
    ZV_INT(AudioOut, Gain, "Gain", 0, kCheck);
    ZV_INT(AudioOut, Fractions, "Fractions", 0, kCheck);
    ZV_INT(AudioOut, CueVisible, "CueVisible", 0, kCheck);
    ZV_INT(AudioOut, Jingles, "Jingles", 0, kCheck);
    ZV_INT(AudioOut, InOutro, "In-Outro", 0, kCheck);

    ZV_INT(Algemeen, Sizeable, "Sizeable", 0, kCheck);
    ZV_INT(Algemeen, Minimize, "Minimize", 0, kCheck);
    ZV_INT(Algemeen, Maximized, "Maximized", 0, kCheck);
    ZV_INT(Algemeen, BlackWindow, "BlackWindow", 0, kCheck);
    ZV_INT(Algemeen, StartMix, "StartMix", 0, kCheck);
    ZV_INT(Algemeen, StartXFader, "StartXFader", 0, kCheck);
    ZV_INT(Algemeen, ShowBrowser, "ShowBrowser", 0, kCheck);
    ZV_INT(Algemeen, UseXMark, "UseXMark", 0, kCheck);
    ZV_INT(Algemeen, ShowHints, "ShowHints", 0, kCheck);
    ZV_INT(Algemeen, ShowHintsBar, "ShowHintsBar", 0, kCheck);
    ZV_INT(Algemeen, SafeClose, "SafeClose", 0, kCheck);
    ZV_INT(Algemeen, Security, "Security", 0, kCheck);
    ZV_TEXT(Algemeen, Language, "Language");
    ZV_TEXT(Algemeen, Font, "Font");
    ZV_INT(Algemeen, FontSize, "FontSize", 0, 6);
    ZV_TEXT(Algemeen, BackImage, "BackImage");
    ZV_TEXT(Algemeen, PlayerLook, "PlayerLook");
    ZV_INT(Algemeen, AutomixSec, "AutomixSec", 0, 14);
    ZV_INT(Algemeen, RandNum, "RandNum", 0, 9999);

    ZV_INT(Window, Left, "Left", 0, kPixels);
    ZV_INT(Window, Top, "Top", 0, kPixels);
    ZV_INT(Window, Width, "Width", 100, kPixels);
    ZV_INT(Window, Height, "Height", 100, kPixels);
    ZV_INT(Window, Playlist, "Playlist", 0, kPixels);
    ZV_INT(Window, Tree, "Tree", 0, kPixels);

    ZV_INT(Database, ShowTime, "ShowTime", 0, kCheck);
    ZV_INT(Database, ShowAlbum, "ShowAlbum", 0, kCheck);
    ZV_INT(Database, ShowComment, "ShowComment", 0, kCheck);
    ZV_INT(Database, ShowYear, "ShowYear", 0, kCheck);
    ZV_INT(Database, ShowID, "ShowID", 0, kCheck);
    ZV_INT(Database, ShowPlTimes, "ShowPlTimes", 0, kCheck);
    ZV_INT(Database, ShowInOutro, "ShowInOutro", 0, kCheck);
    ZV_INT(Database, CountPlTimes, "CountPlTimes", 0, kCheck);
    ZV_INT(Database, WheelScroll, "WheelScroll", 0, 1000);

    // Both ends are negative, so a stored 0 is out of range and reads as the default.
    ZV_INT(Analysis, TargetLoudness, "TargetLoudness", -40, -5);
    ZV_INT(Analysis, SegueFromOutro, "SegueFromOutro", 0, 1);
#undef ZV_INT
#undef ZV_TEXT

    // Gives sections EqPlayer1 and EqPlayer2 for decks 0 and 1. Each has an On key and one key per
    // band, with a range symmetric around zero.
    for (int deck = 0; deck < 2; ++deck) {
        const QByteArray section = "EqPlayer" + QByteArray::number(deck + 1);
        integer(section.constData(), "On", 0, kCheck,
                [deck](Settings& s) -> int& { return s.EqPlayer[deck].On; });
        for (int b = 0; b < kEqBands; ++b) {
            // deck and b are captured by value. Capturing them by reference would leave every
            // accessor pointing at loop variables that no longer exist.
            integer(section.constData(), kEqBandKeys[b], -kEqBandLimits[b], kEqBandLimits[b],
                    [deck, b](Settings& s) -> int& { return s.EqPlayer[deck].Bands[b]; });
        }
    }
    // Each shortcut key accepts 1 to 254; anything else, 0 included, reads as the default.
    for (int i = 0; i < kShortcutCount; ++i) {
        integer("ShortCuts", kShortcutKeys[i], 1, 254,
                [i](Settings& s) -> int& { return s.ShortCuts.Keys[i]; });
    }
    return t;
}

}  // namespace

const std::vector<SettingKey>& SettingKeys() {
    // Built on the first call; C++ makes this initialisation happen once, even when several
    // threads make that first call together.
    static const std::vector<SettingKey> table = BuildTable();
    return table;
}

// Linear scan in table order that returns the first entry matching both names. Load passes
// Qt::CaseInsensitive, so "audioout/player1" finds AudioOut/Player1. The accessors use the
// default, so they need the exact spelling.
const SettingKey* FindSettingKey(const QString& section, const QString& key, Qt::CaseSensitivity cs) {
    for (const SettingKey& k : SettingKeys())
        if (k.section.compare(section, cs) == 0 && k.key.compare(key, cs) == 0) return &k;
    return nullptr;
}

}  // namespace zv
