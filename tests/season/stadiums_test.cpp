#include "season/stadiums.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/player.h"
#include "platform/bytes.h"
#include "season/finance.h"
#include "season/newgame.h"
#include "season/squadlist.h"
#include "support/database.h"

namespace {

using Stands = std::array<int32_t, kStands>;

class StadiumsTest : public DatabaseTest {
protected:
    static void SetGround(int16_t club, const Stands& styles, const Stands& capacities) {
        for (int k = 0; k < kStands; ++k) {
            SetStandStyle(club, k, styles[static_cast<size_t>(k)]);
            SetStandCapacity(club, k, capacities[static_cast<size_t>(k)]);
        }
    }
    static Stands Styles(int16_t club) {
        Stands s;
        for (int k = 0; k < kStands; ++k) s[static_cast<size_t>(k)] = GetStandStyle(club, k);
        return s;
    }
    static Stands Capacities(int16_t club) {
        Stands s;
        for (int k = 0; k < kStands; ++k) s[static_cast<size_t>(k)] = GetStandCapacity(club, k);
        return s;
    }
    static int32_t Places(int16_t club) {
        int32_t places = 0;
        for (int32_t c : Capacities(club)) places += 1000 * c;
        return places;
    }
};

TEST_F(StadiumsTest, TheStandsOfANewGameComeFromTheStadiumsCapacity) {
    struct Case {
        uint32_t capacity;
        int16_t division;
        Stands styles, capacities;
    };
    const std::vector<Case> cases = {
        // Ends of 1,699 cut to 1,000 stay in style 0; sides of 3,000 and 4,000 are too big for it.
        {9999, 1, {0, 0, 1, 1}, {1, 1, 3, 4}},
        {9999, 0, {2, 2, 2, 2}, {1, 1, 3, 4}},
        {0, 3, {0, 0, 0, 0}, {1, 1, 1, 1}},
        // Ends of 2,550 cut to 2,000 fit style 1; sides of 5,000 and 6,000 need style 2.
        {15000, 2, {1, 1, 2, 2}, {2, 2, 5, 6}},
        {80000, 0, {7, 7, 7, 7}, {13, 13, 27, 27}},
        // Too big even for style 7: no style 8, and the stands hold what style 7 can.
        {200000, 0, {7, 7, 7, 7}, {20, 20, 29, 29}},
        {4000000000u, 4, {7, 7, 7, 7}, {20, 20, 29, 29}},
    };
    AddClub(0);
    AddSmallClub(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + " in division " + std::to_string(c.division));
        for (int16_t club : {0, 1}) {
            PutU32LE(TeamFile[static_cast<size_t>(club)].data() + 16, c.capacity);
            PutU16LE(TeamFile[static_cast<size_t>(club)].data() + 8, static_cast<uint16_t>(c.division));
            SetDefaultStands(club);
            EXPECT_EQ(Styles(club), c.styles) << club;
            EXPECT_EQ(Capacities(club), c.capacities) << club;
        }
    }
}

TEST_F(StadiumsTest, ARepFollowsItsCrowds) {
    const struct {
        int32_t rep, crowd, after;
    } cases[] = {{20, 30000, 21}, {20, 20999, 20}, {11, 10999, 10}, {3, 0, 3}, {63, 63999, 63}};
    for (auto c : cases) {
        ResetDatabaseState();
        AddClub(0, {.rep = c.rep});
        SetGround(0, {7, 7, 7, 7}, {20, 20, 29, 29}); // room for any crowd: no building
        SetClubAvgAtt(0, c.crowd);
        UpdateClubStadiums();
        EXPECT_EQ(GetClubRep(0), c.after) << c.rep << " " << c.crowd;
    }
}

// The board builds when the crowds pass nine tenths of the places, with half of the balance less four
// weeks of its own squad's wages, in blocks of 1,000 places to stands with more than 1,000 free.
TEST_F(StadiumsTest, TheBoardBuildsWhenTheCrowdsOutgrowTheGround) {
    struct Case {
        const char* name;
        Stands styles, capacities;
        int32_t balance;
        int32_t crowd; // 0: one more than nine tenths of the places
        Stands stylesAfter, capacitiesAfter;
        int32_t paid, received;
    };
    const std::vector<Case> cases = {
        {"crowds at nine tenths",
         {2, 2, 2, 2},
         {2, 2, 6, 6},
         10000000,
         14400,
         {2, 2, 2, 2},
         {2, 2, 6, 6},
         0,
         0},
        // Each stand has 2,000 free: one block each, side stands first, 100,000 a block.
        {"equal styles", {2, 2, 2, 2}, {2, 2, 6, 6}, 10000000, 0, {2, 2, 2, 2}, {3, 3, 7, 7}, 400000, 0},
        {"equal styles on a budget of 250,000",
         {2, 2, 2, 2},
         {2, 2, 6, 6},
         500000,
         0,
         {2, 2, 2, 2},
         {2, 2, 7, 7},
         200000,
         0},
        // Stand 2's style is the highest: it alone is built, 120,000 a block up to 1,000 free.
        {"stand 2 first", {2, 2, 3, 2}, {1, 1, 2, 1}, 10000000, 0, {2, 2, 3, 2}, {1, 1, 9, 1}, 840000, 0},
        {"stand 2 full, then stand 3",
         {2, 2, 3, 3},
         {1, 1, 10, 1},
         10000000,
         0,
         {2, 2, 3, 3},
         {1, 1, 10, 9},
         960000,
         0},
        {"an end stand of the highest style",
         {4, 1, 3, 3},
         {1, 1, 10, 10},
         10000000,
         0,
         {4, 1, 3, 3},
         {7, 1, 10, 10},
         960000,
         0},
        {"the last end stand",
         {1, 2, 1, 1},
         {2, 2, 4, 4},
         10000000,
         0,
         {1, 2, 1, 1},
         {2, 3, 4, 4},
         100000,
         0},
        // Places that cost nothing are built for nothing.
        {"styles whose places cost nothing",
         {1, 1, 1, 1},
         {0, 0, 0, 1},
         1000,
         0,
         {1, 1, 1, 1},
         {1, 1, 3, 3},
         0,
         0},
        {"no money", {2, 2, 2, 2}, {2, 2, 6, 6}, -1000, 0, {2, 2, 2, 2}, {2, 2, 6, 6}, 0, 0},
        // A full ground: stand 2 pulled down for style 3, a fifth of the old stand's worth back.
        {"a full ground rebuilt",
         {2, 2, 2, 2},
         {4, 4, 8, 8},
         4000000,
         0,
         {2, 2, 3, 2},
         {4, 4, 0, 8},
         1500000,
         200160},
        {"stand 3 after a higher stand 2",
         {2, 2, 3, 2},
         {4, 4, 10, 8},
         4000000,
         0,
         {2, 2, 3, 3},
         {4, 4, 10, 0},
         1500000,
         200160},
        {"stand 0 below stand 3",
         {2, 3, 2, 3},
         {4, 6, 8, 10},
         4000000,
         0,
         {3, 3, 2, 3},
         {0, 6, 8, 10},
         1500000,
         200080},
        {"stand 1 otherwise",
         {3, 2, 2, 2},
         {6, 4, 8, 8},
         4000000,
         0,
         {3, 3, 2, 2},
         {6, 0, 8, 8},
         1500000,
         200080},
        {"not enough for the new style",
         {2, 2, 2, 2},
         {4, 4, 8, 8},
         2599680,
         0,
         {2, 2, 2, 2},
         {4, 4, 8, 8},
         0,
         0},
        {"all of style 7 and full",
         {7, 7, 7, 7},
         {20, 20, 29, 29},
         100000000,
         0,
         {7, 7, 7, 7},
         {20, 20, 29, 29},
         0,
         0},
        // Stand 1's turn, and it is of style 7: no other stand instead.
        {"style 7 is not rebuilt",
         {7, 7, 6, 6},
         {20, 20, 20, 20},
         100000000,
         0,
         {7, 7, 6, 6},
         {20, 20, 20, 20},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDatabaseState();
        AddClub(0, {.balance = c.balance});
        SetGround(0, c.styles, c.capacities);
        SetClubAvgAtt(0, c.crowd > 0 ? c.crowd : Places(0) * 9 / 10 + 1);
        const LeagueMoney before = CountLeagueMoney();
        UpdateClubStadiums();
        EXPECT_EQ(Styles(0), c.stylesAfter);
        EXPECT_EQ(Capacities(0), c.capacitiesAfter);
        EXPECT_EQ(GetClubMiscOut(0), c.paid);
        EXPECT_EQ(GetClubMiscIn(0), c.received);
        EXPECT_EQ(GetClubBalance(0), c.balance - c.paid + c.received);
        EXPECT_EQ(CountLeagueMoney().Total(), before.Total()) << "money only moves";
    }
}

TEST_F(StadiumsTest, TheBoardBuildsOnlyWithoutTheStadiumClauseAndCountsItsOwnWages) {
    AddClub(0, {.balance = 10000000});
    AddClub(1, {.balance = 10000000});
    AddClub(2, {.balance = 1000000});
    for (int16_t club = 0; club < 3; ++club) {
        SetGround(club, {2, 2, 2, 2}, {2, 2, 6, 6});
        SetClubAvgAtt(club, 20000);
    }
    SetClubControl(1, 1);
    SetClubStadiumClause(1, 1);
    // Four weeks of a squad of 10 at 1,000 take all of club 2's 1,000,000.
    for (int k = 0; k < 10; ++k) AddFullPlayer({.club = 2, .wage = 1000});
    BuildSquadList(0); // another club's list built last
    UpdateClubStadiums();
    EXPECT_EQ(Capacities(0), (Stands{3, 3, 7, 7}));
    EXPECT_EQ(Capacities(1), (Stands{2, 2, 6, 6})) << "the manager's own plan decides";
    EXPECT_EQ(Capacities(2), (Stands{2, 2, 6, 6})) << "no money left after the wages";
}

} // namespace
