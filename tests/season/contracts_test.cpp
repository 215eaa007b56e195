#include <gtest/gtest.h>

#include "database/club.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/calendar.h"
#include "season/contracts.h"
#include "season/squadlist.h"
#include "support/database.h"

namespace {

class ContractsTest : public DatabaseTest {};

TEST_F(ContractsTest, TheExpectedWageFollowsClubDivisionAndAge) {
    AddClub(0, {.division = 0});
    AddClub(1, {.division = 3});
    AddClub(2, {.division = 5});
    // Curve 100: c x c / 250 = 40, t = 40 x 40 / 250 = 6.
    const int16_t p = AddFullPlayer({.club = 0, .age = 10, .reputation = 20, .abilityCurve = 100});
    SetPlayerTraining(p, 1000);
    const int32_t base = 8 * 6 + 1000 / 2 + 20 * 40;
    EXPECT_EQ(ComputePlayerWage(p, 0), base * 800 / 100);
    EXPECT_EQ(ComputePlayerWage(p, 1), base * 70 / 100);
    EXPECT_EQ(ComputePlayerWage(p, 2), 0);
    EXPECT_EQ(ComputePlayerWage(p, 254), 0);
    // A free agent: his age instead of his training, the first division's factor.
    EXPECT_EQ(ComputePlayerWage(p, 252), (8 * 6 + 10 * 208 + 20 * 40) * 800 / 100);
    // Older than 29: at age field 20 scaled by 100 / 159.
    SetPlayerAge(p, 20);
    EXPECT_EQ(ComputePlayerWage(p, 0), base * 800 / 100 * 100 / 159);
    // Never below 50.
    const int16_t q = AddFullPlayer({.club = 1, .age = 0, .reputation = 0, .abilityCurve = 0});
    SetPlayerTraining(q, 0);
    EXPECT_EQ(ComputePlayerWage(q, 1), 50);
}

TEST_F(ContractsTest, ClausesAreCertainForARunOutContractAndNeverForNoClub) {
    AddClub(0);
    ClubAvailablePlayers[0] = 20;
    const int16_t p = AddFullPlayer({.club = 0, .contract = 0});
    SeedGameRandom(3);
    for (int k = 0; k < 50; ++k) {
        EXPECT_EQ(DecidePlayerBRClause(p, 0), 1);
        EXPECT_EQ(DecidePlayerRRClause(p, 0), 1);
        EXPECT_EQ(DecidePlayerRRClause(p, 255), 0);
    }
    // Elsewhere: 1 in 13.
    int given = 0;
    for (int k = 0; k < 1300; ++k) given += DecidePlayerRRClause(p, 1);
    EXPECT_GT(given, 60);
    EXPECT_LT(given, 150);
}

TEST_F(ContractsTest, AShortSquadForcesClausesExceptInANewGamesQuietDays) {
    AddClub(0);
    AddClub(1);
    ClubAvailablePlayers[1] = 10;
    const int16_t p = AddFullPlayer({.club = 0, .contract = 40});
    SeasonCalendar.PlayedNation = 0;
    SeasonCalendar.DayNo = 5;
    int given = 0;
    for (int k = 0; k < 130; ++k) given += DecidePlayerBRClause(p, 1);
    EXPECT_LT(given, 40) << "not forced in the quiet days";
    SeasonCalendar.DayNo = 21;
    for (int k = 0; k < 20; ++k) EXPECT_EQ(DecidePlayerBRClause(p, 1), 1);
}

} // namespace
