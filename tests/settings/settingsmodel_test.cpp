// The settings file: defaults, ranges, damaged files, whole writes and keys kept for others.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <string>
#include <vector>

#include "settings/settingsmodel.h"
#include "support/testenv.h"

namespace {

// One integer key's expectations: its default, a valid non-default value, and stored texts that
// must read back as the default.
struct KeyCase {
    const char* section;
    const char* key;
    int defaultValue;
    int valid;                     // a good value other than the default
    std::vector<std::string> bad;  // stored texts that must read as the default
};

// The settings file's integer keys with their defaults, written out here on their own rather than
// taken from the model's table.
std::vector<KeyCase> IntegerKeys() {
    // Shared bad texts: one above the range, one below and one that is not a number.
    const std::vector<std::string> check = {"3", "-1", "yes"};
    std::vector<KeyCase> t = {
        {"Algemeen", "Sizeable", 1, 0, check},
        {"Algemeen", "Minimize", 1, 0, check},
        {"Algemeen", "Maximized", 0, 1, check},
        {"Algemeen", "BlackWindow", 1, 0, check},
        {"Algemeen", "StartMix", 0, 1, check},
        {"Algemeen", "StartXFader", 0, 1, check},
        {"Algemeen", "ShowBrowser", 1, 0, check},
        {"Algemeen", "UseXMark", 0, 1, check},
        {"Algemeen", "ShowHints", 1, 2, check},  // 2: a greyed box, kept as it is
        {"Algemeen", "ShowHintsBar", 0, 1, check},
        {"Algemeen", "SafeClose", 0, 1, check},
        {"Algemeen", "Security", 0, 1, check},
        {"Algemeen", "FontSize", 2, 6, {"7", "-1", "8pt"}},
        {"Algemeen", "AutomixSec", 4, 14, {"15", "-3"}},
        {"Algemeen", "RandNum", 1, 77, {"-5", "99999999999999"}},
        {"Window", "Left", 0, 300, {"-20", "99999999"}},
        {"Window", "Top", 0, 200, {"-1", "1e9"}},
        {"Window", "Width", 640, 1024, {"-640", "0", "99999999999"}},
        {"Window", "Height", 440, 700, {"-440", "0", "wide"}},
        {"Window", "Playlist", 0, 250, {"-250"}},
        {"Window", "Tree", 0, 180, {"-1"}},
        {"AudioOut", "Player1", 0, 2, {"-1", "256"}},
        {"AudioOut", "Player2", 0, 3, {"-1", "1000"}},
        {"AudioOut", "DataPlayer", 0, 1, {"-1"}},
        {"AudioOut", "JinglePlayer", 0, 4, {"x"}},
        {"AudioOut", "Player1Stereo", 1, 0, {"3", "-1"}},
        {"AudioOut", "Player2Stereo", 1, 2, {"3"}},
        {"AudioOut", "DataPlayerStereo", 1, 0, {"5"}},
        {"AudioOut", "JinglePlayerStereo", 1, 2, {"-2"}},
        {"AudioOut", "Priority", 3, 4, {"1", "5"}},
        {"AudioOut", "Pitch", 2, 0, {"4", "-1"}},
        {"AudioOut", "Gain", 1, 0, check},
        {"AudioOut", "Fractions", 1, 0, check},
        {"AudioOut", "CueVisible", 1, 0, check},
        {"AudioOut", "Jingles", 1, 0, check},
        {"AudioOut", "In-Outro", 1, 0, check},
        {"Database", "ShowTime", 1, 0, check},
        {"Database", "ShowAlbum", 1, 0, check},
        {"Database", "ShowComment", 1, 0, check},
        {"Database", "ShowYear", 1, 0, check},
        {"Database", "ShowID", 1, 0, check},
        {"Database", "ShowPlTimes", 0, 1, check},
        {"Database", "ShowInOutro", 1, 0, check},
        {"Database", "CountPlTimes", 1, 0, check},
        {"Database", "WheelScroll", 0, 3, {"-3", "three"}},
        {"Analysis", "TargetLoudness", -16, -23, {"-41", "0", "-4", "loud"}},
        {"Analysis", "SegueFromOutro", 0, 1, check},
    };
    // The limits give each band's magnitude limit, so a band accepts values from minus to plus the
    // limit.
    const char* bands[] = {"75", "150", "300", "600", "1K", "3K", "6K", "9K", "12K", "16K"};
    const int limits[] = {18, 18, 18, 18, 18, 18, 24, 24, 30, 30};
    for (const char* eq : {"EqPlayer1", "EqPlayer2"}) {
        t.push_back({eq, "On", 0, 1, check});
        for (int b = 0; b < 10; ++b) {
            const std::string over = std::to_string(limits[b] + 1);
            // Band "6K" has limit 24, so the valid value is -24 and the bad texts are "25", "-25"
            // and "loud".
            t.push_back({eq, bands[b], 0, -limits[b], {over, "-" + over, "loud"}});
        }
    }
    const char* keys[] = {"Play",    "Stop",      "Set",       "Cue",      "CueForw",   "CueBack",
                          "PitchUp", "PitchDown", "PitchZero", "PitchBUp", "PitchBDown"};
    // Default codes in the same order as keys. For every shortcut, 188 is valid and "0", "300" and
    // "P" are bad.
    const int codes[] = {80, 83, 84, 67, 102, 100, 104, 98, 96, 107, 109};
    for (int i = 0; i < 11; ++i) t.push_back({"ShortCuts", keys[i], codes[i], 188, {"0", "300", "P"}});
    return t;
}

struct TextCase {
    const char* section;
    const char* key;
    const char* defaultValue;
    const char* other;
};

const TextCase kTextKeys[] = {
    {"Algemeen", "Language", "English", "Nederlands"},
    {"Algemeen", "Font", "", "DejaVu Sans, Condensed"},  // a comma is part of the name
    {"Algemeen", "BackImage", "<None>", "Clouds"},
    {"Algemeen", "PlayerLook", "<Default>", "Dark Steel"},
    {"AudioOut", "Player1Card", "", "ALSA: USB Audio CODEC"},
};

class SettingsModelTest : public ::testing::Test {
  protected:
    void SetUp() override { path = zvtest::MakeTempDir("settings") + "/zelvaron.ini"; }

    // A file with one line per key.
    void WriteIni(const std::vector<std::pair<std::string, std::string>>& lines) {
        std::string text;
        std::string section;
        for (const auto& [full, value] : lines) {
            // The section is the text before the first slash, and the key is everything after it.
            const auto slash = full.find('/');
            if (full.substr(0, slash) != section) {
                section = full.substr(0, slash);
                text += "[" + section + "]\r\n";
            }
            text += full.substr(slash + 1) + "=" + value + "\r\n";
        }
        zvtest::WriteFile(path, text);
    }

    QString path;
};

// Three passes. No file gives every default with no read error. A file of valid values keeps them
// all. Each bad text gives the default and is listed in Replaced, while a neighbouring valid key
// survives.
TEST_F(SettingsModelTest, EveryKeyHasItsDefaultWhenMissingKeepsAGoodValueAndRefusesABadOne) {
    zv::SettingsModel missing(path);
    missing.Load();
    EXPECT_TRUE(missing.ReadError().isEmpty());
    for (const KeyCase& c : IntegerKeys())
        EXPECT_EQ(missing.Integer(c.section, c.key), c.defaultValue) << c.section << "/" << c.key;
    for (const TextCase& c : kTextKeys) EXPECT_EQ(missing.Text(c.section, c.key), c.defaultValue) << c.key;

    std::vector<std::pair<std::string, std::string>> good;
    for (const KeyCase& c : IntegerKeys())
        good.push_back({std::string(c.section) + "/" + c.key, " " + std::to_string(c.valid)});
    WriteIni(good);
    zv::SettingsModel kept(path);
    kept.Load();
    for (const KeyCase& c : IntegerKeys()) EXPECT_EQ(kept.Integer(c.section, c.key), c.valid) << c.key;
    EXPECT_TRUE(kept.Replaced().isEmpty());
    EXPECT_FALSE(kept.Damaged());

    // Each bad text in turn, alongside a good value of the next key, which must survive.
    const auto keys = IntegerKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const KeyCase& c = keys[i];
        // Wraps around, so the last key pairs with the first: "ShortCuts/PitchBDown" is paired
        // with "Algemeen/Sizeable"=0. WriteIni then writes two headers.
        const KeyCase& next = keys[(i + 1) % keys.size()];
        for (const std::string& bad : c.bad) {
            WriteIni({{std::string(c.section) + "/" + c.key, bad},
                      {std::string(next.section) + "/" + next.key, std::to_string(next.valid)}});
            zv::SettingsModel m(path);
            m.Load();
            EXPECT_EQ(m.Integer(c.section, c.key), c.defaultValue) << c.section << "/" << c.key << "=" << bad;
            EXPECT_EQ(m.Integer(next.section, next.key), next.valid) << next.key;
            // Replaced lists exactly the one key with the bad text, in the form "Section/Key".
            EXPECT_EQ(m.Replaced(), QStringList{QString("%1/%2").arg(c.section, c.key)}) << bad;
        }
    }
}

// Round trip. Every key is set to its other value, and unknown keys in the file plus one added by
// SetExtra are kept. A fresh model must read everything back, and its Load emits Changed once.
TEST_F(SettingsModelTest, SaveWritesWhatLoadReadsForEveryKeyAndKeepsOtherKeys) {
    // Keys the model does not know must survive the save.
    WriteIni({{"Skin/Colour", "102030"}, {"Algemeen/FutureSwitch", "1"}});
    zv::SettingsModel m(path);
    m.Load();
    for (const KeyCase& c : IntegerKeys()) ASSERT_TRUE(m.SetInteger(c.section, c.key, c.valid)) << c.key;
    for (const TextCase& c : kTextKeys) ASSERT_TRUE(m.SetText(c.section, c.key, c.other)) << c.key;
    m.SetExtra("Keys", "Alt", "on");
    QString error;
    ASSERT_TRUE(m.Save(&error)) << error.toStdString();

    zv::SettingsModel back(path);
    QSignalSpy changed(&back, &zv::SettingsModel::Changed);
    back.Load();
    EXPECT_EQ(changed.count(), 1);
    for (const KeyCase& c : IntegerKeys()) EXPECT_EQ(back.Integer(c.section, c.key), c.valid) << c.key;
    for (const TextCase& c : kTextKeys) EXPECT_EQ(back.Text(c.section, c.key), c.other) << c.key;
    EXPECT_EQ(back.Extra("Skin", "Colour"), "102030");
    EXPECT_EQ(back.Extra("Algemeen", "FutureSwitch"), "1");
    EXPECT_EQ(back.Extra("Keys", "Alt"), "on");
    // The third argument is returned when the extra key is missing.
    EXPECT_EQ(back.Extra("Keys", "Missing", "dflt"), "dflt");
    // The typed view and the keyed view are the same values.
    EXPECT_EQ(back.Values().AudioOut.InOutro, 0);
    // EqPlayer[1] is EqPlayer2, and Bands[9] is its 16K band, set to -30.
    EXPECT_EQ(back.Values().EqPlayer[1].Bands[9], -30);
    EXPECT_EQ(back.Values().ShortCuts.Keys[10], 188);
    EXPECT_FALSE(QFileInfo::exists(path + ".bak"));  // nothing was damaged
}

// Sections and keys match in any case. Saving writes each key once in the model's spelling and
// drops the file's other spelling.
TEST_F(SettingsModelTest, NamesInAnotherCaseAreTheSameKeysAndAreWrittenOnceInTheirOwnSpelling) {
    zvtest::WriteFile(path, "[audioout]\r\npitch=1\r\nIN-OUTRO=0\r\n[ALGEMEEN]\r\nlanguage=Deutsch\r\n");
    zv::SettingsModel m(path);
    m.Load();
    EXPECT_EQ(m.Values().AudioOut.Pitch, 1);
    EXPECT_EQ(m.Values().AudioOut.InOutro, 0);
    EXPECT_EQ(m.Values().Algemeen.Language, "Deutsch");
    ASSERT_TRUE(m.Save());
    const std::string written = zvtest::ReadFile(path);
    EXPECT_NE(written.find("[AudioOut]"), std::string::npos);
    EXPECT_EQ(written.find("[audioout]"), std::string::npos);
    EXPECT_EQ(written.find("pitch="), std::string::npos);
}

// Refused setters return false and leave the value, so Pitch stays at its default of 2.
TEST_F(SettingsModelTest, SettersRefuseUnknownKeysAndValuesOutOfRange) {
    zv::SettingsModel m(path);
    m.Load();
    EXPECT_FALSE(m.SetInteger("AudioOut", "Pitch", 4));
    EXPECT_FALSE(m.SetInteger("AudioOut", "Nonsense", 1));
    EXPECT_FALSE(m.SetInteger("Algemeen", "Language", 1));  // a text key
    EXPECT_FALSE(m.SetText("AudioOut", "Pitch", "3"));
    EXPECT_EQ(m.Integer("AudioOut", "Pitch"), 2);
}

TEST_F(SettingsModelTest, DamagedFileKeepsTheGoodValuesAndIsKeptOnceBesideTheNewOne) {
    // The file has a BOM, control bytes, an unclosed "[AudioOut" header and a line with no key.
    // Height=-5 and the 20-digit FontSize are out of range, so they read as defaults and appear in
    // Replaced.
    const std::string junk =
        "\xEF\xBB\xBF[Window]\r\nWidth=800\r\nHeight=-5\r\n\x01\x02garbage\xff\r\n"
        "[AudioOut\r\nPitch=1\r\n[Algemeen]\r\nLanguage=Deutsch\r\nFontSize=99999999999999999999\r\n"
        "=nokey\r\n[Database]\r\nWheelScroll=5\r\n";
    zvtest::WriteFile(path, junk);
    zv::SettingsModel m(path);
    m.Load();
    EXPECT_EQ(m.Values().Window.Width, 800);
    EXPECT_EQ(m.Values().Window.Height, 440);
    EXPECT_EQ(m.Values().Algemeen.FontSize, 2);
    EXPECT_EQ(m.Values().Database.WheelScroll, 5);
    EXPECT_TRUE(m.Replaced().contains("Window/Height"));
    EXPECT_TRUE(m.Replaced().contains("Algemeen/FontSize"));
    ASSERT_TRUE(m.Save());
    // The first save keeps the damaged bytes exactly as .bak beside the new file.
    EXPECT_EQ(zvtest::ReadFile(path + ".bak"), junk);

    zv::SettingsModel back(path);
    back.Load();
    EXPECT_EQ(back.Values().Window.Width, 800);
    EXPECT_EQ(back.Values().Database.WheelScroll, 5);
    // A file written by Save loads with nothing replaced.
    EXPECT_TRUE(back.Replaced().isEmpty());
    // A later save of the now clean file leaves the kept copy alone.
    back.Values().Window.Width = 900;
    ASSERT_TRUE(back.Save());
    // The .bak still holds the original junk and is not overwritten by the clean file.
    EXPECT_EQ(zvtest::ReadFile(path + ".bak"), junk);
}

// 5 MiB of '#' after a valid Width makes Load report an error and ignore even that valid line.
TEST_F(SettingsModelTest, HugeOrUnreadableFileGivesDefaultsAndIsNeverLost) {
    std::string huge = "[Window]\nWidth=800\n";
    huge.append(5 * 1024 * 1024, '#');
    zvtest::WriteFile(path, huge);
    zv::SettingsModel big(path);
    big.Load();
    EXPECT_FALSE(big.ReadError().isEmpty());
    EXPECT_EQ(big.Values().Window.Width, 640);

    // A folder where the file should be: nothing read, and nothing written over it.
    const QString folder = zvtest::MakeTempDir("settings-dir") + "/zelvaron.ini";
    QDir().mkpath(folder + "/inside");
    zv::SettingsModel odd(folder);
    odd.Load();
    EXPECT_FALSE(odd.ReadError().isEmpty());
    EXPECT_EQ(odd.Values().AudioOut.Pitch, 2);
    QString error;
    EXPECT_FALSE(odd.Save(&error));
    EXPECT_FALSE(error.isEmpty());
    // The failed save leaves the folder and its contents in place.
    EXPECT_TRUE(QFileInfo(folder + "/inside").isDir());
}

// The save fails when the parent path is a regular file. The values in memory remain, and the
// blocking file is untouched.
TEST_F(SettingsModelTest, FolderThatCannotBeWrittenFailsTheSaveAndKeepsTheValues) {
    // A file in place of the settings folder: it can be neither made nor written into (even as root).
    const QString blocked = zvtest::MakeTempDir("blocked") + "/config";
    zvtest::WriteFile(blocked, "a file");
    zv::SettingsModel m(blocked + "/zelvaron.ini");
    m.Load();
    m.Values().AudioOut.Pitch = 3;
    QString error;
    EXPECT_FALSE(m.Save(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(m.Values().AudioOut.Pitch, 3);
    EXPECT_EQ(zvtest::ReadFile(blocked), "a file");
}

}  // namespace
