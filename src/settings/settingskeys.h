// The table of the settings file: every section and key with its kind, its valid range and the
// field of Settings that holds it. The default of a key is its field's value in Settings{}.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "settings/settings.h"

namespace zv {

struct SettingKey {
    QString section;
    QString key;
    bool isText = false;
    // Integers only: values outside min..max are damaged and read as the default.
    int min = 0;
    int max = 0;
    std::function<int&(Settings&)> integer;
    std::function<QString&(Settings&)> text;
};

// In the order the file is read and written.
const std::vector<SettingKey>& SettingKeys();
// Null when the table has no such key.
const SettingKey* FindSettingKey(const QString& section, const QString& key,
                                 Qt::CaseSensitivity cs = Qt::CaseSensitive);

}  // namespace zv
