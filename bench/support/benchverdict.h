// The verdict of a bench run: each figure checked against its target, the word printed beside it,
// and the exit status (0 when every figure met its target, 1 otherwise).
#pragma once

#include <cstddef>
#include <vector>

namespace zv::bench {

class Verdict {
  public:
    // Each records the check and returns "PASS" or "FAIL" for the figure's line.
    const char* AtMost(double value, double target) { return Check(value <= target); }
    const char* AtLeast(double value, double target) { return Check(value >= target); }
    const char* Check(bool ok);

    bool Passed() const { return passed_; }
    int ExitStatus() const { return passed_ ? 0 : 1; }
    // Prints "\nverdict: PASS" (or FAIL) and returns the exit status.
    int Finish() const;

  private:
    bool passed_ = true;
};

// Middle, 90th percentile and largest of a set of figures (sorted here); zeros when empty.
struct Spread {
    double median = 0, p90 = 0, max = 0;
    std::size_t count = 0;
};
Spread SpreadOf(std::vector<double> values);

}  // namespace zv::bench
