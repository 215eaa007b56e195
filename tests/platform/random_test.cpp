/*
 * Checks the game's random generator, its scripted draws and its view counterpart against known
 * sequences and against plain single draws. The generator's state is global, so a comparison seeds
 * it, runs one way, seeds it again with the same value and runs the other way. Equal results are
 * not enough: GameRandomState or the next draw must match too, since a shortcut that used one draw
 * too many would shift everything after it. Scripts are global as well and are dropped by passing
 * an empty one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "platform/random.h"

namespace {

TEST(GameRandom, ClassicSequenceFromASeed) {
    SeedGameRandom(1);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) got.push_back(GameRandom());
    // The portable example of rand in the C standard gives these same five numbers for seed 1, so
    // a change to the multiplier, increment or shift shows up here.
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
    // The top value must really turn up within the 100,000 draws, which shows that the range
    // includes GAME_RAND_MAX.
    EXPECT_EQ(high, GAME_RAND_MAX);
    SeedGameRandom(123456789);
    for (int v : first) EXPECT_EQ(GameRandom(), v);
}

TEST(GameRandom, AScriptIsDrawnFirstAndLeavesTheSequenceWhereItWas) {
    SeedGameRandom(1);
    const int script[] = {7, 0, GAME_RAND_MAX};
    ScriptGameRandom(script);
    EXPECT_EQ(ScriptedDrawsLeft(), 3);
    EXPECT_EQ(GameRandom(), 7);
    EXPECT_EQ(GameRandom(), 0);
    EXPECT_EQ(GameRandom(), GAME_RAND_MAX);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(GameRandom(), 16838); // the seeded sequence goes on as if nothing was scripted
    ScriptGameRandom(script);
    // An empty script discards the three values still waiting. Only one seeded draw has been made
    // so far, so the next is the second of the sequence, 5758.
    ScriptGameRandom({});
    EXPECT_EQ(GameRandom(), 5758);
}

// Draws looked at ahead are those the calls would give, and taking some leaves the generator where that
// many calls would; with a script the script's values come first, then the generator's, in one stream.
TEST(GameRandom, DrawsSeenAheadAreTheCallsDrawsAndTakingThemAdvancesAsTheCallsWould) {
    for (const int taken : {0, 1, 2, 3}) {
        SeedGameRandom(99);
        std::vector<int> calls;
        // Five calls cover each index used below, the highest being 3, the draw that follows after
        // taking all three.
        for (int k = 0; k < 5; ++k) calls.push_back(GameRandom());
        SeedGameRandom(99);
        const GameRandomAhead<3> ahead;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(ahead.Peek(k), calls[static_cast<size_t>(k)]);
        // Taking 0 must leave the generator untouched although three draws were seen, so looking
        // ahead alone uses nothing up.
        ahead.Take(taken);
        EXPECT_EQ(GameRandom(), calls[static_cast<size_t>(taken)]) << taken;
    }
    for (const int taken : {0, 1, 2, 3}) {
        SeedGameRandom(1);
        const int script[] = {7, 300};
        ScriptGameRandom(script);
        const GameRandomAhead<3> ahead;
        EXPECT_EQ(ahead.Peek(0), 7);
        EXPECT_EQ(ahead.Peek(1), 300);
        EXPECT_EQ(ahead.Peek(2), 16838) << "after the script, the seeded sequence";
        ahead.Take(taken);
        // The stream as single calls would give it. Taking 1 leaves 300 next; taking 3 uses both
        // scripted values and one seeded draw, so 5758 follows.
        const std::vector<int> next = {7, 300, 16838, 5758};
        EXPECT_EQ(GameRandom(), next[static_cast<size_t>(taken)]) << taken;
        // After taking 0, the call above drew only the 7, and 300 would still be waiting.
        ScriptGameRandom({});
    }
}

// The view generator runs the same sequence on a state of its own: drawing from either leaves the other
// where it was.
TEST(ViewRandom, SameKindApartFromTheGameGenerator) {
    SeedGameRandom(77);
    SeedViewRandom(1);
    const uint32_t game = GameRandomState();
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) got.push_back(ViewRandom());
    EXPECT_EQ(got, (std::vector<int>{16838, 5758, 10113, 17515, 31051}));
    EXPECT_EQ(GameRandomState(), game);
    // The sixth view draw. It must come out the same below, where a game draw is slipped in
    // between the fifth and the sixth.
    const int next = ViewRandom();
    SeedViewRandom(1);
    for (int i = 0; i < 5; ++i) ViewRandom();
    GameRandom();
    EXPECT_EQ(ViewRandom(), next);
    // Shows that the game draw did move its own state, without which the check before it would
    // prove nothing.
    EXPECT_NE(GameRandomState(), game);
}

// A run peeked, skipped, summed or counted at once is the run of single draws, scripted values first.
TEST(GameRandom, RunsAtOnceAreTheSingleDraws) {
    for (uint32_t seed : {1u, 12345u, 0xdeadbeefu}) {
        // Modulus 1 makes every remainder 0 and every stride 1, while 40000 is above any draw, so
        // the remainder is the draw itself.
        for (int modulus : {1, 2, 3, 5, 10, 19, 20, 31, 1000, 1024, 1025, 32767, 40000}) {
            for (int scripted : {0, 3}) {
                SeedGameRandom(seed);
                const std::array<int, 3> script = {7, 32767, 2};
                ScriptGameRandom(std::span<const int>(script).first(static_cast<size_t>(scripted)));
                // The peeks must all come before the skip: each reads the same coming run and
                // leaves it in place.
                std::array<int, kGameRandomRun> peeked{};
                PeekGameRandom(peeked);
                const int32_t strides = PeekGameRandomStrides(modulus);
                std::array<int, kGameRandomRun> remainders{};
                PeekGameRandomRemainders(remainders, modulus);
                const int32_t ones = PeekGameRandomHits(kGameRandomRun, modulus, 1);
                const int32_t zeroesOfFirst9 = PeekGameRandomHits(9, modulus, 0);
                // Scripted values count as part of the run, so with three scripted the generator
                // itself moves three draws fewer.
                SkipGameRandom(kGameRandomRun);
                const uint32_t after = GameRandomState();

                // The skip used up the script as well as the draws, so both are set again before
                // the single draws.
                SeedGameRandom(seed);
                ScriptGameRandom(std::span<const int>(script).first(static_cast<size_t>(scripted)));
                int32_t want = 0;
                int32_t wantOnes = 0;
                int32_t wantZeroes = 0;
                for (int k = 0; k < kGameRandomRun; ++k) {
                    const int v = GameRandom();
                    EXPECT_EQ(peeked[static_cast<size_t>(k)], v) << seed << " draw " << k;
                    EXPECT_EQ(remainders[static_cast<size_t>(k)], v % modulus) << seed << " draw " << k;
                    // A stride is the remainder plus one, so it is never 0. With modulus 5 the
                    // scripted 7, 32767 and 2 each leave 2 and add 3, making 9 in all.
                    want += v % modulus + 1;
                    wantOnes += v % modulus == 1 ? 1 : 0;
                    // Only the first nine draws count here, which checks a hit count that ends
                    // inside the run.
                    wantZeroes += k < 9 && v % modulus == 0 ? 1 : 0;
                }
                EXPECT_EQ(strides, want) << seed << " modulus " << modulus;
                EXPECT_EQ(ones, wantOnes) << seed << " modulus " << modulus;
                EXPECT_EQ(zeroesOfFirst9, wantZeroes) << seed << " modulus " << modulus;
                EXPECT_EQ(GameRandomState(), after);
                ScriptGameRandom({});
            }
        }
    }
    SeedGameRandom(9);
    SkipGameRandom(5);
    const uint32_t skipped = GameRandomState();
    SeedGameRandom(9);
    for (int k = 0; k < 5; ++k) GameRandom();
    EXPECT_EQ(GameRandomState(), skipped);
}

// The walk that takes whole runs lands where the walk of single strides lands, with the same draws:
// stops at the start, within the first run, far down the table, past its end, or none.
TEST(GameRandom, TheStrideWalkIsTheWalkOfSingleStrides) {
    const int32_t end = 3000;
    // The last set lies at or beyond the end of 3000, so its stops must never be reported, even if
    // a stride lands on 3001.
    const std::vector<std::vector<int16_t>> stopSets = {
        {},          {0}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {40}, {1500}, {2990, 2995, 2999}, {700, 1400, 2100},
        {3000, 3001}};
    for (uint32_t seed : {3u, 77u, 0xfeedu}) {
        for (int32_t modulus : {5, 10}) {
            for (const auto& stops : stopSets) {
                SeedGameRandom(seed);
                const int32_t walked = WalkRandomStrides(stops, modulus, end);
                const uint32_t after = GameRandomState();

                SeedGameRandom(seed);
                int32_t want = -1;
                // The first draw gives the start itself, 0 to modulus - 1, without the added one,
                // so index 0 can be hit.
                for (int32_t k = GameRandom() % modulus; k < end;) {
                    // The stop is looked for before the next stride is drawn, so a walk that ends
                    // on a stop uses no further draw. Drawing first would give the same index but
                    // a different state. Running past the end leaves -1.
                    if (std::find(stops.begin(), stops.end(), k) != stops.end()) {
                        want = k;
                        break;
                    }
                    const int32_t stride = GameRandom() % modulus + 1;
                    k += stride;
                }
                EXPECT_EQ(walked, want) << seed << " modulus " << modulus;
                EXPECT_EQ(GameRandomState(), after) << seed << " modulus " << modulus;
            }
        }
    }
}

} // namespace
