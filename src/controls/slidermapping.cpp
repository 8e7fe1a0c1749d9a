/*
 * Converts between slider values and thumb offsets, rounding halves to even, and mirrors offsets
 * for vertical sliders so their minimum sits at the bottom.
 */
#include "controls/slidermapping.h"

#include <algorithm>

#include "controls/lcdgeometry.h"  // RoundHalfEven

namespace zv {

int SliderMapping::ValueToOffset(int value) const {
    const long long range = static_cast<long long>(maxValue) - minValue;
    // For example, range 0..100 over 164 pixels: value 25 gives 164 * 25 / 100 = 41.
    int o = range > 0 ? RoundHalfEven(static_cast<long long>(travel) * (value - minValue), range) : 0;
    // Measured from the bottom: client 24, thumb 10 and offset 0 give 14.
    if (vertical) o = clientLength - o - thumbLength;
    return std::max(o, 0);
}

int SliderMapping::OffsetToValue(int offset) const {
    int o = offset;
    if (vertical) o = clientLength - o - thumbLength;
    const long long range = static_cast<long long>(maxValue) - minValue;
    // A ruler no longer than the thumb has no travel: every offset is the minimum.
    int v = travel > 0 ? RoundHalfEven(static_cast<long long>(o) * range, travel) : 0;
    v = std::max(v, 0) + minValue;
    return std::min(v, maxValue);
}

int SliderMapping::FirstOffset() const {
    if (!vertical) return 0;
    return std::min(ValueToOffset(maxValue), ValueToOffset(minValue));
}

int SliderMapping::LastOffset() const {
    if (!vertical) return std::max(travel, 0);
    return std::max(ValueToOffset(maxValue), ValueToOffset(minValue));
}

int SliderMapping::SnapOffset(int wanted) const {
    const int first = FirstOffset(), last = LastOffset();
    const int o = std::clamp(wanted, first, std::max(first, last));
    // The round trip through the value snaps to the nearest value's pixel; the min keeps the
    // result on the track.
    return std::min(ValueToOffset(OffsetToValue(o)), last);
}

}  // namespace zv
