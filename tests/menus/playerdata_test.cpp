// Player Data's transfer and loan checks, one refusal at a time in their order, and what passing them
// does.
#include "menus/screens/playerdata.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/club.h"
#include "database/funcs.h"
#include "database/humanbusiness.h"
#include "database/player.h"
#include "database/texts.h"
#include "menus/screendata.h"
#include "query/humanbusiness.h"
#include "query/records.h"
#include "query/transfers.h"
#include "season/calendar.h"
#include "season/humanclub.h"
#include "season/leaguetable.h"
#include "support/daywalker.h"
#include "support/world.h"

namespace {

class TransferChecksTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        world = BuildWorld({.divisions = 2, .squadSize = 20});
        mine = world.divisions[1][0];
        seller = world.divisions[0][1];
        sameDivision = world.divisions[1][2];
        SetClubControl(mine, 1);
        CurrentManager = 1;
        TBX_ClearTodaysBids();
        for (int16_t d = 0; d < 2; ++d)
            for (size_t k = 0; k < DivisionList[size_t(d)].size(); ++k)
                DivisionList[size_t(d)][k] = k < world.divisions[size_t(d)].size()
                                                 ? uint8_t(world.divisions[size_t(d)][k])
                                                 : kNoTableClub;
        SeasonCalendar.DayNo = 20;
        SeasonCalendar.DeadlineDay = {100, 200, 300};
        SeasonCalendar.ReopenDay = {110, 210, 310};
    }
    // The first squad player of a club.
    int16_t PlayerOf(int16_t club, int k = 3) const {
        for (int16_t p = world.firstSquadPlayer; p < FullPlayerCount; ++p)
            if (GetPlayerClub(p) == club && GetPlayerManager(p) == 0 && k-- == 0) return p;
        return -1;
    }
    static std::string Message(int16_t id) { return id > 0 ? GetText(id) : std::to_string(id); }
    World world;
    int16_t mine = -1, seller = -1, sameDivision = -1;
};

TEST_F(TransferChecksTest, BuyRefusesInOrder) {
    const int16_t p = PlayerOf(seller);
    ASSERT_GE(p, 0);
    struct Case {
        const char* message;
        std::function<void()> setUp;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"No Bids, Transfer Deadline Has Expired", [] { SeasonCalendar.DayNo = 110; },
         [] { SeasonCalendar.DayNo = 20; }},
        {"You Can't Bid For a Tarrowby", [&] { TBX_SetPlayerTarrowby(p, 1); },
         [&] { TBX_SetPlayerTarrowby(p, 0); }},
        {"Already Tried To Bid For This Player.", [&] { TBX_AddTodaysBid(1, p); },
         [] { TBX_ClearTodaysBids(); }},
        {"Maximum Bids For Day Reached",
         [&] {
             for (int16_t k = 0; k < 20; ++k) TBX_AddTodaysBid(1, int16_t(world.firstSquadPlayer + k));
         },
         [] { TBX_ClearTodaysBids(); }},
        {"This player is not for sale at any price.", [&] { TBX_SetPlayerSaleStatus(p, 1); },
         [&] { TBX_SetPlayerSaleStatus(p, 0); }},
        {"Maximum Bids Reached By Club",
         [&] {
             TBX_SetClubBidG(mine, 1, 0);
             TBX_SetClubBidD(mine, 1, 0);
             TBX_SetClubBidM(mine, 1, 0);
             TBX_SetClubBidF(mine, 1, 0);
         },
         [&] {
             TBX_SetClubBidG(mine, kNoBid, 0);
             TBX_SetClubBidD(mine, kNoBid, 0);
             TBX_SetClubBidM(mine, kNoBid, 0);
             TBX_SetClubBidF(mine, kNoBid, 0);
         }},
        {"Club Already In Talks With Too Many Club's",
         [&] {
             for (int16_t k = 0; k < 5; ++k) TBX_SetClubBidG(world.divisions[0][size_t(k + 3)], p, 0);
         },
         [&] {
             for (int16_t k = 0; k < 5; ++k) TBX_SetClubBidG(world.divisions[0][size_t(k + 3)], kNoBid, 0);
         }},
    };
    TBX_SetPlayerWage(p, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        c.setUp();
        EXPECT_EQ(Message(BuyChecks(p)), c.message);
        c.undo();
        TBX_ClearTodaysBids();
    }
    // His own club's player, and a club too small to sell.
    EXPECT_EQ(Message(BuyChecks(PlayerOf(mine))), "You Can't Bid For This Player");
    TBX_ClearTodaysBids();
    for (int k = 4; k < 10; ++k) SetPlayerClub(PlayerOf(seller, 4), 252);
    EXPECT_EQ(Message(BuyChecks(p)), "Club Does Not Wish To Sell At Present.");
    // Refused once today, he is refused at once the second time.
    EXPECT_EQ(Message(BuyChecks(p)), "Already Tried To Bid For This Player.");
}

TEST_F(TransferChecksTest, APassingBuyGoesToTheBidScreenOrBidsAtOnceForAPlayerWithoutValue) {
    const int16_t p = PlayerOf(seller);
    TBX_SetPlayerWage(p, 1);
    const int16_t result = BuyChecks(p);
    if (TBX_GetPlayerValue(p) != 0) {
        EXPECT_EQ(result, -1);
    } else {
        EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(TBX_NotYetBidToday(1, p), 0);
}

TEST_F(TransferChecksTest, LoanRefusesInOrderAndBidsWhenAllPass) {
    const int16_t p = PlayerOf(seller);
    const int16_t q = PlayerOf(sameDivision);
    TBX_SetPlayerWage(p, 1);
    TBX_SetPlayerLoanList(p, 1);
    TBX_SetPlayerLoanList(q, 1);
    EXPECT_EQ(Message(LoanChecks(q)), "You Can't Loan From Same Division.");
    SeasonCalendar.DayNo = 300;
    EXPECT_EQ(Message(LoanChecks(p)), "No Bids, Transfer Deadline Has Expired");
    SeasonCalendar.DayNo = 20;
    TBX_SetPlayerTarrowby(p, 1);
    EXPECT_EQ(Message(LoanChecks(p)), "You Can't Loan a Tarrowby");
    TBX_SetPlayerTarrowby(p, 0);
    TBX_SetPlayerLoanList(p, 0);
    EXPECT_EQ(Message(LoanChecks(p)), "Player Unavailable For Loan");
    TBX_SetPlayerLoanList(p, 1);
    // His own player passes the division test only as a club of another nation's would.
    const int16_t own = PlayerOf(mine);
    TBX_SetPlayerLoanList(own, 1);
    for (uint8_t& c : DivisionList[1])
        if (c == uint8_t(mine)) c = kNoTableClub;
    EXPECT_EQ(Message(LoanChecks(own)), "Can't Loan This Player.");
    TBX_AddTodaysBid(1, p);
    EXPECT_EQ(Message(LoanChecks(p)), "Already Tried To Loan This Player.");
    TBX_ClearTodaysBids();
    for (int16_t k = 0; k < 20; ++k) TBX_AddTodaysBid(1, int16_t(world.firstSquadPlayer + k));
    EXPECT_EQ(Message(LoanChecks(p)), "Maximum Bids For Day Reached.");
    TBX_ClearTodaysBids();
    // All pass: the loan bid at 100 in the first free slot, and his pending-bid record.
    EXPECT_EQ(LoanChecks(p), 0);
    EXPECT_EQ(TBX_GetClubBidG(mine) == p || TBX_GetClubBidD(mine) == p, true);
    EXPECT_GE(TBX_FindBidInfo(p), 0);
}

} // namespace
