// The seven-segment display: geometry, segment table, value filtering and padding, pixels of the
// rendered control, and partial repaints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <string>
#include <vector>

#include "controls/lcdgeometry.h"
#include "controls/qvlcd.h"

using zv::LcdGeometry;
using zv::LcdParams;
using zv::RoundHalfEven;
using zv::TQVLCD;

namespace {

QImage Grab(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// ASSERT_TRUE in a void helper returns only from the helper, so a test that calls it keeps running
// after a failed expose; the checks that follow then fail on their own.
void ShowExposed(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// Maps a logical pixel to a device pixel through the image's device-pixel ratio, so the same
// logical coordinates serve at any ratio. At ratio 1 it reads (x, y) unchanged; at ratio 2,
// logical (8, 10) reads device pixel (16, 20).
QColor At(const QImage& img, int x, int y) {
    const qreal d = img.devicePixelRatio();
    return img.pixelColor(qRound(x * d), qRound(y * d));
}

// The control's default lit, unlit and background colours; PropertiesAtCreation pins these same
// values.
const QColor kOn(0, 255, 0);
const QColor kOff(0x29, 0x4A, 0x29);
const QColor kBack(0, 0, 0);

// A point well inside segment s of digit i of the standard seconds display (35 x 22, defaults).
QPoint InsideSeconds(int i, int s) {
    // Digit i starts at 2 plus a pitch of 17, which is digit width 13 plus spacing 4. Each offset
    // below falls inside that segment's polygon: for digit 1, segment 1 spans x 4 to 13 and y 0 to
    // 2, so (10, 1) is inside; segment 3 spans x 13 to 15, so x + 12 = 14 is inside.
    const int x = 2 + (i - 1) * 17;  // x_i
    switch (s) {
        case 1:
            return {x + 8, 1};
        case 7:
            return {x + 8, 20};
        case 4:
            return {x + 8, 10};
        case 2:
            return {x + 1, 5};
        case 5:
            return {x + 1, 15};
        case 3:
            return {x + 12, 5};
        case 6:
            return {x + 12, 15};
    }
    // An unknown segment number yields (0, 0), which is a background corner of the display.
    return {};
}

}  // namespace

// RoundHalfEven(n, d) rounds n / d to the nearest integer, and exact halves go to the even
// neighbour in both signs. For example, 3/2 = 1.5 gives 2, 5/2 = 2.5 gives 2, -3/2 gives -2 and
// 2/4 = 0.5 gives 0.
TEST(LcdGeometryTest, RoundsHalvesToEven) {
    struct Case {
        long long n, d;
        int want;
    } cases[] = {{1, 2, 0}, {3, 2, 2},   {5, 2, 2}, {-1, 2, 0}, {-3, 2, -2}, {2, 4, 0}, {-2, 4, 0},
                 {3, 4, 1}, {-3, 4, -1}, {7, 3, 2}, {8, 3, 3},  {0, 4, 0},   {6, 4, 2}, {-6, 4, -2}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.n, c.d), c.want) << c.n << "/" << c.d;
}

TEST(LcdGeometryTest, LayoutOfTheDeckDisplays) {
    struct Case {
        // The first seven fields are the LcdParams in construction order: size, digit count,
        // spacing, the two gaps and segment width. The last five are the expected results. In the
        // hundredths row the pitch is 5 + 2, so digit 2 starts at 1 + 7 = 8.
        int w, h, n, s, gx, gy, t;
        int digitW, x1, x2, a, b;
    } cases[] = {
        {35, 22, 2, 4, 2, 2, 2, 13, 2, 19, 9, 6},  // seconds
        {52, 22, 3, 4, 2, 2, 2, 13, 2, 19, 9, 6},  // minutes
        {16, 9, 2, 2, 1, 1, 0, 5, 1, 8, 3, 2},     // hundredths
    };
    for (const Case& c : cases) {
        LcdGeometry g(LcdParams{c.w, c.h, c.n, c.s, c.gx, c.gy, c.t});
        EXPECT_EQ(g.DigitWidth(), c.digitW);
        EXPECT_EQ(g.DigitLeft(1), c.x1);
        EXPECT_EQ(g.DigitLeft(2), c.x2);
        EXPECT_EQ(g.HorizontalLength(), c.a);
        EXPECT_EQ(g.VerticalLength(), c.b);
    }
    // The third minutes digit starts at 2 + 2 × 17 = 36, with the same pitch as the seconds
    // display.
    LcdGeometry minutes(LcdParams{52, 22, 3, 4, 2, 2, 2});
    EXPECT_EQ(minutes.DigitLeft(3), 36);
}

// Default parameters give the seconds display. Each segment is a six-point polygon. A horizontal
// bar lists its four outer points on the outer edge and then two inner corners, which sit the
// thickness (2) inward. The middle bar has pointed ends at y 10 and flats at y 9 and 11. Digit 2's
// right segments lie at x 32, which is 19 + 13.
TEST(LcdGeometryTest, SegmentPolygonsOfTheSecondsDisplay) {
    LcdGeometry g(LcdParams{});
    using P = QPoint;
    struct Case {
        int i, s;
        zv::SegmentPolygon want;
    } cases[] = {
        {1, 1, {P(4, 0), P(5, 0), P(12, 0), P(13, 0), P(11, 2), P(6, 2)}},
        {1, 7, {P(4, 21), P(5, 21), P(12, 21), P(13, 21), P(11, 19), P(6, 19)}},
        {1, 4, {P(4, 10), P(6, 9), P(11, 9), P(13, 10), P(11, 11), P(6, 11)}},
        {1, 2, {P(2, 2), P(2, 3), P(2, 7), P(2, 8), P(4, 6), P(4, 4)}},
        {1, 5, {P(2, 12), P(2, 13), P(2, 17), P(2, 18), P(4, 16), P(4, 14)}},
        {1, 3, {P(15, 2), P(15, 3), P(15, 7), P(15, 8), P(13, 6), P(13, 4)}},
        {2, 6, {P(32, 12), P(32, 13), P(32, 17), P(32, 18), P(30, 16), P(30, 14)}},
    };
    // The streamed indices name the failing digit and segment.
    for (const Case& c : cases) EXPECT_EQ(g.Segment(c.i, c.s), c.want) << c.i << "/" << c.s;
}

TEST(LcdGeometryTest, RoundingOfTheShapeCorners) {
    // Thickness 2: near(0.5) = 0 and near(-0.5) = 0 keep the corner on the edge; thickness 6:
    // near(1.5) = 2 and near(-1.5) = -2; the middle shape uses near(T / 2).
    EXPECT_EQ(LcdGeometry::HorizontalShape(0, 0, 6, 6, 20)[0], QPoint(0, 2));
    // A negative thickness moves the inner edge up or left instead of down or right. Here the
    // inner corner lands at y 30 - 2 = 28, using near(-1.5) = -2.
    EXPECT_EQ(LcdGeometry::HorizontalShape(0, 30, -6, 6, 20)[3], QPoint(20, 28));
    EXPECT_EQ(LcdGeometry::VerticalShape(10, 0, -6, 6, 20)[0], QPoint(8, 0));
    EXPECT_EQ(LcdGeometry::MiddleShape(0, 0, 3, 20)[0], QPoint(0, 2));         // near(1.5) = 2
    EXPECT_EQ(LcdGeometry::MiddleShape(0, 0, 5, 20)[3], QPoint(20, 2));        // near(2.5) = 2
    EXPECT_EQ(LcdGeometry::HorizontalShape(0, 0, 5, 5, 20)[1], QPoint(2, 0));  // T / 2 truncates
}

TEST(LcdGeometryTest, PolygonPixelsOfFoldedShapes) {
    // Width 0: a horizontal shape is one run, a vertical one a column, a zero-length one a pixel.
    EXPECT_EQ(zv::PolygonPixels(LcdGeometry::HorizontalShape(2, 4, 0, 0, 3)),
              (std::vector<QRect>{QRect(2, 4, 4, 1)}));
    // Both end points are painted. In the case above, length 3 from x 2 covers x 2 to 5 in a
    // 4-pixel run; here, length 2 from y 1 covers rows 1 to 3. The thickness-2 bar below covers 10
    // pixels (x 4 to 13) on row 0.
    EXPECT_EQ(zv::PolygonPixels(LcdGeometry::VerticalShape(6, 1, 0, 0, 2)),
              (std::vector<QRect>{QRect(6, 1, 1, 1), QRect(6, 2, 1, 1), QRect(6, 3, 1, 1)}));
    EXPECT_EQ(zv::PolygonPixels(LcdGeometry::HorizontalShape(5, 5, 0, 0, 0)),
              (std::vector<QRect>{QRect(5, 5, 1, 1)}));
    // A thickness-2 top bar: rows 0 and 1 whole from end to end, row 2 between the inner corners.
    EXPECT_EQ(zv::PolygonPixels(LcdGeometry::HorizontalShape(4, 0, 2, 2, 9)),
              (std::vector<QRect>{QRect(4, 0, 10, 1), QRect(5, 1, 8, 1), QRect(6, 2, 6, 1)}));
}

TEST(LcdGeometryTest, SegmentTable) {
    // Segment numbering, as used by InsideSeconds: 1 top, 2 upper left, 3 upper right, 4 middle, 5
    // lower left, 6 lower right, 7 bottom. A space lights none.
    const std::pair<char, std::string> table[] = {
        {'0', "123567"}, {'1', "36"},  {'2', "13457"},   {'3', "13467"},  {'4', "2346"}, {'5', "12467"},
        {'6', "124567"}, {'7', "136"}, {'8', "1234567"}, {'9', "123467"}, {'-', "4"},    {' ', ""},
    };
    // All seven segments are checked for each character, so any segment missing from a string must
    // be unlit.
    for (const auto& [ch, segs] : table)
        for (int s = 1; s <= 7; ++s)
            EXPECT_EQ(LcdGeometry::IsLit(ch, s), segs.find(char('0' + s)) != std::string::npos) << ch << s;
}

// Filter accepts only digits, '-' and spaces, and returns an empty string for anything else. Pad
// truncates from the right ("123" on 2 digits gives "12"). It gives a single digit on a two-digit
// display a leading zero, and pads the other cases with spaces on the left.
TEST(LcdGeometryTest, FilterAndPadding) {
    EXPECT_EQ(LcdGeometry::Filter("- 12"), "- 12");
    EXPECT_EQ(LcdGeometry::Filter("1a"), "");
    EXPECT_EQ(LcdGeometry::Filter("1.5"), "");
    struct Case {
        const char* value;
        int n;
        const char* want;
    } cases[] = {{"7", 2, "07"},   {"5", 2, "05"}, {"3", 3, "  3"},   {"", 2, "  "},    {"", 3, "   "},
                 {"123", 2, "12"}, {"-", 1, "-"},  {"- 3", 3, "- 3"}, {"42", 4, "  42"}};
    for (const Case& c : cases) EXPECT_EQ(LcdGeometry::Pad(c.value, c.n), c.want) << c.value << "/" << c.n;
}

TEST(LcdGeometryTest, SignPositionOfAThreeDigitDisplay) {
    using S = LcdGeometry::Shade;
    // The arguments are digit count, digit index, segment and character. On a three-digit display,
    // a blank first digit shows only its middle segment (faint) and leaves the other segments as
    // background; a '-' lights that middle segment. Two- and four-digit displays draw a blank
    // first digit's outline faint.
    EXPECT_EQ(LcdGeometry::ShadeOf(3, 1, 1, ' '), S::Background);
    EXPECT_EQ(LcdGeometry::ShadeOf(3, 1, 4, ' '), S::Off);
    EXPECT_EQ(LcdGeometry::ShadeOf(3, 1, 4, '-'), S::On);
    EXPECT_EQ(LcdGeometry::ShadeOf(3, 2, 1, ' '), S::Off);
    EXPECT_EQ(LcdGeometry::ShadeOf(2, 1, 1, ' '), S::Off);
    EXPECT_EQ(LcdGeometry::ShadeOf(4, 1, 1, ' '), S::Off);
}

TEST(LcdTest, PropertiesAtCreation) {
    TQVLCD lcd;
    EXPECT_EQ(lcd.DigitNum(), 2);
    EXPECT_EQ(lcd.DigitSpacing(), 4);
    EXPECT_EQ(lcd.GapX(), 2);
    EXPECT_EQ(lcd.GapY(), 2);
    EXPECT_EQ(lcd.SegmentWidth(), 2);
    EXPECT_EQ(lcd.OnColor(), kOn);
    EXPECT_EQ(lcd.OffColor(), kOff);
    EXPECT_EQ(lcd.Color(), kBack);
    EXPECT_EQ(lcd.Value(), "0");
    EXPECT_FALSE(lcd.IsPainting());
    EXPECT_EQ(lcd.size(), QSize(35, 22));
    // An opaque paint event means the control fills every pixel itself, so nothing behind it is
    // drawn first.
    EXPECT_TRUE(lcd.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST(LcdTest, ValuesAndIntegers) {
    TQVLCD lcd;
    // A rejected value is stored as empty and reads as integer 0. "- 3" passes Filter but still
    // reads as 0. SetIntValue keeps "-12" unpadded, even on two digits.
    lcd.SetValue("12a");
    EXPECT_EQ(lcd.Value(), "");
    EXPECT_EQ(lcd.GetIntValue(), 0);
    lcd.SetIntValue(-12);
    EXPECT_EQ(lcd.Value(), "-12");
    EXPECT_EQ(lcd.GetIntValue(), -12);
    lcd.SetValue("- 3");
    EXPECT_EQ(lcd.GetIntValue(), 0);
}

TEST(LcdTest, SecondsShowTheirSegments) {
    TQVLCD lcd;
    ShowExposed(lcd);
    const char* values[] = {"7", "05", "38", "19", "42", "60", "-", "1a"};
    for (const char* v : values) {
        lcd.SetValue(v);
        const QImage img = Grab(lcd);
        // The expected digits go through the same filtering and padding as the control: "7"
        // becomes "07", "-" becomes "0-", and "1a" becomes "  " with every segment unlit.
        const std::string shown = LcdGeometry::Pad(LcdGeometry::Filter(v), 2);
        for (int i = 1; i <= 2; ++i)
            for (int s = 1; s <= 7; ++s) {
                const QPoint pt = InsideSeconds(i, s);
                const QColor want = LcdGeometry::IsLit(shown[i - 1], s) ? kOn : kOff;
                EXPECT_EQ(At(img, pt.x(), pt.y()), want) << v << " digit " << i << " segment " << s;
            }
        // Between the digits and at the corners: background.
        EXPECT_EQ(At(img, 17, 10), kBack) << v;
        // x 17 lies in the gap between digit 1, which ends at x 15, and digit 2, which starts at x
        // 19; the corners are outside every polygon.
        EXPECT_EQ(At(img, 0, 0), kBack) << v;
        EXPECT_EQ(At(img, 34, 21), kBack) << v;
    }
}

TEST(LcdTest, ThreeDigitDisplayReadsItsFirstDigitAsASign) {
    TQVLCD lcd;
    lcd.resize(52, 22);
    lcd.SetDigitNum(3);
    ShowExposed(lcd);
    struct Case {
        const char* value;
        bool minus;
        char second, third;
    } cases[] = {
        {"-12", true, '1', '2'}, {"- 3", true, ' ', '3'}, {"3", false, ' ', '3'}, {"888", false, '8', '8'}};
    for (const Case& c : cases) {
        lcd.SetValue(c.value);
        const QImage img = Grab(lcd);
        // The first digit: middle segment lit for a minus, else faint; never the other segments' outline.
        EXPECT_EQ(At(img, 10, 10), c.minus || c.second == '8' ? kOn : kOff) << c.value;
        // Logical (10, 10) is inside digit 1's middle bar. The other first-digit segments stay
        // background for a sign or blank and are lit only when the first character is a digit, as
        // in "888". The value "3" pads to "  3", so its second digit is blank.
        for (int s : {1, 2, 3, 5, 6, 7}) {
            const QPoint pt = InsideSeconds(1, s);
            const QColor want = (std::string(c.value) == "888") ? kOn : kBack;
            EXPECT_EQ(At(img, pt.x(), pt.y()), want) << c.value << " segment " << s;
        }
        for (int s = 1; s <= 7; ++s) {
            QPoint p2 = InsideSeconds(2, s), p3 = InsideSeconds(3, s);
            EXPECT_EQ(At(img, p2.x(), p2.y()), LcdGeometry::IsLit(c.second, s) ? kOn : kOff) << c.value << s;
            EXPECT_EQ(At(img, p3.x(), p3.y()), LcdGeometry::IsLit(c.third, s) ? kOn : kOff) << c.value << s;
        }
    }
}

// The picture as text: '#' lit, '.' unlit, ' ' background.
std::vector<std::string> Ascii(const QImage& img) {
    // Colours are matched exactly, so any blended edge pixel shows as '?' and makes the picture
    // comparison fail.
    std::vector<std::string> rows;
    for (int y = 0; y < img.height(); ++y) {
        std::string row;
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            row += c == kOn ? '#' : c == kOff ? '.' : c == kBack ? ' ' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(LcdTest, HundredthsDisplayDrawsThinSegments) {
    TQVLCD lcd;
    // This is the hundredths layout from LayoutOfTheDeckDisplays: digit width 5, pitch 7.
    lcd.resize(16, 9);
    lcd.SetDigitSpacing(2);
    lcd.SetGapX(1);
    lcd.SetGapY(1);
    lcd.SetSegmentWidth(0);
    ShowExposed(lcd);
    // Width 0 folds every segment into a line: a = 3, b = 2, digits at x 1 and 8.
    struct Case {
        // Each picture has nine rows of 16 characters, one per pixel of the 16 × 9 control. In
        // "38", the '3' leaves segments 2 and 5 faint ('.').
        const char* value;
        std::vector<std::string> picture;
    } cases[] = {
        // clang-format off
        {"38", {"  ####   ####   ",
                " .    # #    #  ",
                " .    # #    #  ",
                " .    # #    #  ",
                "  ####   ####   ",
                " .    # #    #  ",
                " .    # #    #  ",
                " .    # #    #  ",
                "  ####   ####   "}},
        {"7", {"  ####   ####   ",  // padded to "07"
               " #    # .    #  ",
               " #    # .    #  ",
               " #    # .    #  ",
               "  ....   ....   ",
               " #    # .    #  ",
               " #    # .    #  ",
               " #    # .    #  ",
               "  ####   ....   "}},
        {"-", {"  ####   ....   ",  // padded to "0-"
               " #    # .    .  ",
               " #    # .    .  ",
               " #    # .    .  ",
               "  ....   ####   ",
               " #    # .    .  ",
               " #    # .    .  ",
               " #    # .    .  ",
               "  ####   ....   "}},
        {"", {"  ....   ....   ",  // blank: every segment unlit
              " .    . .    .  ",
              " .    . .    .  ",
              " .    . .    .  ",
              "  ....   ....   ",
              " .    . .    .  ",
              " .    . .    .  ",
              " .    . .    .  ",
              "  ....   ....   "}},
        // clang-format on
    };
    for (const Case& c : cases) {
        lcd.SetValue(c.value);
        EXPECT_EQ(Ascii(Grab(lcd)), c.picture) << c.value;
    }
}

TEST(LcdTest, SecondsDigitShapes) {
    TQVLCD lcd;
    ShowExposed(lcd);
    lcd.SetValue("8");
    const std::vector<std::string> picture = Ascii(Grab(lcd));
    // The first digit ("0" padded) and the second ("8"), 14 pixels wide from x 2 and x 19.
    // clang-format off
    const std::vector<std::string> eight = {
        "  ##########  ",
        "   ########   ",
        "#   ######   #",
        "##          ##",
        "###        ###",
        "###        ###",
        "###        ###",
        "##          ##",
        "#            #",
        "   #######    ",
        "  ##########  ",
        "    #######   ",
        "#            #",
        "##          ##",
        "###        ###",
        "###        ###",
        "###        ###",
        "##          ##",
        "#            #",
        "    ######    ",
        "   ########   ",
        "  ##########  "};
    // clang-format on
    for (size_t y = 0; y < eight.size(); ++y) {
        // Digit 2 starts at x 19 and its 14 columns run through x 32, the right end of its right
        // segments.
        EXPECT_EQ(picture[y].substr(19, 14), eight[y]) << "row " << y;
        // The "0": the same shapes with the middle bar (rows 9 to 11) faint.
        std::string zero = eight[y];
        // The unlit middle bar must cover exactly the pixels it covers when lit, so unlit segments
        // use the same polygons as lit ones.
        if (y >= 9 && y <= 11)
            for (char& ch : zero)
                if (ch == '#') ch = '.';
        EXPECT_EQ(picture[y].substr(2, 14), zero) << "row " << y;
        // Columns 0–1 and 16–18 are outside both digits and must stay background.
        EXPECT_EQ(picture[y].substr(0, 2), "  ");
        EXPECT_EQ(picture[y].substr(16, 3), "   ");
    }
}

TEST(LcdTest, RedrawsOnlyTheDigitsThatChanged) {
    TQVLCD lcd;
    lcd.resize(52, 22);
    lcd.SetDigitNum(3);
    ShowExposed(lcd);
    lcd.repaint();
    // DigitsDrawn is a running count, so each step measures a difference.
    long long before = lcd.DigitsDrawn();
    EXPECT_GE(before, 3);  // the first paint draws every digit

    struct Step {
        const char* value;
        int drawn;
    } steps[] = {{"1", 1}, {"12", 2}, {"13", 1}, {"13", 0}, {"- 13", 3}, {"-13", 2}, {"-14", 1}};
    for (const Step& s : steps) {
        before = lcd.DigitsDrawn();
        lcd.SetValue(s.value);
        lcd.repaint();
        EXPECT_EQ(lcd.DigitsDrawn() - before, s.drawn) << s.value;
    }
    // A repaint of an unchanged value only copies the finished image.
    before = lcd.DigitsDrawn();
    lcd.repaint();
    EXPECT_EQ(lcd.DigitsDrawn(), before);

    // A colour change redraws every digit.
    lcd.SetOffColor(QColor(10, 20, 30));
    before = lcd.DigitsDrawn();
    lcd.repaint();
    EXPECT_GE(lcd.DigitsDrawn() - before, 3);
    // Digit 2 now shows '1', whose top bar is unlit, so it displays the new off colour.
    EXPECT_EQ(At(Grab(lcd), InsideSeconds(2, 1).x(), InsideSeconds(2, 1).y()), QColor(10, 20, 30));
    lcd.SetOnColor(QColor(255, 0, 0));
    before = lcd.DigitsDrawn();
    lcd.repaint();
    EXPECT_GE(lcd.DigitsDrawn() - before, 3);
}

TEST(LcdTest, PartialRepaintLeavesTheSamePictureAsAFullOne) {
    TQVLCD partial, full;
    for (TQVLCD* l : {&partial, &full}) {
        l->resize(52, 22);
        l->SetDigitNum(3);
        ShowExposed(*l);
    }
    // Pictures are compared after varied values, including an empty one. Any pixel left over from
    // an earlier digit that a partial redraw fails to clear would differ from the single full
    // paint of "-88".
    const char* values[] = {"  1", "-59", "- 3", "100", "", "7", "-88"};
    for (const char* v : values) {
        partial.SetValue(v);
        partial.repaint();
    }
    full.SetValue("-88");
    EXPECT_EQ(Grab(partial), Grab(full));
}
