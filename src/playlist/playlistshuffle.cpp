#include "playlist/playlistshuffle.h"

#include <algorithm>
#include <utility>

namespace zv::playlist {

PlaylistShuffle::PlaylistShuffle() {
    // Knuth's subtractive initialisation from a fixed seed; the table is then warmed up.
    uint32_t mj = 161803398u;
    lag_[54] = mj;
    uint32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        const int ii = (21 * i) % 55 - 1 < 0 ? 54 : (21 * i) % 55 - 1;
        lag_[ii] = mk;
        mk = mj - mk;
        mj = lag_[ii];
    }
    for (int round = 0; round < 4; ++round)
        for (int i = 0; i < 55; ++i) lag_[i] -= lag_[(i + 31) % 55];
    lagI_ = 0;
    lagJ_ = 31;
}

uint32_t PlaylistShuffle::NextLagged() {
    // x[n] = x[n-55] - x[n-24] (mod 2^32).
    lag_[lagI_] -= lag_[lagJ_];
    const uint32_t v = lag_[lagI_];
    lagI_ = lagI_ == 54 ? 0 : lagI_ + 1;
    lagJ_ = lagJ_ == 54 ? 0 : lagJ_ + 1;
    return v;
}

uint32_t PlaylistShuffle::Uniform(uint32_t bound) {
    if (bound <= 1) return 0;
    // Reject the top partial block so that every value is equally likely.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % bound + 1) % bound;
    uint32_t v;
    do {
        // The high bits of a lagged generator are its best; mix them down.
        v = NextLagged();
        v ^= v >> 16;
    } while (v > limit);
    return v % bound;
}

uint32_t PlaylistShuffle::NextCongruential() {
    mcgState_ = mcgState_ * 22695477u + 1u;
    return (mcgState_ >> 16) & 0x7FFFu;
}

void PlaylistShuffle::ShufflePass(std::vector<int>& order) {
    for (size_t p = 1; p < order.size(); ++p)
        std::swap(order[p], order[Uniform(static_cast<uint32_t>(p + 1))]);
}

void PlaylistShuffle::RandNum(int count) {
    order_.clear();
    if (count <= 0) return;
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    ShufflePass(order);

    int64_t r = NextCongruential() % static_cast<uint32_t>(count);
    if (count_ > 100) count_ = 0;
    ++count_;
    r *= count_;
    int64_t passes = r + 1;
    const int64_t budget = std::max<int64_t>(1, kMaxExtraSwaps / count);
    passes = std::min(passes, budget);
    for (int64_t k = 0; k < passes; ++k) ShufflePass(order);

    order_.reserve(order.size());
    for (int v : order) order_.push_back(std::to_string(v));
}

}  // namespace zv::playlist
