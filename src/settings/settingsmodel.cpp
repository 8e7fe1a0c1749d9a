/*
 * Reads and writes the INI settings file through the key table, keeping known values in a Settings
 * struct and unknown keys as a list of extras. Load first resets all state, then reads the raw
 * bytes and parses a private temporary copy with QSettings. It matches the names found to the
 * table without regard to case and replaces each unparsable or out-of-range integer with its
 * default, noting its name. Save builds the whole file in a temporary folder, extras first and
 * table keys after. If the last Load met an unreadable or damaged file, Save moves or copies the
 * old content to a .bak file before the new bytes replace the file.
 */
#include "settings/settingsmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "core/appdir.h"
#include "core/textfile.h"
#include "settings/settingskeys.h"

namespace zv {

namespace {

// A settings file is a few kilobytes; anything this large is not one.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

// Joins a section and key in the "Section/Key" form QSettings uses for keys inside a section, e.g.
// "Window/Left".
QString FullKey(const QString& section, const QString& key) {
    return section + '/' + key;
}

// INI text with a comma reads as a list; such a value is still one text.
QString AsText(const QVariant& v) {
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

// A list means the text held a comma, which cannot be one integer. Surrounding spaces are allowed:
// " 12 " gives 12, while "12px" or "" fails and leaves *out untouched.
bool ParseInteger(const QVariant& v, int* out) {
    if (v.typeId() == QMetaType::QStringList) return false;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (ok) *out = n;
    return ok;
}

}  // namespace

SettingsModel::SettingsModel(QObject* parent) : SettingsModel(SettingsFilePath(), parent) {}

SettingsModel::SettingsModel(const QString& path, QObject* parent) : QObject(parent), path_(path) {}

// Everything is reset before any early return, so a failed read leaves pure defaults and no
// extras, replaced names or error from an earlier Load.
void SettingsModel::Load() {
    values_ = Settings{};
    extras_.clear();
    replaced_.clear();
    damaged_ = false;
    readError_.clear();
    damagedBytes_.clear();

    const QFileInfo info(path_);
    // A missing file is the normal first run: all defaults and no ReadError, so Save writes a
    // fresh file without making a .bak.
    if (!info.exists()) {
        emit Changed();
        return;
    }
    QFile file(path_);
    // A directory at the path gets "not a file". Otherwise QFile's own reason is used. ReadError
    // being set makes the next Save move this path aside.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        readError_ = info.isFile() ? file.errorString() : QStringLiteral("not a file");
        emit Changed();
        return;
    }
    // Only the first kMaxFileSize bytes are kept for the .bak, and the values stay at their
    // defaults.
    if (file.size() > kMaxFileSize) {
        readError_ = QStringLiteral("too large");
        damaged_ = true;
        damagedBytes_ = file.read(kMaxFileSize);
        emit Changed();
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    // Parsed from a private copy: QSettings keeps files it has seen in a cache of its own, which
    // would hide a file replaced behind its back.
    QTemporaryDir tmp;
    const QString copy = tmp.path() + QStringLiteral("/zelvaron.ini");
    if (!tmp.isValid() || !WriteFileAtomically(copy.toStdString(), bytes.toStdString())) {
        readError_ = QStringLiteral("no room for a temporary copy");
        emit Changed();
        return;
    }
    QSettings ini(copy, QSettings::IniFormat);
    // A parse error marks the file damaged, but whatever keys QSettings still recovered are used
    // below.
    damaged_ = ini.status() != QSettings::NoError;

    // Names are matched without regard to case, as the profile files brought over from older
    // installations were; the first spelling found counts.
    QHash<QString, QString> stored;  // lower-case name -> name as in the file
    // A key with no slash gets an empty section and its whole text as the key name, since mid(0)
    // is the full string. Anything the table lacks keeps its original value for Save.
    for (const QString& full : ini.allKeys()) {
        const int slash = full.indexOf('/');
        const QString section = slash < 0 ? QString() : full.left(slash);
        if (FindSettingKey(section, full.mid(slash + 1), Qt::CaseInsensitive))
            stored.insert(full.toLower(), full);
        else
            extras_.emplace_back(full, ini.value(full));
    }
    for (const SettingKey& k : SettingKeys()) {
        const QString name = stored.value(FullKey(k.section, k.key).toLower());
        // The field keeps the value it got from the Settings{} reset.
        if (name.isEmpty()) continue;  // missing: the default
        const QVariant v = ini.value(name);
        if (k.isText) {
            k.text(values_) = AsText(v);
            continue;
        }
        int n = 0;
        // Example: Priority has range 2..4, so a stored "5" or "abc" keeps the default and
        // "AudioOut/Priority" is added to Replaced().
        if (ParseInteger(v, &n) && n >= k.min && n <= k.max)
            k.integer(values_) = n;
        else
            replaced_ << FullKey(k.section, k.key);
    }
    // The raw file is kept only when something in it will be lost on the next Save: a parse error
    // or a replaced value.
    if (damaged_ || !replaced_.isEmpty()) damagedBytes_ = bytes;
    emit Changed();
}

bool SettingsModel::Save(QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QTemporaryDir tmp;
    if (!tmp.isValid()) return fail(QStringLiteral("no room for a temporary file"));
    const QString staged = tmp.path() + QStringLiteral("/zelvaron.ini");
    {
        QSettings ini(staged, QSettings::IniFormat);
        // Extras are written before table keys, so in the new file the unknown keys come first.
        for (const auto& [full, value] : extras_) ini.setValue(full, value);
        for (const SettingKey& k : SettingKeys()) {
            if (k.isText)
                ini.setValue(FullKey(k.section, k.key), k.text(values_));
            else
                ini.setValue(FullKey(k.section, k.key), k.integer(values_));
        }
        // sync() forces the write so that status() reports a failure here, before the real file is
        // touched.
        ini.sync();
        if (ini.status() != QSettings::NoError) return fail(QStringLiteral("no room for a temporary file"));
    }
    QFile staging(staged);
    if (!staging.open(QIODevice::ReadOnly)) return fail(staging.errorString());
    const QByteArray bytes = staging.readAll();

    QDir().mkpath(QFileInfo(path_).absolutePath());
    std::string why;
    // The unreadable file is renamed to path.bak. The damaged-bytes step below then writes over
    // that same .bak if it also applies.
    if (!readError_.isEmpty() && QFileInfo(path_).isFile()) {
        // A file that could not be read is moved aside rather than overwritten.
        if (std::rename(path_.toLocal8Bit().constData(),
                        (path_ + QStringLiteral(".bak")).toLocal8Bit().constData()) != 0)
            return fail(QStringLiteral("the old settings file could not be moved aside"));
        readError_.clear();
    }
    // Cleared after a successful copy, so later Saves do not overwrite the .bak again.
    if (!damagedBytes_.isEmpty()) {
        // What was bad in the old file is gone after this write: keep the old file once.
        if (!WriteFileAtomically((path_ + QStringLiteral(".bak")).toStdString(), damagedBytes_.toStdString(),
                                 &why))
            return fail(QString::fromStdString(why));
        damagedBytes_.clear();
    }
    // If this last write fails, the steps above have already made the .bak and cleared the flags
    // that produced it.
    if (!WriteFileAtomically(path_.toStdString(), bytes.toStdString(), &why))
        return fail(QString::fromStdString(why));
    return true;
}

// Returns 0 both for an unknown key and for a text key.
int SettingsModel::Integer(const QString& section, const QString& key) const {
    const SettingKey* k = FindSettingKey(section, key);
    if (!k || k->isText) return 0;
    return k->integer(const_cast<Settings&>(values_));
}

QString SettingsModel::Text(const QString& section, const QString& key) const {
    const SettingKey* k = FindSettingKey(section, key);
    if (!k || !k->isText) return {};
    return k->text(const_cast<Settings&>(values_));
}

bool SettingsModel::SetInteger(const QString& section, const QString& key, int value) {
    const SettingKey* k = FindSettingKey(section, key);
    // Example: SetInteger("AudioOut", "Priority", 5) returns false and leaves the value as it was,
    // since the range is 2..4.
    if (!k || k->isText || value < k->min || value > k->max) return false;
    k->integer(values_) = value;
    return true;
}

bool SettingsModel::SetText(const QString& section, const QString& key, const QString& value) {
    const SettingKey* k = FindSettingKey(section, key);
    if (!k || !k->isText) return false;
    k->text(values_) = value;
    return true;
}

// Compares the full "Section/Key" name case-sensitively, unlike Load's match against the table,
// and returns the first match.
QString SettingsModel::Extra(const QString& section, const QString& key, const QString& defaultValue) const {
    const QString full = FullKey(section, key);
    for (const auto& [name, value] : extras_)
        if (name == full) return AsText(value);
    return defaultValue;
}

// Changes the first entry with the same name in place, keeping its position in the written file,
// or adds a new one at the end.
void SettingsModel::SetExtra(const QString& section, const QString& key, const QString& value) {
    const QString full = FullKey(section, key);
    for (auto& [name, v] : extras_) {
        if (name == full) {
            v = value;
            return;
        }
    }
    extras_.emplace_back(full, value);
}

}  // namespace zv
