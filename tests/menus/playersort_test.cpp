// The player-list sort: each key's value and direction, the keys' setting and the empty places.
#include "menus/playersort.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "database/funcs.h"
#include "database/player.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "query/transfers.h"
#include "support/database.h"
#include "support/daywalker.h"
#include "support/world.h"

namespace {

// Checks the player-list sort from single keys up to whole lists. One key's comparison is tested
// against values read through the database getters, then the special cases for shirts and overseas
// clubs. After that come the rules for filling the global SortKeyList, and last the sort that uses
// it. A comparison gives -1 when the first player goes first, 1 when the second does and 0 for a
// tie. SetSortKeys must run before a list is sorted, because the keys stay set from one call to
// the next.
class PlayerSortTest : public SeasonTest {};

TEST_F(PlayerSortTest, EachKeyOrdersByItsValueInItsDirection) {
    const World world = BuildWorld({.divisions = 1, .squadSize = 20});
    using Value = std::function<int64_t(int16_t)>;
    // These keys compare as signed 16-bit numbers, so the expected value is cut down the same way:
    // 40000 would count as -25536 and sort below 1. Player value, key 4, is compared at full
    // width.
    auto i16 = [](int32_t v) { return int64_t(int16_t(v)); };
    struct Key {
        uint16_t key;
        Value value;
        int direction; // -1 descending: the higher value goes first
    };
    // A player without a shirt counts as 200, above the numbers 1 to 16 given out below, so the
    // ascending shirt key puts him last.
    std::vector<Key> keys = {
        {0, [](int16_t p) { return int64_t(p); }, -1},
        {2, [&](int16_t p) { return i16(TBX_GetPlayerAge(p)); }, -1},
        {4, [](int16_t p) { return int64_t(TBX_GetPlayerValue(p)); }, -1},
        {5, [](int16_t p) { return int64_t(TBX_GetSide(p)); }, -1},
        {6, [](int16_t p) { return int64_t(TBX_GetPositionType(p)); }, 1},
        {22, [](int16_t p) { return int64_t(TBX_GetPlayerPersonalityStat(p, 15)); }, -1},
        {23, [](int16_t p) { return int64_t(TBX_GetPlayerPersonalityStat(p, 19)); }, -1},
        {24, [](int16_t p) { return int64_t(TBX_GetPlayerPersonalityStat(p, 20)); }, -1},
        {25, [&](int16_t p) { return TBX_GetPlayerShirt(p) == 0 ? 200 : i16(TBX_GetPlayerShirt(p)); }, 1},
        {26, [&](int16_t p) { return i16(TBX_GetPlayerClub(p)); }, 1},
        {27, [&](int16_t p) { return i16(TBX_GetPlayerWage(p)); }, -1},
        {28, [&](int16_t p) { return i16(TBX_GetPlayerContract(p)); }, -1},
        {29, [&](int16_t p) { return i16(TBX_GetPlayerPerf(p)); }, -1},
    };
    // Keys 7 to 14 are the stats 0 to 7, and the next loop maps 15 to 21 to the stats 8 to 14. The
    // lambda copies k because it is called after the loop variable is gone.
    for (int16_t k = 0; k < 8; ++k)
        keys.push_back(
            {uint16_t(7 + k), [k](int16_t p) { return int64_t(TBX_GetPlayerAbilityStat(p, k)); }, -1});
    for (int16_t k = 8; k < 15; ++k)
        keys.push_back(
            {uint16_t(7 + k), [k](int16_t p) { return int64_t(TBX_GetPlayerPhysicalStat(p, k)); }, -1});
    // The search list's score and marks are 0 for everybody until it is built; 30 is no key.
    for (uint16_t k : {1, 3, 30}) keys.push_back({k, [](int16_t) { return int64_t(0); }, -1});
    // Thirteen listed keys, eight and seven stats and three constant ones cover every number from
    // 0 to 30 once.
    ASSERT_EQ(keys.size(), 31u);

    // Give the squad players different shirts, wages, contracts and ratings, some without a shirt.
    std::vector<int16_t> players;
    // Forty players at 20 to a squad reach into a second club, without which the club key would
    // have no differing pairs.
    for (int16_t p = world.firstSquadPlayer; p < world.firstSquadPlayer + 40; ++p) {
        players.push_back(p);
        const int i = p - world.firstSquadPlayer;
        // Every fifth player has no shirt; the others get 1 to 16, for example 8 for i = 1 and 15
        // for i = 2. Repeated numbers provide ties.
        SetPlayerShirt(p, i % 5 == 0 ? 0 : 1 + (i * 7) % 16);
        SetPlayerContract(p, (i * 5) % 36);
        SetPlayerPerf(p, (i * 3) % 11);
    }
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        int differing = 0;
        for (int16_t a : players)
            for (int16_t b : players) {
                const int64_t va = k.value(a), vb = k.value(b);
                if (va != vb) ++differing;
                // With direction -1 and values 3 and 5 the result is 1, so the player with 5 goes
                // first; direction 1 turns that round. The loops take each pair both ways and each
                // player against himself, so symmetry and ties are covered too.
                const int expected = va == vb ? 0 : (va < vb ? -k.direction : k.direction);
                ASSERT_EQ(ComparePlayersByKey(k.key, a, b), expected) << a << " " << b;
            }
        // A key whose values were all equal would pass without testing its order. Only the three
        // constant keys may do so.
        if (k.key != 1 && k.key != 3 && k.key != 30) {
            EXPECT_GT(differing, 0);
        }
    }
}

TEST_F(PlayerSortTest, UnnumberedPlayersFollowTheLastShirtAndOverseasPlayersSortByFileId) {
    AddClub(3, {});
    const int16_t a = AddFullPlayer({.club = 3, .shirt = 16});
    const int16_t b = AddFullPlayer({.club = 3, .shirt = 0});
    const int16_t c = AddFullPlayer({.club = 3, .shirt = 1});
    EXPECT_EQ(ComparePlayersByKey(kSortShirt, a, b), -1);
    EXPECT_EQ(ComparePlayersByKey(kSortShirt, c, a), -1);
    EXPECT_EQ(ComparePlayersByKey(kSortShirt, b, c), 1);
    // Overseas players are placed by their file ids, against each other and against club numbers.
    const int16_t d = AddFullPlayer({.club = 252});
    const int16_t e = AddFullPlayer({.club = 252});
    // Club 252 marks both players as overseas, so their club numbers alone would tie; the file ids
    // 7 and 2 decide.
    SetPlayerFileId(d, 7);
    SetPlayerFileId(e, 2);
    EXPECT_EQ(ComparePlayersByKey(kSortClub, d, e), 1);
    EXPECT_EQ(ComparePlayersByKey(kSortClub, a, d), -1); // club 3 before file id 7
    EXPECT_EQ(ComparePlayersByKey(kSortClub, e, a), -1); // file id 2 before club 3
}

// Key 30 means no key: it is skipped, the rest close up, and repeating it is no duplicate. A real
// key given twice stops the filling with result 0 but keeps what came before: 1, 2, 1, 4, 5 leaves
// 1, 2 and three 30s, and 4 and 5 are never added.
TEST(PlayerSortKeys, AddsInOrderUntilADuplicateOrAFullList) {
    const struct {
        std::array<uint16_t, 5> in;
        int16_t result;
        std::array<uint16_t, 5> list;
    } cases[] = {
        {{30, 30, 30, 30, 30}, 1, {30, 30, 30, 30, 30}}, {{4, 4, 2, 30, 30}, 0, {4, 30, 30, 30, 30}},
        {{6, 10, 0, 30, 30}, 1, {6, 10, 0, 30, 30}},     {{30, 25, 30, 0, 30}, 1, {25, 0, 30, 30, 30}},
        {{1, 2, 3, 4, 5}, 1, {1, 2, 3, 4, 5}},           {{1, 2, 1, 4, 5}, 0, {1, 2, 30, 30, 30}},
    };
    for (const auto& c : cases) {
        // Old contents of 9 show that unused places are reset to 30 and not just left alone.
        SortKeyList = {9, 9, 9, 9, 9};
        EXPECT_EQ(SetSortKeys(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4]), c.result);
        EXPECT_EQ(SortKeyList, c.list);
    }
}

TEST_F(PlayerSortTest, EmptyPlacesGoLastAndTheKeysDecideInTurn) {
    AddClub(3, {});
    const int16_t a = AddFullPlayer({.club = 3, .position = 0, .shirt = 5});
    const int16_t b = AddFullPlayer({.club = 3, .position = 5, .shirt = 2});
    const int16_t c = AddFullPlayer({.club = 3, .position = 5, .shirt = 9});
    const int16_t d = AddFullPlayer({.club = 3, .position = 1, .shirt = 0});
    std::array<int16_t, 8> list = {-1, c, -1, d, b, -1, a, -1};
    // Position type puts a first and d second, even though d has no shirt. It ties b with c, and
    // shirt 2 then goes before shirt 9.
    ASSERT_EQ(SetSortKeys(kSortPositionType, kSortShirt, kSortPlayerNumber, 30, 30), 1);
    SortPlayerList(list);
    EXPECT_EQ(list, (std::array<int16_t, 8>{a, d, b, c, -1, -1, -1, -1}));
    // Without keys nothing but the empty places moves.
    ASSERT_EQ(SetSortKeys(30, 30, 30, 30, 30), 1);
    std::array<int16_t, 3> single = {-1, -1, b};
    SortPlayerList(single);
    EXPECT_EQ(single, (std::array<int16_t, 3>{b, -1, -1}));
    // The comparison takes pointers to list places and handles -1 before looking at keys: two
    // empty places tie, and an empty one follows a player. With the keys cleared above, two
    // different players tie as well.
    int16_t x = -1, y = -1;
    EXPECT_EQ(ComparePlayersByKeys(&x, &y), 0);
    EXPECT_EQ(ComparePlayersByKeys(&x, &a), 1);
    EXPECT_EQ(ComparePlayersByKeys(&a, &x), -1);
    EXPECT_EQ(ComparePlayersByKeys(&a, &b), 0);
}

} // namespace
