/*
 * Works out, for one caption alignment, where the 12 x 13 lamp sits inside a w x h indicator and
 * which rectangle and text flags the caption gets. The lamp hugs the edge opposite the caption and
 * is centred on the other axis.
 */
#include "controls/ledlayout.h"

namespace zv {

LedLayout ComputeLedLayout(TCaptionAlignment alignment, int w, int h) {
    constexpr int kLampW = 12, kLampH = 13;
    LedLayout l;
    // Rectangles are given as (left, top) - (right, bottom) with the right and bottom edges excluded.
    auto span = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    };
    switch (alignment) {
        case caLeft:
            // For w = 100, h = 20 the lamp is (88, 3, 12, 13), since (20 - 13) / 2 truncates to 3.
            // The caption spans x 0..84, which leaves a three-pixel gap.
            l.lamp = QRect(w - kLampW, (h - kLampH) / 2, kLampW, kLampH);
            l.caption = span(0, 0, w - 15, h);
            l.textFlags = Qt::AlignLeft | Qt::AlignVCenter;
            break;
        case caRight:
            l.lamp = QRect(0, (h - kLampH) / 2, kLampW, kLampH);
            l.caption = span(15, 0, w, h);
            l.textFlags = Qt::AlignLeft | Qt::AlignVCenter;
            break;
        case caTop:
            l.lamp = QRect((w - kLampW) / 2, h - kLampH, kLampW, kLampH);
            l.caption = span(0, 0, w, h - 16);
            l.textFlags = Qt::AlignHCenter | Qt::AlignBottom;
            break;
        case caBottom:
            l.lamp = QRect((w - kLampW) / 2, 0, kLampW, kLampH);
            l.caption = span(0, 16, w, h);
            l.textFlags = Qt::AlignHCenter | Qt::AlignTop;
            break;
    }
    // An alignment outside the four cases leaves both rectangles null and gets only these flags.
    l.textFlags |= Qt::TextSingleLine | Qt::TextShowMnemonic;
    return l;
}

}  // namespace zv
