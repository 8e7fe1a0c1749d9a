/*
 * Latches one pass flag across all checks and summarises a set of figures by sorted position.
 */
#include "support/benchverdict.h"

#include <algorithm>
#include <cstdio>

namespace zv::bench {

const char* Verdict::Check(bool ok) {
    passed_ = passed_ && ok;
    return ok ? "PASS" : "FAIL";
}

int Verdict::Finish() const {
    std::printf("\nverdict: %s\n", passed_ ? "PASS" : "FAIL");
    return ExitStatus();
}

Spread SpreadOf(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.count = values.size();
    // For an even count the median is the upper middle value. With 10 values p90 is index 9, the
    // largest.
    s.median = values[values.size() / 2];
    s.p90 = values[values.size() * 9 / 10];
    s.max = values.back();
    return s;
}

}  // namespace zv::bench
