// The settings file zelvaron.ini, read and written by section and key with a default for every
// missing value, as the profile functions of older systems did. UI thread only.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace zv {

class IniSettings {
  public:
    // Opens the settings file at its usual place (SettingsFilePath()) or at `path`.
    IniSettings();
    explicit IniSettings(const QString& path);

    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Writes what is pending to disk; false when the file could not be written.
    bool Flush();

    QString FileName() const;

  private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace zv
