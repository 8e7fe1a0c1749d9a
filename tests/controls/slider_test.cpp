// The slider: value/offset mapping tables, snapping, range rules, drags with the grab offset,
// read-only, the built-in pictures and the hand cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "controls/controlpictures.h"
#include "controls/qvslider.h"
#include "controls/slidermapping.h"

using namespace zv;

namespace {

// Shows the widget and waits until the window system exposes it, so grabs and sent mouse events
// reach a mapped window. A failing ASSERT here returns only from this helper, not from the calling
// test.
void ShowExposed(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// Converts the grab to RGB32 so that pixelColor comparisons see opaque colours whatever format the
// grab came back in.
QImage Grab(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Sets only the range and travel and leaves every other field at its default. The default range
// 0..164 matches the widget's own, so a travel of 164 gives exactly one value per pixel.
SliderMapping Horizontal(int travel, int minV = 0, int maxV = 164) {
    SliderMapping m;
    m.minValue = minV;
    m.maxValue = maxV;
    m.travel = travel;
    return m;
}

// Drags with the left button: press at `from`, move through `path`, release at the last point.
struct Drag {
    // The widget that receives every event. It is not owned here.
    QWidget* w;
    void Press(QPoint p) { QTest::mousePress(w, Qt::LeftButton, {}, p); }
    // Built by hand with Qt::LeftButton as the held-buttons state, so the slider treats it as a
    // drag step. sendEvent is synchronous, so the value can be checked right after each Move.
    void Move(QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    void Release(QPoint p) { QTest::mouseRelease(w, Qt::LeftButton, {}, p); }
};

// Tallies OnChange, which fires on each value change, and OnChanged, which fires once when a drag
// ends. Attach replaces any handlers set earlier, and the lambdas capture this.
struct Counts {
    int change = 0, changed = 0;
    void Attach(TQVSlider& s) {
        s.OnChange = [this](QWidget*) { ++change; };
        s.OnChanged = [this](QWidget*) { ++changed; };
    }
};

}  // namespace

// When the travel equals the width of the range, all three mappings are the identity. Offsets
// outside 0..travel clamp to the nearest end.
TEST(SliderMappingTest, Travel164GivesEachValueItsOwnPixel) {
    const SliderMapping m = Horizontal(164);
    for (int v = 0; v <= 164; ++v) {
        EXPECT_EQ(m.ValueToOffset(v), v);
        EXPECT_EQ(m.OffsetToValue(v), v);
        EXPECT_EQ(m.SnapOffset(v), v);
    }
    EXPECT_EQ(m.SnapOffset(-7), 0);
    EXPECT_EQ(m.SnapOffset(300), 164);
    EXPECT_EQ(m.OffsetToValue(-3), 0);
    EXPECT_EQ(m.OffsetToValue(200), 164);
}

TEST(SliderMappingTest, Travel82SharesPixelsAndSnapsToEvenValues) {
    const SliderMapping m = Horizontal(82);
    // Halves go to the even pixel: 1 -> 0.5 -> 0, 3 -> 1.5 -> 2, 5 -> 2.5 -> 2, 7 -> 3.5 -> 4.
    struct Case {
        // v is a value and o is the offset it must map to.
        int v, o;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 4}, {163, 82}, {164, 82}};
    for (const Case& c : cases) EXPECT_EQ(m.ValueToOffset(c.v), c.o) << c.v;
    // Every offset from -3 to 90 snaps into 0..82, and the pixel it lands on holds twice the
    // clamped offset. For example, o = 90 clamps to 82 and gives value 164, and o = -3 gives 0.
    for (int o = -3; o <= 90; ++o) {
        const int snapped = m.SnapOffset(o);
        EXPECT_GE(snapped, 0);
        EXPECT_LE(snapped, 82);
        EXPECT_EQ(m.OffsetToValue(snapped) % 2, 0) << o;
        EXPECT_EQ(m.OffsetToValue(snapped), 2 * std::clamp(o, 0, 82)) << o;
    }
}

TEST(SliderMappingTest, OtherRangesRoundHalvesToEven) {
    // Pitch 800..1200 on a travel of 164: o = 164 * (v - 800) / 400.
    const SliderMapping m = Horizontal(164, 800, 1200);
    EXPECT_EQ(m.ValueToOffset(800), 0);
    EXPECT_EQ(m.ValueToOffset(1000), 82);
    EXPECT_EQ(m.ValueToOffset(1200), 164);
    EXPECT_EQ(m.ValueToOffset(805), 2);  // 2.05
    EXPECT_EQ(m.OffsetToValue(1), 802);  // 2.439 -> 2
    // 82 * 400 / 164 is exactly 200, so 800 + 200 = 1000 with no rounding.
    EXPECT_EQ(m.OffsetToValue(82), 1000);
    // Volume 0..100 on 164: v = o * 100 / 164; 41 -> 25 exactly, 82 -> 50.
    const SliderMapping v = Horizontal(164, 0, 100);
    EXPECT_EQ(v.OffsetToValue(41), 25);
    EXPECT_EQ(v.ValueToOffset(50), 82);
    EXPECT_EQ(v.ValueToOffset(25), 41);
}

// A vertical mapping counts offsets from the top, so the maximum sits at clientLength -
// thumbLength - travel. For example, 220 - 40 - 164 = 16, and the minimum sits at 16 + 164 = 180.
TEST(SliderMappingTest, VerticalHasItsMinimumAtTheBottom) {
    SliderMapping m = Horizontal(164);
    m.vertical = true;
    m.thumbLength = 40;
    struct Case {
        int clientLength;
        int atMax, atMin;
    } cases[] = {{204, 0, 164}, {220, 16, 180}};  // at MaxValue: control height - ruler height
    for (const Case& c : cases) {
        m.clientLength = c.clientLength;
        EXPECT_EQ(m.ValueToOffset(164), c.atMax);
        EXPECT_EQ(m.ValueToOffset(0), c.atMin);
        EXPECT_EQ(m.OffsetToValue(c.atMax), 164);
        EXPECT_EQ(m.OffsetToValue(c.atMin), 0);
        // 10 pixels above the minimum's offset is value 10, because one pixel equals one value
        // here.
        EXPECT_EQ(m.OffsetToValue(c.atMin - 10), 10);
        // Snapping clamps into atMax..atMin, which is the reverse of the value order.
        EXPECT_EQ(m.SnapOffset(-50), c.atMax);
        EXPECT_EQ(m.SnapOffset(1000), c.atMin);
        EXPECT_EQ(m.SnapOffset(c.atMin - 33), c.atMin - 33);
    }
}

// Travel is the control width minus the thumb width: 204 - 40 = 164.
TEST(SliderTest, PropertiesAtCreation) {
    TQVSlider s;
    EXPECT_EQ(s.size(), QSize(204, 24));
    EXPECT_EQ(s.MinValue(), 0);
    EXPECT_EQ(s.MaxValue(), 164);
    EXPECT_EQ(s.Value(), 0);
    EXPECT_EQ(s.Orientation(), soHorizontal);
    EXPECT_TRUE(s.Transparent());
    EXPECT_FALSE(s.Dragging());
    EXPECT_FALSE(s.ReadOnly());
    EXPECT_EQ(s.focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(s.ImageIsSet(0));
    EXPECT_EQ(s.GetImage(0).deviceIndependentSize(), QSizeF(40, 24));
    EXPECT_EQ(s.GetImage(1).deviceIndependentSize(), QSizeF(204, 24));
    EXPECT_EQ(s.Travel(), 164);
    EXPECT_EQ(s.ThumbRect(), QRect(0, 0, 40, 24));
}

// SetValue clamps into the range and fires OnChange only when the stored value actually changes.
// That is why 50, 164 and 0 count, but the repeated 50 does not.
TEST(SliderTest, SetValueAndRangeRules) {
    TQVSlider s;
    Counts n;
    n.Attach(s);
    s.SetValue(50);
    EXPECT_EQ(n.change, 1);
    s.SetValue(50);  // the same value: no OnChange
    EXPECT_EQ(n.change, 1);
    s.SetValue(500);
    EXPECT_EQ(s.Value(), 164);
    s.SetValue(-4);
    EXPECT_EQ(s.Value(), 0);
    EXPECT_EQ(n.change, 3);

    s.SetValue(100);
    n.change = 0;
    // The range must keep min < max, so this call and the reversed SetRange leave the range
    // untouched and fire nothing.
    s.SetMinValue(164);  // equal to the maximum: ignored
    EXPECT_EQ(s.MinValue(), 0);
    s.SetRange(50, 20);  // reversed: ignored
    EXPECT_EQ(s.MinValue(), 0);
    EXPECT_EQ(s.MaxValue(), 164);
    EXPECT_EQ(n.change, 0);
    // The value 100 is clamped to the new maximum, and that counts as one change.
    s.SetMaxValue(80);  // the value is clamped into the new range
    EXPECT_EQ(s.Value(), 80);
    EXPECT_EQ(n.change, 1);
    // The value at the maximum of 0..80 puts the thumb at the end of the travel.
    EXPECT_EQ(s.ThumbRect().x(), 164);
    // The old value 80 is clamped up to the new minimum, so the thumb returns to offset 0.
    s.SetRange(800, 1200);
    EXPECT_EQ(s.Value(), 800);
    EXPECT_EQ(s.ThumbRect().x(), 0);
    s.SetValue(1000);
    EXPECT_EQ(s.ThumbRect().x(), 82);
}

// The thumb spans columns v..v+39 in the 24-high control, and row 12 is its middle. Column v+19 is
// the grip, v+10 the face, v+41 lies past the thumb, and v-1 lies before it.
TEST(SliderTest, ThumbPixelsFollowTheValue) {
    TQVSlider s;
    s.SetColor(QColor(0, 0, 80));
    ShowExposed(s);
    const QColor grip(240, 240, 240);
    for (int v : {0, 1, 37, 82, 120, 164}) {
        s.SetValue(v);
        const QImage img = Grab(s);
        EXPECT_EQ(img.pixelColor(v + 19, 12), grip) << v;
        EXPECT_EQ(img.pixelColor(v + 10, 12), QColor(84, 84, 90)) << v;  // thumb face
        // At v = 164, column 205 would fall outside the 204-wide image.
        if (v + 41 < 204) {
            EXPECT_NE(img.pixelColor(v + 41, 5), QColor(84, 84, 90)) << v;
        }
        // Skipped for the two smallest values.
        if (v > 1) {
            EXPECT_EQ(img.pixelColor(v - 1, 1), QColor(0, 0, 80)) << v;  // background
        }
    }
}

TEST(SliderTest, DragMovesByTheGrabOffsetAndReportsAtTheEnd) {
    TQVSlider s;
    Counts n;
    n.Attach(s);
    ShowExposed(s);
    Drag d{&s};
    // The press starts a drag but changes nothing yet. The 5-pixel grab offset is kept for the
    // whole drag.
    d.Press(QPoint(5, 12));  // 5 pixels into the thumb
    EXPECT_TRUE(s.Dragging());
    EXPECT_EQ(n.change, 0);
    // The thumb's left edge goes to 35 - 5 = 30, which is value 30.
    d.Move(QPoint(35, 12));
    EXPECT_EQ(s.Value(), 30);
    EXPECT_EQ(n.change, 1);
    d.Move(QPoint(35, 3));  // across the track changes nothing
    EXPECT_EQ(n.change, 1);
    // 400 - 5 clamps to 164, and -100 - 5 clamps to 0. Those are the second and third changes.
    d.Move(QPoint(400, 12));
    EXPECT_EQ(s.Value(), 164);
    d.Move(QPoint(-100, 12));
    EXPECT_EQ(s.Value(), 0);
    EXPECT_EQ(n.changed, 0);
    d.Release(QPoint(-100, 12));
    EXPECT_FALSE(s.Dragging());
    EXPECT_EQ(n.changed, 1);
    EXPECT_EQ(n.change, 3);

    // A press on the ruler beside the thumb focuses only.
    d.Press(QPoint(100, 12));
    // The thumb covers x 0..39, so x = 100 misses it and no drag starts.
    EXPECT_FALSE(s.Dragging());
    d.Release(QPoint(100, 12));
    EXPECT_EQ(n.changed, 1);
    // The thumb's far edge counts as on it.
    d.Press(QPoint(40, 24));
    // (40, 24) is one pixel past the thumb rect in both directions.
    EXPECT_TRUE(s.Dragging());
    d.Release(QPoint(40, 24));
}

TEST(SliderTest, Travel82DragYieldsOnlyEvenValues) {
    TQVSlider s;
    QImage thumb(122, 24, QImage::Format_RGB32);
    thumb.fill(QColor(10, 200, 10));
    // A 122-wide thumb leaves a travel of 204 - 122 = 82, so there are two values per pixel.
    s.SetImage(0, thumb);
    EXPECT_TRUE(s.ImageIsSet(0));
    EXPECT_EQ(s.Travel(), 82);
    ShowExposed(s);
    Drag d{&s};
    std::vector<int> seen;
    s.OnChange = [&](QWidget*) { seen.push_back(s.Value()); };
    // Pressing at 60 inside the thumb (0..121) makes the grab offset 60, so the thumb offset runs
    // from 0 to 90 over the moves. The thumb clamps at 82, which gives values 2, 4, ..., 164. The
    // moves past 82 repeat 164 and fire nothing, so there are exactly 82 changes.
    d.Press(QPoint(60, 12));
    for (int x = 60; x <= 150; ++x) d.Move(QPoint(x, 12));
    d.Release(QPoint(150, 12));
    ASSERT_EQ(seen.size(), 82u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 2 * static_cast<int>(i + 1));
    // An empty image brings back the built-in 40-wide thumb and the travel of 164.
    s.SetImage(0, QImage());  // the built-in thumb again
    EXPECT_FALSE(s.ImageIsSet(0));
    EXPECT_EQ(s.Travel(), 164);
}

TEST(SliderTest, ReadOnlyCannotBeDragged) {
    TQVSlider s;
    Counts n;
    n.Attach(s);
    ShowExposed(s);
    Drag d{&s};
    // Read-only blocks only mouse input. A press does not start a drag, so the later moves do
    // nothing.
    s.SetReadOnly(true);
    d.Press(QPoint(10, 12));
    EXPECT_FALSE(s.Dragging());
    d.Move(QPoint(60, 12));
    d.Release(QPoint(60, 12));
    EXPECT_EQ(s.Value(), 0);
    s.SetValue(40);  // code may still set it
    EXPECT_EQ(s.Value(), 40);
    EXPECT_EQ(n.change, 1);

    // Made read-only while dragging: the drag ends without OnChanged.
    s.SetReadOnly(false);
    // The thumb is at 40..79, so the grab offset is 10. Moving to 70 puts the edge at 60.
    d.Press(QPoint(50, 12));
    EXPECT_TRUE(s.Dragging());
    d.Move(QPoint(70, 12));
    EXPECT_EQ(s.Value(), 60);
    // Switching to read-only mid-drag ends the drag at once. The later move and release are
    // ignored, and OnChanged never fires.
    s.SetReadOnly(true);
    EXPECT_FALSE(s.Dragging());
    d.Move(QPoint(90, 12));
    d.Release(QPoint(90, 12));
    EXPECT_EQ(s.Value(), 60);
    EXPECT_EQ(n.changed, 0);
}

TEST(SliderTest, VerticalSlider) {
    TQVSlider s;
    s.resize(24, 204);
    s.SetOrientation(soVertical);
    s.SetRange(0, 100);
    // The built-in ruler follows the resized control, at 24x204.
    EXPECT_EQ(s.GetImage(1).deviceIndependentSize(), QSizeF(24, 204));
    EXPECT_EQ(s.ThumbRect(), QRect(0, 164, 24, 40));  // the minimum at the bottom
    s.SetValue(100);
    EXPECT_EQ(s.ThumbRect(), QRect(0, 0, 24, 40));  // control height - ruler height
    s.SetValue(50);
    // On a range of 0..100 over travel 164, value 50 maps to 82.
    EXPECT_EQ(s.ThumbRect().y(), 82);
    Counts n;
    n.Attach(s);
    ShowExposed(s);
    const QImage img = Grab(s);
    // The grip line crosses the middle of the 40-high thumb, at 82 + 20.
    EXPECT_EQ(img.pixelColor(12, 82 + 20), QColor(240, 240, 240));  // the grip line across
    Drag d{&s};
    // The press lands 8 pixels into the thumb at y = 82. Moving up 41 puts the thumb at y = 41,
    // which is 123 pixels above the bottom, and 123 * 100 / 164 = 75.
    d.Press(QPoint(12, 90));
    d.Move(QPoint(12, 90 - 41));  // up by a quarter of the travel
    EXPECT_EQ(s.Value(), 75);
    d.Release(QPoint(12, 49));
    EXPECT_EQ(n.changed, 1);
}

TEST(SliderTest, TransparentRulerColourAndCrossPosition) {
    TQVSlider s;
    s.SetColor(QColor(0, 0, 120));
    QImage ruler(204, 30, QImage::Format_RGB32);
    ruler.fill(QColor(255, 0, 255));  // the transparent colour (bottom-left)
    for (int x = 0; x < 204; ++x) ruler.setPixelColor(x, 2, QColor(200, 200, 0));
    s.SetImage(1, ruler);
    s.resize(204, 30);
    // The thumb is centred across the 30-high ruler: (30 - 24) / 2 = 3.
    EXPECT_EQ(s.ThumbRect(), QRect(0, 3, 40, 24));  // centred across a thicker ruler
    ShowExposed(s);
    QImage img = Grab(s);
    // In transparent mode the magenta ruler pixels show the control colour, while the row 2 stripe
    // is drawn as it is.
    EXPECT_EQ(img.pixelColor(100, 20), QColor(0, 0, 120));
    EXPECT_EQ(img.pixelColor(100, 2), QColor(200, 200, 0));
    s.SetTransparent(false);
    img = Grab(s);
    // Without transparency the ruler's magenta shows unchanged.
    EXPECT_EQ(img.pixelColor(100, 20), QColor(255, 0, 255));
    // A thin ruler puts a thicker thumb at the top edge.
    QImage thin(204, 10, QImage::Format_RGB32);
    thin.fill(Qt::gray);
    s.SetImage(1, thin);
    // A ruler thinner than the 24-high thumb cannot centre it, so the thumb goes to y = 0.
    EXPECT_EQ(s.ThumbRect().y(), 0);
}

TEST(SliderTest, HandCursorOverTheThumb) {
    TQVSlider s;
    ShowExposed(s);
    Drag d{&s};
    // A move with no button held over the thumb sets the bitmap hand cursor. Moving off the thumb
    // at x = 120 gives up that shape.
    d.Move(QPoint(20, 12));
    EXPECT_TRUE(s.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(s.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(s.cursor().hotSpot(), SliderHandCursor().hotSpot());
    d.Move(QPoint(120, 12));
    EXPECT_NE(s.cursor().shape(), Qt::BitmapCursor);
}
