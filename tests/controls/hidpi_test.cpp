// Every control at device-pixel ratio 2: the pictures are drawn at twice the pixels, and the
// geometry stays exactly where it is at ratio 1 (each logical pixel a 2 x 2 block where it is
// straight, no blur at edges).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "controls/lcdgeometry.h"
#include "controls/qvbutton.h"
#include "controls/qvlcd.h"
#include "controls/qvled.h"
#include "controls/qvslider.h"

using namespace zv;

namespace {

// The scale factor must be in place before the test main creates the application.
const bool kScaled = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

void ShowExposed(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

QImage Grab(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour of logical pixel (x, y) when all four device pixels agree; invalid otherwise.
QColor Block(const QImage& img, int x, int y) {
    const QColor c = img.pixelColor(2 * x, 2 * y);
    for (QPoint d : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
        if (img.pixelColor(2 * x + d.x(), 2 * y + d.y()) != c) return QColor();
    return c;
}

}  // namespace

TEST(HiDpiTest, RatioIsTwo) {
    ASSERT_TRUE(kScaled);
    QWidget w;
    ShowExposed(w);
    EXPECT_EQ(w.devicePixelRatioF(), 2.0);
}

TEST(HiDpiTest, LcdSegmentsKeepTheirPlaces) {
    TQVLCD lcd;
    ShowExposed(lcd);
    const QColor on(0, 255, 0), off(0x29, 0x4A, 0x29), back(0, 0, 0);
    for (const char* v : {"80", "17", "-4"}) {
        lcd.SetValue(v);
        const QImage img = Grab(lcd);
        ASSERT_EQ(img.size(), QSize(70, 44));
        const std::string shown = LcdGeometry::Pad(v, 2);
        const LcdGeometry g = lcd.Geometry();
        for (int i = 1; i <= 2; ++i) {
            const int x = g.DigitLeft(i);
            const struct {
                int s;
                QPoint p;
            } inside[] = {{1, {x + 8, 1}},  {7, {x + 8, 20}}, {4, {x + 8, 10}}, {2, {x + 1, 5}},
                          {5, {x + 1, 15}}, {3, {x + 12, 5}}, {6, {x + 12, 15}}};
            for (const auto& in : inside)
                EXPECT_EQ(Block(img, in.p.x(), in.p.y()), LcdGeometry::IsLit(shown[i - 1], in.s) ? on : off)
                    << v << " digit " << i << " segment " << in.s;
        }
        // Outside the polygons: background, exactly.
        for (QPoint p :
             {QPoint(0, 0), QPoint(3, 0), QPoint(14, 0), QPoint(17, 10), QPoint(8, 5), QPoint(34, 21)})
            EXPECT_EQ(Block(img, p.x(), p.y()), back) << v << " at " << p.x() << "," << p.y();
    }
}

TEST(HiDpiTest, LcdPartialRepaintMatchesAFullOne) {
    TQVLCD partial, full;
    for (TQVLCD* l : {&partial, &full}) {
        l->resize(16, 9);
        l->SetDigitSpacing(2);
        l->SetGapX(1);
        l->SetGapY(1);
        l->SetSegmentWidth(0);
        ShowExposed(*l);
    }
    for (int n = 0; n < 100; n += 7) {
        partial.SetIntValue(n);
        partial.repaint();
    }
    full.SetValue("98");
    EXPECT_EQ(Grab(partial), Grab(full));
    // A thin segment is one logical pixel wide: the top bar of the second 9 at y 0, not at y 1.
    const QImage img = Grab(full);
    EXPECT_EQ(Block(img, 10, 0), QColor(0, 255, 0));
    EXPECT_EQ(Block(img, 10, 1), QColor(0, 0, 0));
}

TEST(HiDpiTest, LedLampIsDrawnAtFullResolution) {
    QWidget parent;
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(20, 40, 160));
    parent.setPalette(pal);
    parent.resize(120, 30);
    TQVLed led(&parent);
    led.SetState(true);
    ShowExposed(parent);
    const QImage img = Grab(led);
    ASSERT_EQ(img.size(), QSize(194, 34));
    const QColor centre = img.pixelColor(2 * 7, 2 * (2 + 8));
    EXPECT_GT(centre.green(), 150);
    EXPECT_LT(centre.red(), 100);
    EXPECT_EQ(Block(img, 0, 2), QColor(20, 40, 160));  // the picture's transparent corner
    EXPECT_EQ(Block(img, 60, 1), QColor(20, 40, 160));
}

TEST(HiDpiTest, SliderThumbAndDragInLogicalPixels) {
    TQVSlider s;
    s.SetColor(QColor(0, 0, 80));
    ShowExposed(s);
    EXPECT_EQ(s.GetImage(0).devicePixelRatio(), 2.0);
    EXPECT_EQ(s.GetImage(0).size(), QSize(80, 48));
    for (int v : {0, 33, 164}) {
        s.SetValue(v);
        const QImage img = Grab(s);
        EXPECT_EQ(Block(img, v + 19, 12), QColor(240, 240, 240)) << v;
        EXPECT_EQ(Block(img, v + 10, 12), QColor(84, 84, 90)) << v;
        if (v > 0) {
            EXPECT_EQ(Block(img, v - 1, 1), QColor(0, 0, 80)) << v;
        }
    }
    s.SetValue(0);
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(5, 12));
    QMouseEvent move(QEvent::MouseMove, QPointF(35, 12), s.mapToGlobal(QPointF(35, 12)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&s, &move);
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(35, 12));
    EXPECT_EQ(s.Value(), 30);
}

TEST(HiDpiTest, ButtonBevelAndGlyphStayCrisp) {
    TQVButton b;
    b.SetShowFocus(false);
    b.SetColor(QColor(0, 0, 100));
    QImage glyph(34, 13, QImage::Format_RGB32);
    glyph.fill(QColor(255, 0, 255));
    for (int y = 3; y < 10; ++y)
        for (int x = 5; x < 29; ++x) glyph.setPixelColor(x, y, QColor(250, 220, 0));
    b.SetGlyphOff(glyph);
    ShowExposed(b);
    const QImage img = Grab(b);
    ASSERT_EQ(img.size(), QSize(76, 34));
    EXPECT_EQ(Block(img, 0, 0), QColor(0, 0, 0));                      // border
    EXPECT_EQ(Block(img, 1, 1), QColor(115, 115, 115));                // light bevel
    EXPECT_EQ(Block(img, 36, 8), QColor(33, 33, 33));                  // shadow bevel
    EXPECT_EQ(Block(img, 1 + 1 + 5, 1 + 1 + 3), QColor(250, 220, 0));  // first ink pixel
    EXPECT_EQ(Block(img, 1 + 1 + 4, 1 + 1 + 3), QColor(0, 0, 100));    // transparent colour, no blur
}
