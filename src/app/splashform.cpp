/*
 * Draws the splash picture in code and builds the fixed-size, borderless splash frame around it.
 * The frame holds the picture label and a version label below it, and it is centred on the primary
 * screen.
 */
#include "app/splashform.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>

namespace {
constexpr int kWidth = 324;
constexpr int kHeight = 197;
}  // namespace

QPixmap MakeSplashPicture(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A record on a deck, lit from above, with the program's name beside it.
    const int r = size.height() / 2 - 12;
    const QPointF centre(r + 16, size.height() / 2.0);
    QRadialGradient vinyl(centre, r);
    vinyl.setColorAt(0.0, QColor(60, 60, 60));
    vinyl.setColorAt(0.3, QColor(20, 20, 20));
    vinyl.setColorAt(1.0, QColor(35, 35, 35));
    p.setBrush(vinyl);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawEllipse(centre, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(55, 55, 55), 1));
    // Grooves every 5 px from r − 6 inward, stopping above r / 3: for r = 66 that is 60, 55, … 25.
    for (int g = r - 6; g > r / 3; g -= 5) p.drawEllipse(centre, g, g);
    p.setBrush(QColor(220, 160, 20));
    p.setPen(Qt::NoPen);
    // The centre label has radius r / 3.2, about 20.6 px for r = 66.
    p.drawEllipse(centre, r / 3.2, r / 3.2);
    p.setBrush(Qt::black);
    p.drawEllipse(centre, 3, 3);

    QLinearGradient text(0, 0, 0, size.height());
    text.setColorAt(0, QColor(255, 230, 120));
    text.setColorAt(1, QColor(230, 120, 20));
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(size.height() / 6);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QPen(QBrush(text), 1));
    // The text area starts 10 px past the record's right edge: x = 82 + 66 + 10 = 158. It is 308 −
    // 162 = 146 px wide and leaves 30 px free at the bottom.
    const QRect textArea(int(centre.x() + r + 10), 0, size.width() - int(centre.x() + r + 14),
                         size.height() - 30);
    p.drawText(textArea, Qt::AlignCenter, QStringLiteral("ZELVARON"));
    font.setPixelSize(size.height() / 14);
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor(180, 180, 180));
    // The subtitle uses the same box moved down by a fifth of the height, so it sits under the
    // name.
    p.drawText(textArea.adjusted(0, size.height() / 5, 0, size.height() / 5), Qt::AlignCenter,
               QStringLiteral("two decks \u00B7 automix"));
    return pixmap;
}

TSplashForm::TSplashForm(QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(kWidth, kHeight);
    // A black panel with a lowered inner bevel.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is 16 px narrower and 40 px lower than the frame. That leaves an 8 px margin and
    // room for the version label, which is 30 px above the bottom.
    Image1->setPixmap(MakeSplashPicture(QSize(kWidth - 16, kHeight - 40)));
    Image1->setGeometry(8, 8, kWidth - 16, kHeight - 40);
    Image1->setAlignment(Qt::AlignCenter);

    Version = new QLabel(QStringLiteral("v1.7.2"), this);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setAttribute(Qt::WA_TranslucentBackground);
    Version->setAlignment(Qt::AlignCenter);
    QPalette vpal = Version->palette();
    vpal.setColor(QPalette::WindowText, Qt::yellow);
    Version->setPalette(vpal);
    Version->setGeometry(0, kHeight - 30, kWidth, 22);

    // Without a primary screen, the window keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
}
