// SettingsModel: the one place the settings file zelvaron.ini is read and written. Every key has
// a default and a valid range (settingskeys.h); a missing, damaged or out-of-range value reads as
// its default and every good value is kept. Keys it does not know are kept too and written back
// unchanged. The file is always written whole (a new file renamed into place); a file that was
// damaged is first kept beside it as zelvaron.ini.bak.
// Thread: user-interface thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

#include "settings/settings.h"

namespace zv {

class SettingsModel : public QObject {
    Q_OBJECT
  public:
    // The file at its usual place (SettingsFilePath()) or at `path`. Nothing is read until Load().
    explicit SettingsModel(QObject* parent = nullptr);
    explicit SettingsModel(const QString& path, QObject* parent = nullptr);

    // Reads the file; every value not found or not valid takes its default. Emits Changed().
    void Load();
    // Writes every value as a whole new file. False, with the reason in *error, when it could not
    // be written; the old file is then untouched.
    bool Save(QString* error = nullptr);

    const Settings& Values() const { return values_; }
    Settings& Values() { return values_; }

    // A key of the table by section and name: its current value (the default for an unknown key
    // or one of the other kind).
    int Integer(const QString& section, const QString& key) const;
    QString Text(const QString& section, const QString& key) const;
    // False (and nothing changed) for an unknown key or an integer outside its range.
    bool SetInteger(const QString& section, const QString& key, int value);
    bool SetText(const QString& section, const QString& key, const QString& value);

    // Keys outside the table, kept as text and written back with the rest.
    QString Extra(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    void SetExtra(const QString& section, const QString& key, const QString& value);

    // What the last Load found: "Section/Key" of each value replaced by its default, whether the
    // file had lines that are not settings, and why it could not be read (empty when it could).
    const QStringList& Replaced() const { return replaced_; }
    bool Damaged() const { return damaged_; }
    const QString& ReadError() const { return readError_; }
    QString FileName() const { return path_; }

    // Tells the readers that values changed (the options were applied).
    void NotifyChanged() { emit Changed(); }

  signals:
    void Changed();

  private:
    QString path_;
    Settings values_;
    std::vector<std::pair<QString, QVariant>> extras_;  // "Section/Key" and its value
    QStringList replaced_;
    bool damaged_ = false;
    QString readError_;
    QByteArray damagedBytes_;  // a damaged file as it was, kept once before it is rewritten
};

}  // namespace zv
