// The font box's preview settings: the floating sample of the selected family shown beside the
// box while its list is open. Plain values.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QToolTip>

#include "controls/fontlist.h"

namespace zv {

struct TQVFontPreview {
    bool Visible = true;
    QColor Color = QToolTip::palette().color(QPalette::ToolTipBase);
    QColor FontColor = QToolTip::palette().color(QPalette::ToolTipText);
    int FontSize = 14;                                                        // points
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;  // FontStyle (none)
    TPreviewPosition Position = ppRightTop;
    QString Text = QStringLiteral("Zelvaron, it's totally free!");  // "%1": the family's own name
    int MaxWidth = 200;
    int Margin = 2;

    // The text shown for a family.
    QString TextFor(const QString& family) const { return Text == QLatin1String("%1") ? family : Text; }
};

}  // namespace zv
