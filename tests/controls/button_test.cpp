// The button: glyphs and switch state, bevels, the glyph's transparent colour, the focus rectangle,
// and the press-repeat schedule on a timer stepped by hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "controls/qvbutton.h"
#include "controls/repeatschedule.h"
#include "controls/repeattimer.h"

using namespace zv;

namespace {

// A repeat timer on a clock the test moves by hand.
class SteppedTimer : public RepeatTimer {
  public:
    // The fake clock in ms; only AdvanceTo moves it forward, and a test may set it back to 0
    // between holds.
    int now = 0;
    int interval = 0;
    int due = 0;
    bool running = false;
    // How many times Start was called, so a test can prove the timer was never started.
    int starts = 0;
    void Start(int ms) override {
        // Intervals below 1 become 1, so AdvanceTo's loop always moves forward: Start(0) ticks
        // every 1 ms.
        interval = ms < 1 ? 1 : ms;
        due = now + interval;
        running = true;
        ++starts;
    }
    void Stop() override { running = false; }
    bool Active() const override { return running; }
    // Fires every tick due at or before t, in order, with `now` set to that tick's time first so
    // the handler records it. OnTick may call Start or Stop, which changes `due`, `interval` or
    // `running` for the next pass. Example: Start(400) at 0, then AdvanceTo(1000) ticks at 400 and
    // 800 and leaves now at 1000.
    void AdvanceTo(int t) {
        while (running && due <= t) {
            now = due;
            due = now + interval;
            if (OnTick) OnTick();
        }
        now = t;
    }
};

void ShowExposed(QWidget& w) {
    w.show();
    // An ASSERT in a void helper only returns from the helper; the calling test keeps running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

QImage Grab(QWidget& w) {
    // RGB32 so pixelColor yields opaque colours that compare equal to the constants below.
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// kLight and kShadow are the button's bevel colours at creation; kKey is the glyphs' transparent
// colour.
const QColor kLight(115, 115, 115), kShadow(33, 33, 33), kKey(255, 0, 255), kInk(250, 220, 0);

// A 34 x 13 glyph (fits 38 x 17 with the border and bevel): ink with a magenta frame and a
// magenta bottom-left pixel, the glyph's transparent colour.
QImage MakeGlyph(QColor ink) {
    // Magenta first, then ink over x 5..28, y 3..9, which leaves a key frame 5 px wide at the
    // sides and 3 px at top and bottom.
    QImage g(34, 13, QImage::Format_RGB32);
    g.fill(kKey);
    for (int y = 3; y < 10; ++y)
        for (int x = 5; x < 29; ++x) g.setPixelColor(x, y, ink);
    return g;
}

}  // namespace

TEST(RepeatScheduleTest, DefaultIntervalSpeedsUp) {
    // From 400 the gaps shrink by 10 from 200 down to 100 (400, 200, 190, … 110, 100), then drop
    // to 1 ms: 1950 + 100 = 2050, then 2051, 2052.
    const std::vector<int> want = {0,    400,  600,  790,  970,  1140, 1300, 1450,
                                   1590, 1720, 1840, 1950, 2050, 2051, 2052};
    EXPECT_EQ(PressRepeatTimes(400, static_cast<int>(want.size())), want);
    EXPECT_EQ(PressRepeatTimes(250, 4), (std::vector<int>{0, 250, 500, 750}));  // constant rate
    // NextPressInterval maps the current gap to the next: 400 gives 200, 110 gives 100, 100 gives
    // 1, and 1 stays 1. A base other than 400 keeps its gap, as 300 gives 300.
    EXPECT_EQ(NextPressInterval(400, 400), 200);
    EXPECT_EQ(NextPressInterval(400, 110), 100);
    EXPECT_EQ(NextPressInterval(400, 100), 1);
    EXPECT_EQ(NextPressInterval(400, 1), 1);
    EXPECT_EQ(NextPressInterval(300, 300), 300);
}

TEST(ButtonTest, PropertiesAtCreation) {
    TQVButton b;
    EXPECT_EQ(b.size(), QSize(38, 17));
    EXPECT_FALSE(b.ButtonOn());
    EXPECT_EQ(b.ButtonStyle(), bsRaised);
    EXPECT_EQ(b.ButtonLightColor(), kLight);
    EXPECT_EQ(b.ButtonShadowColor(), kShadow);
    EXPECT_EQ(b.PressInterval(), 400);
    EXPECT_TRUE(b.ShowFocus());
    EXPECT_TRUE(b.Transparent());
    EXPECT_EQ(b.BorderStyle(), bsSingle);
    EXPECT_TRUE(b.TabStop());
    EXPECT_EQ(b.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(b.GlyphIsSet(0));
    EXPECT_FALSE(b.GlyphIsSet(1));
    // 38 x 17 less the one-pixel single border on each side.
    EXPECT_EQ(b.ClientRect(), QRect(1, 1, 36, 15));
}

TEST(ButtonTest, HeldButtonRepeatsFasterAndFaster) {
    TQVButton b;
    auto owned = std::make_unique<SteppedTimer>();
    SteppedTimer* timer = owned.get();
    b.SetRepeatTimer(std::move(owned));
    std::vector<int> fired;
    b.OnMousePress = [&](QWidget* sender) {
        EXPECT_EQ(sender, &b);
        // The press itself fires at 0 before any tick, so the first entry is the clock at press
        // time.
        fired.push_back(timer->now);
    };
    ShowExposed(b);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_TRUE(b.TimerRunning());
    EXPECT_EQ(b.ButtonStyle(), bsLowered);
    // Past 2052 the 1 ms gap goes on: 2053, 2054, 2055.
    timer->AdvanceTo(2055);
    const std::vector<int> want = {0,    400,  600,  790,  970,  1140, 1300, 1450, 1590,
                                   1720, 1840, 1950, 2050, 2051, 2052, 2053, 2054, 2055};
    EXPECT_EQ(fired, want);
    EXPECT_EQ(b.PressInterval(), 1);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_FALSE(timer->running);
    EXPECT_FALSE(b.TimerRunning());
    // Release stops the timer and brings the interval back from 1 to its set value.
    EXPECT_EQ(b.PressInterval(), 400);  // restored
    EXPECT_EQ(b.ButtonStyle(), bsRaised);
    timer->AdvanceTo(5000);
    EXPECT_EQ(fired.size(), want.size());

    // A second hold starts the schedule again.
    fired.clear();
    // The clock goes back to 0 so the second hold's times can be compared with the schedule from
    // its start.
    timer->now = 0;
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 8));
    timer->AdvanceTo(800);
    // The schedule starts over at 400 rather than keeping the 1 ms gap the first hold reached.
    EXPECT_EQ(fired, (std::vector<int>{0, 400, 600, 790}));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 8));
}

TEST(ButtonTest, OtherIntervalsRepeatAtAConstantRate) {
    TQVButton b;
    auto owned = std::make_unique<SteppedTimer>();
    SteppedTimer* timer = owned.get();
    b.SetRepeatTimer(std::move(owned));
    b.SetPressInterval(150);
    std::vector<int> fired;
    b.OnMousePress = [&](QWidget*) { fired.push_back(timer->now); };
    ShowExposed(b);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 8));
    timer->AdvanceTo(700);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 8));
    // A 150 ms interval stays constant: five firings fit before 700.
    EXPECT_EQ(fired, (std::vector<int>{0, 150, 300, 450, 600}));
    EXPECT_EQ(b.PressInterval(), 150);
}

TEST(ButtonTest, WithoutOnMousePressTheTimerNeverStarts) {
    TQVButton b;
    auto owned = std::make_unique<SteppedTimer>();
    SteppedTimer* timer = owned.get();
    b.SetRepeatTimer(std::move(owned));
    int clicks = 0, downs = 0, ups = 0;
    b.OnClick = [&](QWidget*) { ++clicks; };
    b.OnMouseDown = [&](QWidget*, QMouseEvent*) { ++downs; };
    b.OnMouseUp = [&](QWidget*, QMouseEvent*) { ++ups; };
    ShowExposed(b);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_TRUE(b.Tracking());
    EXPECT_EQ(b.ButtonStyle(), bsLowered);
    timer->AdvanceTo(3000);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 8));
    // With no OnMousePress handler the button still tracks and lowers, but the repeat timer is
    // never started.
    EXPECT_EQ(timer->starts, 0);
    EXPECT_FALSE(b.TimerRunning());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // Only the left button presses it.
    QTest::mousePress(&b, Qt::RightButton, {}, QPoint(10, 8));
    EXPECT_EQ(b.ButtonStyle(), bsRaised);
    QTest::mouseRelease(&b, Qt::RightButton, {}, QPoint(10, 8));
    EXPECT_EQ(downs, 1);
}

TEST(ButtonTest, RealTimerRepeatsWhileHeld) {
    TQVButton b;
    int fired = 0;
    b.OnMousePress = [&](QWidget*) { ++fired; };
    b.SetPressInterval(5);  // constant and short: the test waits for the firings, not for a time
    ShowExposed(b);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 8));
    // Waits for firings rather than for a time, up to 5 s; the 30 ms after release must bring
    // none.
    QTRY_VERIFY_WITH_TIMEOUT(fired >= 3, 5000);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 8));
    const int atRelease = fired;
    QTest::qWait(30);
    EXPECT_EQ(fired, atRelease);
}

TEST(ButtonTest, BevelsAndGlyphs) {
    TQVButton b;
    b.SetColor(QColor(0, 0, 100));
    b.SetGlyphOff(MakeGlyph(kInk));
    b.SetGlyphOn(MakeGlyph(QColor(0, 200, 255)));
    b.SetShowFocus(false);  // a lone window focuses its button; the rectangle would cover the bevel
    ShowExposed(b);
    // Inside the border the bevel runs around (0, 0, 35, 14); border pixels are at the edge.
    const QPoint o(1, 1);
    struct Case {
        TQVButtonStyle style;
        bool on;
        QColor topLeft;
        int glyphOffset;
        QColor ink;
    } cases[] = {{bsRaised, false, kLight, 1, kInk},
                 {bsLowered, false, kShadow, 2, kInk},
                 {bsRaised, true, kLight, 1, QColor(0, 200, 255)},
                 {bsLowered, true, kShadow, 2, QColor(0, 200, 255)}};
    for (const Case& c : cases) {
        b.SetBtnStyle(c.style);
        b.SetBtnState(c.on);
        const QImage img = Grab(b);
        EXPECT_EQ(img.pixelColor(o + QPoint(0, 0)), c.topLeft);
        EXPECT_EQ(img.pixelColor(o + QPoint(20, 0)), c.topLeft);  // top edge
        EXPECT_EQ(img.pixelColor(o + QPoint(0, 7)), c.topLeft);   // left edge
        EXPECT_EQ(img.pixelColor(o + QPoint(0, 14)), c.topLeft);  // bottom-left corner
        EXPECT_EQ(img.pixelColor(o + QPoint(35, 0)), kShadow);    // top-right corner
        EXPECT_EQ(img.pixelColor(o + QPoint(35, 7)), kShadow);    // right edge
        EXPECT_EQ(img.pixelColor(o + QPoint(20, 14)), kShadow);   // bottom edge
        EXPECT_EQ(img.pixelColor(o + QPoint(35, 14)), kShadow);
        // Glyph pixel (5, 3) is its first ink pixel; the one diagonally before it is in the key
        // frame.
        const QPoint ink = o + QPoint(c.glyphOffset + 5, c.glyphOffset + 3);  // first ink pixel
        EXPECT_EQ(img.pixelColor(ink), c.ink);
        EXPECT_NE(img.pixelColor(ink - QPoint(1, 1)), c.ink);
        EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 0, 0));  // the single border
    }
    // The last case left the switch on, so toggling turns it off.
    b.ToggleSwitch();
    EXPECT_FALSE(b.ButtonOn());
}

TEST(ButtonTest, GlyphTransparentColourShowsTheButtonColour) {
    TQVButton b;
    b.SetColor(QColor(0, 0, 100));
    b.SetGlyphOff(MakeGlyph(kInk));
    b.SetShowFocus(false);
    ShowExposed(b);
    // Border 1, glyph offset 1 and 2 px into the frame give (4, 4), a key pixel; with Transparent
    // the button colour shows through it, without it the magenta itself.
    const QPoint inFrame(1 + 1 + 2, 1 + 1 + 2);  // a magenta glyph pixel
    EXPECT_EQ(Grab(b).pixelColor(inFrame), QColor(0, 0, 100));
    b.SetTransparent(false);
    EXPECT_EQ(Grab(b).pixelColor(inFrame), kKey);
}

TEST(ButtonTest, LightColourAloneDoesNotRepaint) {
    TQVButton b;
    b.SetGlyphOff(MakeGlyph(kInk));
    b.SetShowFocus(false);
    ShowExposed(b);
    QApplication::processEvents();
    // Paints() is read after processEvents, so only repaints caused by the two colour setters
    // would change it.
    const int paints = b.Paints();
    b.SetBtnLightColor(QColor(200, 0, 0));
    b.SetBtnShadowColor(QColor(0, 90, 0));
    QApplication::processEvents();
    EXPECT_EQ(b.Paints(), paints);
    b.SetBtnStyle(bsLowered);
    // Checked without processing events: the style change must repaint at once, and it uses the
    // new colours.
    EXPECT_GT(b.Paints(), paints);
    const QImage img = Grab(b);
    // Pixel (1, 1) is the bevel's top-left: shadow when lowered, light when raised.
    EXPECT_EQ(img.pixelColor(1, 1), QColor(0, 90, 0));
    b.SetBtnStyle(bsRaised);
    EXPECT_EQ(Grab(b).pixelColor(1, 1), QColor(200, 0, 0));
}

TEST(ButtonTest, FocusRectangleWhenFocused) {
    QWidget window;
    window.resize(100, 50);
    TQVButton b(&window);
    b.SetGlyphOff(MakeGlyph(kInk));
    TQVButton other(&window);
    other.move(50, 0);
    ShowExposed(window);
    // Makes the window active so setFocus and the click can move focus.
    QApplication::setActiveWindow(&window);
    other.setFocus();
    // Taken while the other button holds focus: the picture without a focus rectangle.
    const QImage unfocused = Grab(b);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 8));  // a click focuses it
    ASSERT_TRUE(b.hasFocus());
    const QImage focused = Grab(b);
    EXPECT_NE(focused, unfocused);
    b.SetShowFocus(false);
    EXPECT_EQ(Grab(b), unfocused);
    b.SetShowFocus(true);
    b.SetTabStop(false);
    // With TabStop off the rectangle is not drawn even though ShowFocus is on again.
    EXPECT_EQ(Grab(b), unfocused);
}

TEST(ButtonTest, WithoutBorderTheBevelStartsAtTheEdge) {
    TQVButton b;
    b.SetBorderStyle(bsNone);
    b.SetShowFocus(false);
    b.SetGlyphOff(MakeGlyph(kInk));
    ShowExposed(b);
    const QImage img = Grab(b);
    // With bsNone there is no border, so the bevel starts at (0, 0) and the glyph's ink at 1 + (5,
    // 3).
    EXPECT_EQ(img.pixelColor(0, 0), kLight);
    EXPECT_EQ(img.pixelColor(35, 0), kShadow);
    EXPECT_EQ(img.pixelColor(1 + 5, 1 + 3), kInk);
}
