// The shuffle order of the playlist: RandNum builds a random order of the row numbers
// 0..count-1 (row 0, the header, included; the decks skip it).
//
// Two generators, both unseeded (the same sequence in every run; the persisted shuffle count
// makes successive runs differ): a multiplicative congruential one (state * 22695477 + 1,
// result bits 16 to 30) picks how often the order is stirred, and a subtractive lagged
// generator with 55 entries drives the swaps. Each swap picks uniformly (rejection sampling),
// so every shuffle pass, and therefore the whole order, is a uniform random permutation.
// UI thread (one instance per playlist).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zv::playlist {

class PlaylistShuffle {
  public:
    PlaylistShuffle();

    // Builds the shuffle order for `count` rows (RandNum). count <= 0 gives an empty order.
    void RandNum(int count);

    // One Fisher-Yates pass over `order`: each position p from the second on is swapped with
    // a position chosen uniformly among 0..p.
    void ShufflePass(std::vector<int>& order);

    // Uniform in 0..bound-1 from the lagged generator (bound >= 1).
    uint32_t Uniform(uint32_t bound);
    // The congruential generator's next value, 0..32767.
    uint32_t NextCongruential();

    // The order as decimal row numbers, index 0 first.
    const std::vector<std::string>& Order() const { return order_; }
    // Index into Order(); -1 when exhausted or not started. The decks move it.
    int Cursor() const { return cursor_; }
    void SetCursor(int c) { cursor_ = c; }
    // The persisted shuffle counter ("RandNum" in the settings): above 100 it restarts at 0.
    int Count() const { return count_; }
    void SetCount(int c) { count_ = c; }

    // The extra passes of one RandNum are at most this many row swaps in all (one pass is
    // always made): the order is uniform after one pass, further passes only stir the
    // generator, and a long playlist must not hang the window.
    static constexpr int64_t kMaxExtraSwaps = 4'000'000;

  private:
    uint32_t NextLagged();

    uint32_t mcgState_ = 1;
    std::array<uint32_t, 55> lag_{};
    int lagI_ = 0, lagJ_ = 31;
    std::vector<std::string> order_;
    int cursor_ = -1;
    int count_ = 0;
};

}  // namespace zv::playlist
