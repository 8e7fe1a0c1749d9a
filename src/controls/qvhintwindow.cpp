/*
 * Shows a short text in a frameless tool-tip window that never takes focus: ShowText stores the
 * text, colours and font, measures the wrapped text and resizes to fit, and paintEvent fills the
 * background and draws the text with the same flags.
 */
#include "controls/qvhintwindow.h"

#include <QFontMetrics>
#include <QPainter>

namespace zv {

namespace {
constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;  // no accelerators
}

TQVHintWindow::TQVHintWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TQVHintWindow::ShowText(const QString& text, const QFont& font, const QColor& textColor,
                             const QColor& background, int maxWidth) {
    text_ = text;
    textColor_ = textColor;
    background_ = background;
    setFont(font);
    // The text is measured 6 pixels narrower than maxWidth (at least 1 pixel wide), then the
    // window is made 6 wider and 4 taller. This leaves room for the 2-pixel inset in paintEvent;
    // the 10000 height only bounds the wrapping.
    const QRect bound =
        QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, maxWidth - 6), 10000), kTextFlags, text);
    resize(bound.width() + 6, bound.height() + 4);
    update();
}

void TQVHintWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    p.setPen(textColor_);
    p.setFont(font());
    p.drawText(rect().adjusted(2, 2, 0, 0), kTextFlags, text_);
}

}  // namespace zv
