/*
 * Works out the pixels of a seven-segment display. The constructor derives cell width and segment
 * lengths, and Segment builds each segment's hexagon from the shape helpers. PolygonPixels turns a
 * hexagon into 1-pixel-high rectangles covering outline and inside. The static helpers choose lit
 * segments and shades and clean and pad the text.
 */
#include "controls/lcdgeometry.h"

#include <algorithm>
#include <cstdlib>

namespace zv {

// Rounds num / den to nearest, ties to even: 6 / 4 gives 2, 10 / 4 gives 2, -6 / 4 gives -2.
int RoundHalfEven(long long num, long long den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    long long q = num / den;  // truncated toward zero
    long long r = num % den;  // same sign as num
    if (r == 0) return static_cast<int>(q);
    const long long twice = 2 * (r < 0 ? -r : r);
    const long long step = num < 0 ? -1 : 1;
    if (twice > den || (twice == den && (q % 2 != 0))) q += step;
    return static_cast<int>(q);
}

namespace {

// Whether the point lies strictly inside the polygon (crossing rule); points on an edge are the
// outline's business.
bool Inside(const SegmentPolygon& pts, int px, int py) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const QPoint a = pts[i], b = pts[j];
        // The half-open test counts an edge only when it straddles py, so a shared vertex counts
        // once; the products test whether the crossing lies right of px.
        if ((a.y() > py) != (b.y() > py)) {
            // x of the edge at py, compared without division.
            const long long lhs = static_cast<long long>(px - a.x()) * (b.y() - a.y());
            const long long rhs = static_cast<long long>(b.x() - a.x()) * (py - a.y());
            if ((b.y() > a.y()) ? lhs < rhs : lhs > rhs) in = !in;
        }
    }
    return in;
}

}  // namespace

std::vector<QRect> PolygonPixels(const SegmentPolygon& pts) {
    // pts must not be empty: its first point seeds the bounding box.
    int x0 = pts[0].x(), x1 = x0, y0 = pts[0].y(), y1 = y0;
    for (const QPoint& p : pts) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<unsigned char> cover(static_cast<size_t>(w) * h, 0);
    auto set = [&](int x, int y) { cover[static_cast<size_t>(y - y0) * w + (x - x0)] = 1; };
    // The outline: Bresenham lines between consecutive points, both ends included.
    for (size_t k = 0; k < pts.size(); ++k) {
        int ax = pts[k].x(), ay = pts[k].y();
        const int bx = pts[(k + 1) % pts.size()].x(), by = pts[(k + 1) % pts.size()].y();
        const int dx = std::abs(bx - ax), sx = ax < bx ? 1 : -1;
        const int dy = -std::abs(by - ay), sy = ay < by ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            set(ax, ay);
            if (ax == bx && ay == by) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                ax += sx;
            }
            if (e2 <= dx) {
                err += dx;
                ay += sy;
            }
        }
    }
    // The interior.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (Inside(pts, x, y)) set(x, y);
    std::vector<QRect> runs;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w;) {
            if (!cover[static_cast<size_t>(y) * w + x]) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 < w && cover[static_cast<size_t>(y) * w + end + 1]) ++end;
            // Each run of covered cells becomes one rectangle: row cover 0 1 1 1 0 gives QRect(x0
            // + 1, y, 3, 1).
            runs.emplace_back(x0 + x, y0 + y, end - x + 1, 1);
            x = end + 1;
        }
    }
    return runs;
}

LcdGeometry::LcdGeometry(const LcdParams& p) : p_(p) {
    // W_ and H_ are the last pixel coordinates; a digit count below 1 counts as 1. Width 101, 4
    // digits, spacing 4, gapX 2: w_ = (100 - 16) / 4 = 21, a_ = 17; height 41, gapY 1: b_ = 18.
    W_ = p.width - 1;
    H_ = p.height - 1;
    const int n = p.digitNum > 0 ? p.digitNum : 1;
    w_ = (W_ - n * p.digitSpacing) / n;
    a_ = w_ - 2 * p.gapX;
    b_ = H_ / 2 - 2 * p.gapY;
}

int LcdGeometry::DigitLeft(int i) const {
    // Digits count from 1, the first starting half a spacing in: spacing 4, w_ 21 puts digit 1 at
    // 2, digit 2 at 27.
    return p_.digitSpacing / 2 + (i - 1) * (p_.digitSpacing + w_);
}

SegmentPolygon LcdGeometry::HorizontalShape(int x, int y, int t, int T, int a) {
    // Pointed ends sit a quarter of t from the edge; negative t grows the shape upward, as the
    // bottom segment does from H_.
    const int c = y + RoundHalfEven(t, 4);
    return {QPoint(x, c),     QPoint(x + T / 2, y),     QPoint(x + a - T / 2, y),
            QPoint(x + a, c), QPoint(x + a - T, y + t), QPoint(x + T, y + t)};
}

SegmentPolygon LcdGeometry::MiddleShape(int x, int y, int T, int a) {
    const int c = y + RoundHalfEven(T, 2);
    return {QPoint(x, c),     QPoint(x + T, y),         QPoint(x + a - T, y),
            QPoint(x + a, c), QPoint(x + a - T, y + T), QPoint(x + T, y + T)};
}

SegmentPolygon LcdGeometry::VerticalShape(int x, int y, int t, int T, int b) {
    // Negative t grows the shape leftward, as the right-hand segments do from x + w_.
    const int c = x + RoundHalfEven(t, 4);
    return {QPoint(c, y),     QPoint(x, y + T / 2),     QPoint(x, y + b - T / 2),
            QPoint(c, y + b), QPoint(x + t, y + b - T), QPoint(x + t, y + T)};
}

SegmentPolygon LcdGeometry::Segment(int i, int s) const {
    const int x = DigitLeft(i);
    const int T = p_.segmentWidth;
    const int gx = p_.gapX, gy = p_.gapY;
    // Segments: 1 top, 2 upper left, 3 upper right, 4 middle, 5 lower left, 6 lower right, 7
    // bottom; other numbers give an empty polygon.
    switch (s) {
        case 1:
            return HorizontalShape(x + gx, 0, T, T, a_);
        case 7:
            return HorizontalShape(x + gx, H_, -T, T, a_);
        case 4:
            return MiddleShape(x + gx, H_ / 2 - T / 2, T, a_);
        case 2:
            return VerticalShape(x, gy, T, T, b_);
        case 5:
            return VerticalShape(x, H_ / 2 + gy, T, T, b_);
        case 3:
            return VerticalShape(x + w_, gy, -T, T, b_);
        case 6:
            return VerticalShape(x + w_, H_ / 2 + gy, -T, T, b_);
        default:
            return {};
    }
}

std::uint8_t LcdGeometry::LitSegments(char c) {
    auto bits = [](std::initializer_list<int> segs) {
        std::uint8_t m = 0;
        // Segment s sets bit s - 1: '7' lights 1, 3 and 6, giving 1 + 4 + 32 = 37; space and other
        // characters light nothing.
        for (int s : segs) m |= static_cast<std::uint8_t>(1u << (s - 1));
        return m;
    };
    switch (c) {
        case '0':
            return bits({1, 2, 3, 5, 6, 7});
        case '1':
            return bits({3, 6});
        case '2':
            return bits({1, 3, 4, 5, 7});
        case '3':
            return bits({1, 3, 4, 6, 7});
        case '4':
            return bits({2, 3, 4, 6});
        case '5':
            return bits({1, 2, 4, 6, 7});
        case '6':
            return bits({1, 2, 4, 5, 6, 7});
        case '7':
            return bits({1, 3, 6});
        case '8':
            return bits({1, 2, 3, 4, 5, 6, 7});
        case '9':
            return bits({1, 2, 3, 4, 6, 7});
        case '-':
            return bits({4});
        default:
            return 0;
    }
}

LcdGeometry::Shade LcdGeometry::ShadeOf(int digitNum, int i, int s, char c) {
    if (IsLit(c, s)) return Shade::On;
    // With three digits the first place draws unlit segments as Background, except the middle one,
    // which stays Off.
    if (digitNum == 3 && i == 1 && s != 4) return Shade::Background;
    return Shade::Off;
}

std::string LcdGeometry::Filter(const std::string& text) {
    for (char ch : text)
        if (!((ch >= '0' && ch <= '9') || ch == '-' || ch == ' ')) return {};
    return text;
}

std::string LcdGeometry::Pad(const std::string& value, int n) {
    if (n <= 0) return {};
    std::string out = value;
    if (out.empty()) {
        out.assign(static_cast<size_t>(n), ' ');
    } else if (static_cast<int>(out.size()) < n) {
        // Left padding uses zeros only for one or two places: "5" becomes "05" for 2, "   5" for
        // 4; longer values keep their first n characters.
        out.insert(0, static_cast<size_t>(n) - out.size(), n <= 2 ? '0' : ' ');
    }
    out.resize(static_cast<size_t>(n));
    return out;
}

}  // namespace zv
