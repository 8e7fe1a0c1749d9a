// Widget-free press-repeat rule of the button: a held button repeats its event after its press
// interval; a button whose interval is the default 400 ms speeds up: 200, 190, 180 ... 100 ms,
// then as fast as the timer goes (1 ms). Plain functions; any thread.
#pragma once

#include <vector>

namespace zv {

// The interval after a repeat, given the interval saved at mouse-down and the current one.
// Only a saved interval of exactly 400 speeds up; any other repeats at a constant rate.
int NextPressInterval(int savedInterval, int current);

// The times (ms after the press) of the first `count` firings of a button held down with the
// given press interval, on a timer that keeps its intervals exactly.
std::vector<int> PressRepeatTimes(int pressInterval, int count);

}  // namespace zv
