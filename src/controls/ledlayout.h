// Widget-free layout of the indicator: where the 12 x 13 lamp and the caption go for each caption
// alignment. Plain values; any thread.
#pragma once

#include <QRect>

namespace zv {

// Where the caption goes (values 0..3).
enum TCaptionAlignment { caLeft = 0, caRight = 1, caTop = 2, caBottom = 3 };

struct LedLayout {
    QRect lamp;
    QRect caption;
    int textFlags = 0;  // Qt::AlignmentFlag | Qt::TextFlag for the caption
};

// The lamp and caption rectangles of a w x h indicator; integer halves truncate.
LedLayout ComputeLedLayout(TCaptionAlignment alignment, int w, int h);

}  // namespace zv
