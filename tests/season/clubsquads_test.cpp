// The clubs' squad business: which club acts on which day, and the buying of the clubs abroad.
#include "season/clubsquads.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/buying.h"
#include "season/finance.h"
#include "season/foreignclubs.h"
#include "season/seasondrivers.h"
#include "season/squadlist.h"
#include "season/teamselection.h"
#include "season/transfermarket.h"
#include "season/valuation.h"
#include "support/database.h"
#include "support/host.h"

namespace {

TEST(ClubDayRuleTest, EachClubActsOnItsOwnDay) {
    ResetDatabaseState();
    SeasonCalendarRecord& c = SeasonCalendar;
    c.PlayedNation = 0;
    c.Finalday = 300;
    struct Case {
        const char* what;
        int16_t season, dayNo, weekday, dayOfMonth, club, mode;
        bool acts;
    };
    const std::vector<Case> cases = {
        {"mode 0: every club", 0, 100, 0, 5, 7, 0, true},
        {"club 0 on a Monday", 0, 100, 2, 5, 0, 1, true},
        {"club 5 on a Monday", 0, 100, 2, 5, 5, 1, true},
        {"club 4 on a Friday", 0, 100, 6, 5, 4, 1, true},
        {"club 4 on a Monday", 0, 100, 2, 5, 4, 1, false},
        {"nobody on a Saturday", 0, 100, 0, 5, 0, 1, false},
        {"nobody on a Sunday", 0, 100, 1, 5, 3, 1, false},
        {"Finalday still by the weekday", 0, 300, 2, 5, 10, 1, true},
        {"the first human day: all, a Saturday too", 0, 21, 0, 5, 3, 1, true},
        {"that day in a later season: all too", 1, 21, 0, 5, 3, 1, true},
        {"the day before in a later season goes by the weekday", 1, 20, 0, 5, 3, 1, false},
        {"close season: number modulo 31 is the day", 0, 301, 0, 9, 40, 1, true},
        {"close season: another day", 0, 301, 0, 10, 40, 1, false},
        {"close season: a multiple of 31 never", 0, 301, 0, 31, 62, 1, false},
        {"close season: modulo 31 of 30 on the 30th", 0, 301, 0, 30, 30, 1, true},
    };
    for (const Case& k : cases) {
        c.SeasonNumber = k.season;
        c.DayNo = k.dayNo;
        c.Weekday = k.weekday;
        c.DayOfMonth = k.dayOfMonth;
        EXPECT_EQ(ClubActsToday(k.club, k.mode), k.acts) << k.what;
    }
    ResetDatabaseState();
}

class ClubSquadsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetDatabaseState();
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
    }
    void TearDown() override {
        ResetDatabaseState();
        WindowTest::TearDown();
    }
};

TEST_F(ClubSquadsTest, TheOrderHoldsTheLeagueClubsThenTheClubsAbroadOfTheTeamTable) {
    AddClub(3, {.division = 1});
    AddClub(1, {.division = 0});
    AddClub(2, {.nation = 1, .division = 0});
    AddClub(4, {.nation = 1, .division = 5}); // no league division
    AddClub(200, {.nation = 1, .division = 0});
    BuildClubOrder();
    std::vector<int16_t> order;
    for (int16_t club : ClubOrder)
        if (club >= 0) order.push_back(club);
    EXPECT_EQ(order, (std::vector<int16_t>{1, 3, 2, 200}));
}

TEST_F(ClubSquadsTest, EveryClubsManagerIsFoundAsForTheClubAlone) {
    // Club 1 has a playing manager before its manager, club 2 a playing manager only, club 3 nobody;
    // player 4, the no-manager record, belongs to no club's count.
    SetPlayerClub(4, 5);
    SetPlayerManager(4, 1);
    const int16_t playing1 = AddFullPlayer({.club = 1});
    SetPlayerTarrowby(playing1, 1);
    SetPlayerManager(AddFullPlayer({.club = 1}), 1);
    const int16_t playing2 = AddFullPlayer({.club = 2});
    SetPlayerTarrowby(playing2, 1);
    AddFullPlayer({.club = 3});
    // Club 6's manager has a raw Position of 13 and no flag; club 7's is an extra player.
    AddFullPlayer({.club = 6});
    const int16_t raw = AddFullPlayer({.club = 6});
    Write(PlayerPermRecords[static_cast<size_t>(raw)], kPermPosition, 13);
    AddExtraPlayer({.club = 7});
    const int16_t extra = AddExtraPlayer({.club = 7, .position = 13});
    std::array<int16_t, kClubNumbers> managers{};
    FindEveryClubManager(managers);
    for (int16_t club = 0; club < kClubNumbers; ++club)
        EXPECT_EQ(managers[static_cast<size_t>(club)], FindClubManager(club)) << club;
    EXPECT_EQ(managers[2], playing2);
    EXPECT_EQ(managers[3], kNoClubManager);
    EXPECT_EQ(managers[6], raw);
    EXPECT_EQ(managers[7], extra);
}

TEST_F(ClubSquadsTest, AComputerClubFillsItsFirstElevenAHumanManagersClubIsLeftAlone) {
    for (int16_t club : {1, 2}) {
        AddClub(club);
        SetPlayerManager(AddFullPlayer({.club = club}), 1);
        for (int k = 0; k < 16; ++k) AddFullPlayer({.club = club, .position = k % 13});
    }
    SetClubControl(2, 1);
    ManageAllClubSquads(0);
    for (int16_t club : {1, 2}) {
        SquadManager = FindClubManager(club);
        BuildSquadList(club);
        EXPECT_EQ(AllShirtsAssigned(club, 11) != -1, club == 1) << club;
    }
}

TEST_F(ClubSquadsTest, ARunShowsItsOwnProgressOrKeepsTheOuterOne) {
    SeasonCalendar.Weekday = 0; // a Saturday in the season: nobody acts
    SeasonCalendar.DayNo = 100;
    SeasonCalendar.Finalday = 300;
    ProgressSteps = {kNoProgress, kNoProgress};
    ManageAllClubSquads(1);
    EXPECT_EQ(ProgressSteps.total, kNoProgress);
    EXPECT_EQ(ProgressSteps.current, kNoProgress);
    ProgressSteps = {11, 6};
    ManageAllClubSquads(0);
    EXPECT_EQ(ProgressSteps.total, 11);
    EXPECT_EQ(ProgressSteps.current, 6);
}

// A club abroad of Rep 40 (it aims at 24 players) with twelve players, and a league club at home with
// twenty weak players and one, the target, a little better than the club abroad's weakest first-team
// place: the one player it can buy.
class ForeignBuyingTest : public ClubSquadsTest {
protected:
    static constexpr int16_t kHome = 1;
    static constexpr int16_t kAbroad = 8;
    static constexpr int32_t kTargetRow = 102;

    void SetUp() override {
        ClubSquadsTest::SetUp();
        AddClub(kHome, {.rep = 20, .balance = 1000000});
        AddClub(kAbroad, {.nation = 1, .rep = 40, .balance = 0});
        for (int16_t club : {kHome, kAbroad}) {
            const int16_t manager = AddFullPlayer({.club = club});
            SetPlayerManager(manager, 1);
            // A greedy buyer settles for what the seller asks, and a greedy seller sells his best and
            // gives long contracts, which his players' market value counts.
            GivePersonality(manager, 30 + club, {0, 199, 0, 0, 0, 0, 0});
        }
        SetFlatProfile(100, 95);
        SetFlatProfile(101, 30);
        Member(kAbroad, 0, 100, 1);
        for (int k = 0; k < 11; ++k) Member(kAbroad, 1 + k % 10, 100, k < 10 ? k + 2 : 0);
        for (int k = 0; k < 19; ++k) Member(kHome, k % 11, 101, k < 11 ? k + 1 : 0);
        SquadManager = FindClubManager(kAbroad);
        BuildSquadList(kAbroad);
        const int32_t need = FindClubNeed(kAbroad);
        const int32_t low = need + need * 2 / 100;
        const int32_t high = low + low * 2 / 100;
        target_ = Member(kHome, WantedPosition, kTargetRow, 5);
        for (int stats = 1; stats < 100; ++stats) {
            SetFlatProfile(kTargetRow, static_cast<uint8_t>(stats));
            const int32_t rating = RatePlayerForPosition(target_, WantedPosition);
            if (rating >= low && rating <= high) break;
        }

        SeasonCalendar.DeadlineDay.fill(300);
        SeasonCalendar.ReopenDay.fill(320);
        SeasonCalendar.DayNo = 50;
        MoneyPool = 400000000;
    }
    static int16_t Member(int16_t club, int32_t position, int32_t row, int32_t shirt) {
        const int16_t p = AddFullPlayer({.club = club,
                                         .position = position,
                                         .reputation = 0,
                                         .physicalStats = row,
                                         .abilityStats = row,
                                         .shirt = shirt});
        SetPlayerCareerApps(p, 50);
        SetPlayerSide(p, 3);
        GivePersonality(p, 60, {0, 0, 0, 0, 0, 0, 0});
        return p;
    }
    // The club abroad's attempts with its squad list as counted, the snapshot as given, seed after
    // seed until it bids or makes its offer (the search looks at a random part of the players).
    void TryToBuy(int16_t snapshot) {
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            SeedGameRandom(seed);
            SquadManager = FindClubManager(kAbroad);
            BuildSquadList(kAbroad);
            SquadSizeSnapshot = snapshot;
            ComputerClubTryToBuy(kAbroad);
            if (Bid() >= 0 || HumanSalesPlayers[0][0] >= 0) return;
        }
    }
    int32_t Bid() const { return ClubBidsForPlayer(kAbroad, target_) ? target_ : -1; }
    int16_t target_ = -1;
};

TEST_F(ForeignBuyingTest, AShortSquadBidsForThePlayerItNeedsAtHisFee) {
    TryToBuy(12);
    EXPECT_EQ(TargetSquadSize, 24);
    ASSERT_EQ(Bid(), target_);
    EXPECT_GT(GetClubBidPriceForPlayer(kAbroad, target_), kLoanBidPrice);
    EXPECT_GE(FindBidInfo(target_), 0);
}

TEST_F(ForeignBuyingTest, NoBidAtOrAboveTheTargetOrWhileTheMarketIsClosed) {
    struct Case {
        const char* what;
        int16_t snapshot;
        int16_t day;
    };
    for (const Case& c :
         std::vector<Case>{{"one above", 25, 50}, {"at the target", 24, 50}, {"closed", 12, 310}}) {
        SCOPED_TRACE(c.what);
        SeasonCalendar.DayNo = c.day;
        NeedFlag = 1; // left by another club's assessment
        TryToBuy(c.snapshot);
        EXPECT_EQ(Bid(), -1);
        EXPECT_EQ(FindBidInfo(target_), -1);
    }
}

TEST_F(ForeignBuyingTest, AHumanManagersPlayerIsOfferedToHimUnlessHisReleaseClauseFreesHim) {
    SetClubControl(kHome, 1);
    TryToBuy(12);
    EXPECT_EQ(Bid(), -1);
    EXPECT_EQ(HumanSalesPlayers[0][0], target_);
    EXPECT_EQ(HumanSalesClubs[0][0], kAbroad);

    // The club abroad (50 - 80) stands above the home club (its rank less its Rep): the clause frees him.
    SetPlayerBRClause(target_, 1);
    TBX_ClearHumanSales();
    TryToBuy(12);
    ASSERT_EQ(Bid(), target_);
    EXPECT_EQ(GetClubBidPriceForPlayer(kAbroad, target_), GetPlayerValue(target_) / 100 * 100);
}

TEST_F(ForeignBuyingTest, ALoanListedPlayerIsBorrowedWhenHisPriceReachesTheBudgetElseBought) {
    SetPlayerLoanList(target_, 1);
    TryToBuy(12);
    ASSERT_EQ(Bid(), target_);
    const int32_t fee = GetClubBidPriceForPlayer(kAbroad, target_);
    EXPECT_GT(fee, kLoanBidPrice);
    EXPECT_LT(fee, GetClubTransferBudget(kAbroad));

    // The smallest club abroad (a budget of 2,350,000) and a famous player on a long contract.
    ClearClubBidsForPlayer(kAbroad, target_);
    ClearBidInfo(FindBidInfo(target_));
    SetClubRep(kAbroad, 3);
    SetPlayerRep(target_, 40);
    SetPlayerContract(target_, 60);
    TryToBuy(12);
    ASSERT_EQ(Bid(), target_);
    EXPECT_EQ(GetClubBidPriceForPlayer(kAbroad, target_), kLoanBidPrice);
}

TEST_F(ForeignBuyingTest, TheClubsAbroadBuyOnlyWhileThePoolHoldsMoreThan250Million) {
    struct Case {
        int32_t pool;
        bool bids;
    };
    for (const Case& c :
         std::vector<Case>{{kForeignBuyingPoolAbove, false}, {kForeignBuyingPoolAbove + 1, true}}) {
        SCOPED_TRACE(c.pool);
        bool bid = false;
        for (uint32_t seed = 1; seed <= 1000 && !bid; ++seed) {
            SeedGameRandom(seed);
            MoneyPool = c.pool;
            ComputerClubSquadStep(kAbroad, 1);
            bid = Bid() >= 0;
        }
        EXPECT_EQ(bid, c.bids);
    }
}

} // namespace
