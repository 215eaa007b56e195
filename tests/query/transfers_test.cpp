#include "query/transfers.h"

#include <gtest/gtest.h>

#include "database/club.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "season/finance.h"
#include "season/squadlist.h"
#include "season/transfermarket.h"
#include "season/valuation.h"
#include "support/database.h"

namespace {

class TransferQueryTest : public DatabaseTest {};

TEST_F(TransferQueryTest, TheMoneyLimitsAreThoseOfTheClubAskedAbout) {
    AddClub(0, {.balance = 1000000});
    AddClub(1, {.balance = 1000000});
    AddFullPlayer({.club = 0, .wage = 400, .shirt = 1}); // 10,000 a week
    AddFullPlayer({.club = 1, .wage = 10, .shirt = 1});
    // The list a screen finds is another club's: the query builds the one it needs.
    constexpr int32_t kBudget = (1000000 - 100 * 400) / 100 * 75;
    BuildSquadList(1);
    EXPECT_EQ(TBX_GetClubTransferBudget(0), kBudget);
    BuildSquadList(1);
    EXPECT_EQ(TBX_GetClubMaxWage(0), 12000 + (30 + 10) * (kBudget / 2000) / 63);
}

TEST_F(TransferQueryTest, ABidIsRecordedForThePlayerInTheSlot) {
    for (int p = 0; p < 10; ++p) AddFullPlayer({.club = 1});
    TBX_RecordBidInfo(7, 3);
    EXPECT_EQ(GetBidInfoPlayer(3), 7);
    EXPECT_EQ(TBX_FindBidInfo(7), 3);
    EXPECT_EQ(TBX_FindFreeBidInfo(), 0);
    TBX_ClearBidInfo(3);
    EXPECT_EQ(TBX_FindBidInfo(7), -1);
}

// The buying club's own wages come off the budget its offer is held to, whatever list a screen left.
TEST_F(TransferQueryTest, AClubsOfferIsHeldToItsOwnBudget) {
    for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
    SetFlatProfile(10, 100);
    AddClub(0, {.balance = 1000000});
    AddClub(1, {.balance = 2000000});
    SetClubControl(0, 1);
    const int16_t target = AddFullPlayer(
        {.club = 0, .position = 11, .age = 4, .wage = 100, .physicalStats = 10, .abilityStats = 10});
    SetPlayerCareerApps(target, 100);
    AddFullPlayer({.club = 1, .wage = 2000, .shirt = 1}); // 200,000 of four weeks' wages
    ASSERT_GT(GetPlayerMarketValue(target), 1500000);
    int16_t figure = 0;
    BuildSquadList(1);
    // The player is worth more than the budget of 1,350,000, taken as 1,300,000.
    const int32_t own = ComputeClubOffer(target, 5000000, 0, 1, &figure, 0);
    BuildSquadList(0);
    ASSERT_NE(ComputeClubOffer(target, 5000000, 0, 1, &figure, 0), own);
    EXPECT_EQ(TBX_ComputeClubOffer(target, 5000000, 0, 1, &figure, 0), own);
    EXPECT_EQ(own, RoundPriceToTwoDigits(1300000 - 10 * (5000000 - 1300000) / 100));
    EXPECT_GE(figure, 1);
    int16_t gap = 0;
    EXPECT_EQ(TBX_ComputeAskingPrice(target, 0, -1, -1, 0, 1, &gap),
              ComputeAskingPrice(target, 0, -1, -1, 0, 1, &gap));
}

} // namespace
