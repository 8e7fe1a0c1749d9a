// The indicator: layouts of the four caption alignments, the shared lamp pictures, lamp-only
// redraws, the engraved caption and transparency.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <memory>

#include "controls/controlpictures.h"
#include "controls/ledlayout.h"
#include "controls/ledpictures.h"
#include "controls/qvled.h"

using namespace zv;

namespace {

// A parent that paints a colour other than its palette's, so that transparency shows.
class Backdrop : public QWidget {
  public:
    // This colour differs from the palette's Window colour. A pixel in the palette colour means
    // the indicator filled its own background; a pixel in this red means the parent's painting
    // shows through.
    QColor painted = QColor(200, 30, 30);
    Backdrop() {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(20, 40, 160));
        // WindowText is the enabled caption colour. Light and Dark are the two tones the disabled
        // caption is checked for.
        pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
        pal.setColor(QPalette::Light, QColor(255, 255, 255));
        pal.setColor(QPalette::Dark, QColor(90, 90, 90));
        setPalette(pal);
        resize(200, 100);
    }

  protected:
    // Only the exposed region is filled.
    void paintEvent(QPaintEvent* e) override { QPainter(this).fillRect(e->rect(), painted); }
};

void ShowExposed(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

QImage Grab(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Thresholds classify lamp colours without pinning the exact shading of the round lamp.
bool Reddish(QColor c) {
    return c.red() > 150 && c.green() < 100;
}
bool Greenish(QColor c) {
    return c.green() > 150 && c.red() < 100;
}

int CountColor(const QImage& img, QRect r, QColor c) {
    int n = 0;
    // QRect bottom() and right() are inclusive, so every pixel of r is counted.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y) == c) ++n;
    return n;
}

}  // namespace

TEST(LedLayoutTest, FourAlignments) {
    struct Case {
        TCaptionAlignment a;
        int w, h;
        QRect lamp, caption;
    } cases[] = {
        {caLeft, 97, 17, QRect(85, 2, 12, 13), QRect(0, 0, 82, 17)},
        {caRight, 97, 17, QRect(0, 2, 12, 13), QRect(15, 0, 82, 17)},
        {caTop, 60, 40, QRect(24, 27, 12, 13), QRect(0, 0, 60, 24)},
        {caBottom, 60, 40, QRect(24, 0, 12, 13), QRect(0, 16, 60, 24)},
        {caRight, 97, 20, QRect(0, 3, 12, 13), QRect(15, 0, 82, 20)},  // (20 - 13) / 2 = 3
        {caTop, 61, 40, QRect(24, 27, 12, 13), QRect(0, 0, 61, 24)},   // (61 - 12) / 2 = 24
    };
    // The lamp is 12 × 13 and sits on the side opposite the named caption side, with a 3-pixel
    // gap. For caLeft the lamp is at 97 - 12 = 85 and the caption is 85 - 3 = 82 wide. For
    // caBottom the caption starts at 13 + 3 = 16. The cross axis is centred: (17 - 13) / 2 = 2.
    for (const Case& c : cases) {
        const LedLayout l = ComputeLedLayout(c.a, c.w, c.h);
        EXPECT_EQ(l.lamp, c.lamp) << c.a;
        EXPECT_EQ(l.caption, c.caption) << c.a;
    }
    EXPECT_TRUE(ComputeLedLayout(caLeft, 97, 17).textFlags & Qt::AlignVCenter);
    EXPECT_TRUE(ComputeLedLayout(caTop, 97, 40).textFlags & Qt::AlignBottom);
    EXPECT_TRUE(ComputeLedLayout(caBottom, 97, 40).textFlags & Qt::AlignTop);
    EXPECT_TRUE(ComputeLedLayout(caBottom, 97, 40).textFlags & Qt::AlignHCenter);
}

TEST(LedPicturesTest, RedUnlitGreenLitOnTransparent) {
    const QImage img = DrawLedPictures(1.0);
    ASSERT_EQ(img.size(), QSize(24, 13));
    // Both lamps sit side by side in one strip: unlit red at x 0 to 11, lit green at x 12 to 23.
    // Each lamp's corners are transparent.
    for (QPoint corner : {QPoint(0, 0), QPoint(11, 0), QPoint(12, 12), QPoint(23, 12), QPoint(0, 12)})
        EXPECT_EQ(qAlpha(img.pixel(corner)), 0) << corner.x() << "," << corner.y();
    EXPECT_TRUE(Reddish(img.pixelColor(7, 8)));
    EXPECT_TRUE(Greenish(img.pixelColor(19, 8)));
    // At scale 2 the strip holds twice the pixels but keeps the same logical size. Device (39, 17)
    // is logical (19.5, 8.5), inside the lit lamp.
    const QImage dense = DrawLedPictures(2.0);
    EXPECT_EQ(dense.size(), QSize(48, 26));
    EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(24, 13));
    EXPECT_TRUE(Greenish(dense.pixelColor(39, 17)));
}

TEST(LedTest, SharedPicturesLiveFromTheFirstToTheLastIndicator) {
    // The pictures are reference-counted. This start state holds only if no indicator is alive
    // when the test begins. The first indicator loads them, later ones share them, destroying the
    // last one frees them, and a new indicator loads them again.
    ASSERT_EQ(LedPictures::Users(), 0);
    EXPECT_FALSE(LedPictures::Loaded());
    const int loads = LedPictures::LoadCount();
    auto a = std::make_unique<TQVLed>();
    EXPECT_TRUE(LedPictures::Loaded());
    EXPECT_EQ(LedPictures::LoadCount(), loads + 1);
    auto b = std::make_unique<TQVLed>();
    EXPECT_EQ(LedPictures::LoadCount(), loads + 1);  // shared, not loaded again
    EXPECT_EQ(LedPictures::Users(), 2);
    a.reset();
    EXPECT_TRUE(LedPictures::Loaded());
    b.reset();
    EXPECT_FALSE(LedPictures::Loaded());
    EXPECT_TRUE(LedPictures::For(1.0).isNull());
    TQVLed again;
    EXPECT_TRUE(LedPictures::Loaded());
    EXPECT_EQ(LedPictures::LoadCount(), loads + 2);
}

TEST(LedTest, PropertiesAtCreation) {
    TQVLed led;
    EXPECT_EQ(led.Alignment(), caRight);
    EXPECT_FALSE(led.Lit());
    EXPECT_FALSE(led.Transparent());
    EXPECT_EQ(led.size(), QSize(97, 17));
    // At the default caRight, the lamp sits at the left edge, centred vertically. After resizing
    // to 50 × 40 with caLeft, it sits at x 50 - 12 = 38 and y (40 - 13) / 2 = 13.
    EXPECT_EQ(led.LampRect(), QRect(0, 2, 12, 13));
    led.SetAlignment(caLeft);
    EXPECT_EQ(led.LampRect(), QRect(85, 2, 12, 13));
    led.resize(50, 40);
    EXPECT_EQ(led.LampRect(), QRect(38, 13, 12, 13));
}

TEST(LedTest, LampShowsTheStateInEveryAlignment) {
    Backdrop parent;
    TQVLed led(&parent);
    led.resize(80, 40);
    ShowExposed(parent);
    for (TCaptionAlignment a : {caLeft, caRight, caTop, caBottom}) {
        led.SetAlignment(a);
        for (bool lit : {false, true}) {
            led.SetState(lit);
            const QImage img = Grab(led);
            // (7, 8) is inside the 12 × 13 lamp. Its top-left corner is transparent in the picture
            // and shows the inherited palette Window colour, not the colour the Backdrop painted.
            const QPoint centre = led.LampRect().topLeft() + QPoint(7, 8);
            EXPECT_TRUE(lit ? Greenish(img.pixelColor(centre)) : Reddish(img.pixelColor(centre))) << a << lit;
            // The lamp picture's transparent corner shows the parent's colour.
            EXPECT_EQ(img.pixelColor(led.LampRect().topLeft()), QColor(20, 40, 160)) << a;
        }
    }
}

TEST(LedTest, ChangeStateRedrawsOnlyTheLamp) {
    Backdrop parent;
    TQVLed led(&parent);
    led.SetCaption("AutoMix");
    ShowExposed(parent);
    led.repaint();
    // Counts are taken after a synchronous repaint, so later differences come only from the calls
    // below.
    const int lamps = led.LampPaints(), captions = led.CaptionPaints();
    EXPECT_GT(captions, 0);
    // ChangeState toggles the state, returns the new one and repaints the lamp at once, before any
    // events are processed.
    EXPECT_TRUE(led.ChangeState());
    EXPECT_EQ(led.LampPaints(), lamps + 1);  // at once
    EXPECT_FALSE(led.ChangeState());
    EXPECT_EQ(led.LampPaints(), lamps + 2);
    // Flushing queued events shows that no caption repaint was scheduled.
    QApplication::processEvents();
    EXPECT_EQ(led.CaptionPaints(), captions);
    led.SetState(false);  // unchanged: nothing
    EXPECT_EQ(led.LampPaints(), lamps + 2);
}

TEST(LedTest, DisabledCaptionIsEngravedAndTheLampStillShows) {
    Backdrop parent;
    TQVLed led(&parent);
    QFont f = led.font();
    f.setPixelSize(14);
    f.setBold(true);
    led.setFont(f);
    led.SetCaption("MMMM");
    led.SetState(true);
    ShowExposed(parent);
    // The enabled caption is drawn in WindowText black with no Dark pixels. When disabled, it has
    // no black, but has Dark ink and some Light pixels. A bold 14-pixel "MMMM" gives enough ink to
    // clear the thresholds.
    const QRect cap = led.CaptionRect();

    QImage img = Grab(led);
    EXPECT_GT(CountColor(img, cap, QColor(0, 0, 0)), 10);
    EXPECT_EQ(CountColor(img, cap, QColor(90, 90, 90)), 0);

    led.setEnabled(false);
    img = Grab(led);
    EXPECT_EQ(CountColor(img, cap, QColor(0, 0, 0)), 0);
    EXPECT_GT(CountColor(img, cap, QColor(90, 90, 90)), 10);
    EXPECT_GT(CountColor(img, cap, QColor(255, 255, 255)), 3);
    EXPECT_TRUE(Greenish(img.pixelColor(led.LampRect().topLeft() + QPoint(7, 8))));
}

TEST(LedTest, TransparentShowsWhatTheParentPainted) {
    Backdrop parent;
    TQVLed led(&parent);
    led.move(10, 10);
    ShowExposed(parent);
    QImage img = Grab(parent);
    // Parent (70, 18) is indicator pixel (60, 8), right of the lamp. The lamp centre is at (10 +
    // 7, 10 + 2 + 8), and it is red because the indicator is unlit.
    EXPECT_EQ(img.pixelColor(10 + 60, 10 + 8), QColor(20, 40, 160));  // the parent's colour
    led.SetTransparent(true);
    EXPECT_TRUE(led.GetTransparent());
    img = Grab(parent);
    EXPECT_EQ(img.pixelColor(10 + 60, 10 + 8), QColor(200, 30, 30));  // what the parent painted
    EXPECT_TRUE(Reddish(img.pixelColor(10 + 7, 10 + 2 + 8)));         // the lamp still shows
}

TEST(LedTest, ClickReportsWithoutToggling) {
    TQVLed led;
    int clicks = 0;
    led.OnClick = [&](QWidget* sender) {
        EXPECT_EQ(sender, &led);
        ++clicks;
    };
    ShowExposed(led);
    // A click reports the sender through OnClick but leaves the lamp state unchanged.
    QTest::mouseClick(&led, Qt::LeftButton, {}, QPoint(30, 8));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(led.Lit());
}
