// Widget-free geometry of the seven-segment display: digit layout, the three segment shapes,
// the segment table, value filtering and padding. Any thread may use it (plain values).
#pragma once

#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// Nearest integer to num / den (den != 0), ties going to the even integer: 1/2 -> 0, 3/2 -> 2.
int RoundHalfEven(long long num, long long den);

struct LcdParams {
    int width = 35;
    int height = 22;
    int digitNum = 2;
    int digitSpacing = 4;
    int gapX = 2;
    int gapY = 2;
    int segmentWidth = 2;
};

using SegmentPolygon = std::array<QPoint, 6>;

// The pixels a polygon covers when it is filled and outlined with a one-pixel pen, the way a
// hardware-style display has always drawn it: every pixel whose centre lies inside, and the
// straight lines between consecutive points with both ends. Returned as runs one pixel high,
// so that the picture is the same at any device-pixel ratio (each pixel a block).
std::vector<QRect> PolygonPixels(const SegmentPolygon& pts);

class LcdGeometry {
  public:
    // How a segment is coloured.
    enum class Shade { On, Off, Background };

    explicit LcdGeometry(const LcdParams& p);

    int DigitWidth() const { return w_; }        // w = (W - N*S) / N
    int DigitLeft(int i) const;                  // x_i, i = 1 for the leftmost digit
    int HorizontalLength() const { return a_; }  // a = w - 2*GapX
    int VerticalLength() const { return b_; }    // b = H/2 - 2*GapY

    // Segment s (1 top, 2 upper left, 3 upper right, 4 middle, 5 lower left, 6 lower right,
    // 7 bottom) of digit i (1-based) as its six points.
    SegmentPolygon Segment(int i, int s) const;

    // The shapes themselves: x, y the anchor, t the signed thickness, T the segment width.
    static SegmentPolygon HorizontalShape(int x, int y, int t, int T, int a);
    static SegmentPolygon MiddleShape(int x, int y, int T, int a);
    static SegmentPolygon VerticalShape(int x, int y, int t, int T, int b);

    // Bit s-1 set when segment s is lit for the character; space and unknown characters light none.
    static std::uint8_t LitSegments(char c);
    static bool IsLit(char c, int s) { return (LitSegments(c) >> (s - 1)) & 1u; }

    // The shade of segment s of digit i showing character c in a display of digitNum digits:
    // lit segments On; unlit Off, except that the leftmost digit of a three-digit display is a sign
    // position whose unlit segments other than the middle take the background colour.
    static Shade ShadeOf(int digitNum, int i, int s, char c);

    // SetValue's filter: the text, or "" when it holds anything other than '0'..'9', '-' and ' '.
    static std::string Filter(const std::string& text);
    // The characters drawn: padded on the left to n with '0' (n <= 2) or ' ' (n > 2); an empty
    // value is n spaces; only the first n characters are kept.
    static std::string Pad(const std::string& value, int n);

  private:
    LcdParams p_;
    int W_, H_, w_, a_, b_;
};

}  // namespace zv
