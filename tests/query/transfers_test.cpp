#include "query/transfers.h"

#include <gtest/gtest.h>

#include "database/club.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "season/squadlist.h"
#include "season/transfermarket.h"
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

} // namespace
