#include <gtest/gtest.h>

#include <vector>

#include "platform/random.h"

namespace {

TEST(GameRandom, ClassicSequenceFromASeed) {
    SeedGameRandom(1);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) got.push_back(GameRandom());
    EXPECT_EQ(got, (std::vector<int>{16838, 5758, 10113, 17515, 31051}));
}

TEST(GameRandom, StaysInRangeAndRepeatsForTheSameSeed) {
    SeedGameRandom(123456789);
    std::vector<int> first;
    int high = 0;
    for (int i = 0; i < 100000; ++i) {
        int r = GameRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, GAME_RAND_MAX);
        high = std::max(high, r);
        if (i < 10) first.push_back(r);
    }
    EXPECT_EQ(high, GAME_RAND_MAX);
    SeedGameRandom(123456789);
    for (int v : first) EXPECT_EQ(GameRandom(), v);
}

} // namespace
