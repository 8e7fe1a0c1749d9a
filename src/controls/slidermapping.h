// Widget-free value/offset mapping of the slider: an integer value range spread over the pixels
// of the ruler's travel, halves rounding to even, the thumb snapping to the nearest value's pixel.
// Plain values; any thread.
#pragma once

namespace zv {

struct SliderMapping {
    int minValue = 0;
    int maxValue = 164;
    int travel = 164;       // L = ruler length - thumb length along the track
    bool vertical = false;  // vertical sliders have their minimum at the bottom
    int clientLength = 24;  // control height (used by vertical sliders)
    int thumbLength = 0;    // thumb height (used by vertical sliders)

    // The thumb's offset (pixels from the left or top edge) for a value; at least 0.
    int ValueToOffset(int value) const;
    // The value for a thumb offset, within minValue..maxValue.
    int OffsetToValue(int offset) const;
    // Where the thumb goes for a wanted offset: clamped to the track, snapped to the nearest
    // value's pixel, clamped again.
    int SnapOffset(int wanted) const;
    // The offsets of the track's ends (first <= last): 0..L for a horizontal slider, and for a
    // vertical one the offsets of MaxValue and MinValue.
    int FirstOffset() const;
    int LastOffset() const;
};

}  // namespace zv
