#include "app/xfader.h"

TXFader::TXFader(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("XFader"));
    setWindowTitle(QStringLiteral("X-Fader"));
    resize(300, 90);
}
