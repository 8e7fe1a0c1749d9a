// The shuffle order: every row once, the shuffle counter, and uniformity checked with
// chi-square tests over many shuffles (never a fixed sequence).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "playlist/playlistshuffle.h"

using zv::playlist::PlaylistShuffle;

namespace {
// Chi-square statistic of observed counts against one common expected count.
double ChiSquare(const std::vector<int>& observed, double expected) {
    double chi = 0;
    for (int o : observed) chi += (o - expected) * (o - expected) / expected;
    return chi;
}
}  // namespace

TEST(PlaylistShuffle, OrderHoldsEveryRowOnceAndCountWrapsAbove100) {
    PlaylistShuffle s;
    EXPECT_EQ(s.Count(), 0);
    s.RandNum(7);
    ASSERT_EQ(s.Order().size(), 7u);
    std::set<std::string> seen(s.Order().begin(), s.Order().end());
    EXPECT_EQ(seen, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(s.Count(), 1);

    s.SetCount(100);
    s.RandNum(3);
    EXPECT_EQ(s.Count(), 101);
    s.RandNum(3);  // above 100: restarts at 0, then rises
    EXPECT_EQ(s.Count(), 1);

    s.RandNum(0);
    EXPECT_TRUE(s.Order().empty());
    s.RandNum(1);
    EXPECT_EQ(s.Order(), std::vector<std::string>{"0"});
}

TEST(PlaylistShuffle, OnePassIsAUniformPermutation) {
    // 4 items: 24 permutations, each expected 1000 times out of 24000 passes of the identity.
    PlaylistShuffle s;
    std::map<std::vector<int>, int> counts;
    const int runs = 24000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> order{0, 1, 2, 3};
        s.ShufflePass(order);
        ++counts[order];
    }
    ASSERT_EQ(counts.size(), 24u);
    std::vector<int> observed;
    for (auto& [perm, n] : counts) observed.push_back(n);
    // 23 degrees of freedom: 49.7 is the 0.1 % critical value.
    EXPECT_LT(ChiSquare(observed, runs / 24.0), 49.7);
}

TEST(PlaylistShuffle, RandNumGivesEveryOrderEquallyOften) {
    // 5 rows: 120 orders, 12000 shuffles, each order expected 100 times.
    PlaylistShuffle s;
    std::map<std::vector<std::string>, int> counts;
    const int runs = 12000;
    for (int i = 0; i < runs; ++i) {
        s.RandNum(5);
        ++counts[s.Order()];
    }
    ASSERT_EQ(counts.size(), 120u);
    std::vector<int> observed;
    for (auto& [perm, n] : counts) observed.push_back(n);
    // 119 degrees of freedom: 173 is the 0.1 % critical value.
    EXPECT_LT(ChiSquare(observed, runs / 120.0), 173.0);
}

TEST(PlaylistShuffle, EveryRowIsEquallyLikelyAtEveryPosition) {
    // A playlist of 12 rows (header included): row r lands at position p with chance 1/12.
    PlaylistShuffle s;
    const int n = 12, runs = 6000;
    std::vector<int> cells(n * n, 0);
    for (int i = 0; i < runs; ++i) {
        s.RandNum(n);
        for (int p = 0; p < n; ++p) ++cells[p * n + std::stoi(s.Order()[p])];
    }
    // (n-1)^2 = 121 degrees of freedom: 170 is above the 0.1 % critical value (about 168).
    EXPECT_LT(ChiSquare(cells, runs / double(n)), 170.0);
}

TEST(PlaylistShuffle, UniformPickCoversItsRangeEvenly) {
    PlaylistShuffle s;
    const int bound = 7, runs = 70000;
    std::vector<int> counts(bound, 0);
    for (int i = 0; i < runs; ++i) {
        const uint32_t v = s.Uniform(bound);
        ASSERT_LT(v, static_cast<uint32_t>(bound));
        ++counts[v];
    }
    // 6 degrees of freedom: 22.5 is the 0.1 % critical value.
    EXPECT_LT(ChiSquare(counts, runs / double(bound)), 22.5);
    EXPECT_EQ(s.Uniform(1), 0u);
}

TEST(PlaylistShuffle, LongPlaylistShufflesQuickly) {
    // The stirring passes are bounded, so 5,000 rows stay a matter of milliseconds: here only
    // that the result is still a permutation of every row.
    PlaylistShuffle s;
    s.SetCount(100);
    s.RandNum(5000);
    std::vector<int> rows;
    for (const std::string& t : s.Order()) rows.push_back(std::stoi(t));
    std::sort(rows.begin(), rows.end());
    std::vector<int> expected(5000);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(rows, expected);
}
