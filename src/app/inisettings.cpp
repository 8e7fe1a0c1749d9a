/*
 * Wraps a QSettings in INI format. Each section and key pair becomes the QSettings key
 * "section/key", which the INI format writes as a key under [section]. Reads return the caller's
 * default when the value is absent. Writes stay pending until Flush, which reports whether the
 * file could be written.
 */
#include "app/inisettings.h"

#include <QDir>
#include <QFileInfo>

#include "core/appdir.h"

namespace zv {

namespace {
QString Key(const QString& section, const QString& key) {
    return section + '/' + key;
}
}  // namespace

IniSettings::IniSettings() : IniSettings(SettingsFilePath()) {}

IniSettings::IniSettings(const QString& path) {
    // Creates the folder first, so that a later sync can write a file that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

int IniSettings::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    const QVariant v = settings_->value(Key(section, key));
    if (!v.isValid()) return defaultValue;
    bool ok = false;
    // Read as trimmed text: " 12 " gives 12, while "12a" or an empty value gives the default.
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : defaultValue;  // a damaged value falls back like a missing one
}

QString IniSettings::ReadString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    const QVariant v = settings_->value(Key(section, key));
    // A key that is present but empty returns the empty string, not the default.
    return v.isValid() ? v.toString() : defaultValue;
}

void IniSettings::WriteInteger(const QString& section, const QString& key, int value) {
    settings_->setValue(Key(section, key), value);
}

void IniSettings::WriteString(const QString& section, const QString& key, const QString& value) {
    settings_->setValue(Key(section, key), value);
}

bool IniSettings::Flush() {
    // sync writes pending changes and rereads the file; status then shows whether access or format
    // failed.
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

QString IniSettings::FileName() const {
    return settings_->fileName();
}

}  // namespace zv
