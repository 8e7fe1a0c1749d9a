/*
 * Reads and writes the two analysis values in an INI file through QSettings, using the usual
 * settings file when the path is empty.
 */
#include "analysis/analysissettings.h"

#include <QSettings>

#include "core/appdir.h"

namespace zv::analysis {

AnalysisSettings AnalysisSettings::Read(const QString& path) {
    const QSettings ini(path.isEmpty() ? SettingsFilePath() : path, QSettings::IniFormat);
    AnalysisSettings s;
    bool ok = false;
    // The value is read as text and converted, so a non-number or a target outside
    // kMinTarget..kMaxTarget keeps the default: "-60" or "loud" both give -16.
    const double target = ini.value(QStringLiteral("Analysis/TargetLoudness")).toString().toDouble(&ok);
    if (ok && target >= kMinTarget && target <= kMaxTarget) s.targetLoudness = target;
    s.segueFromOutro = ini.value(QStringLiteral("Analysis/SegueFromOutro"), 0).toInt() == 1;
    return s;
}

void AnalysisSettings::Write(const QString& path) const {
    QSettings ini(path.isEmpty() ? SettingsFilePath() : path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Analysis/TargetLoudness"), targetLoudness);
    ini.setValue(QStringLiteral("Analysis/SegueFromOutro"), segueFromOutro ? 1 : 0);
    ini.sync();
}

}  // namespace zv::analysis
