// The computer clubs' buying: the search of the market, and the bids it leads to.
#include "season/buying.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/squadlist.h"
#include "season/transfermarket.h"
#include "season/transfers.h"
#include "support/database.h"
#include "support/messageboxes.h"

namespace {

constexpr int16_t kSeller = 1;
constexpr int16_t kBuyer = 2;
constexpr int16_t kWanted = 6; // the position searched for

// A seller of twenty weak players and the candidate, a better midfielder without a shirt; a buyer of
// the same division with money to spend.
class BuyingTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
        AddClub(kSeller, {.rep = 20, .balance = 1000000});
        AddClub(kBuyer, {.rep = 20, .balance = 50000000});
        for (int16_t club : {kSeller, kBuyer}) {
            const int16_t manager = AddFullPlayer({.club = club});
            SetPlayerManager(manager, 1);
            GivePersonality(manager, 30, {0, 199, 0, 0, 0, 0, 0});
        }
        SetFlatProfile(100, 30);
        SetFlatProfile(101, 60);
        for (int k = 0; k < 20; ++k) Member(kSeller, k % 11, 100, k < 11 ? k + 1 : 0);
        candidate_ = Member(kSeller, kWanted, 101, 0);
        rating_ = RatePlayerForPosition(candidate_, kWanted);
        SeasonCalendar.DeadlineDay.fill(300);
        SeasonCalendar.ReopenDay.fill(320);
        SeasonCalendar.DayNo = 50;
        WantedPosition = kWanted;
        WantedSide = 0;
        NeedFlag = 0;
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
    // Whether a search for unlisted players at home from the minimum finds the candidate, seed after
    // seed (the search looks at a random part of the players unless any player will do).
    bool Finds(int32_t minimum, int seeds = 100) const {
        for (int seed = 1; seed <= seeds; ++seed) {
            SeedGameRandom(static_cast<uint32_t>(seed));
            if (SearchTransferTarget(minimum, kBuyer, kSearchHome, 0, 100000000, 1000000) == candidate_)
                return true;
        }
        return false;
    }
    int16_t candidate_ = -1;
    int32_t rating_ = 0;
    MessageBoxCapture boxes_;
};

TEST_F(BuyingTest, ATargetRatesFromTheMinimumToTwoPercentAboveIt) {
    ASSERT_GT(rating_, 1000);
    struct Case {
        const char* what;
        int32_t minimum;
        bool found;
    };
    const std::vector<Case> cases = {
        {"at the minimum", rating_, true},
        {"within two percent above it", rating_ - rating_ / 100, true},
        {"below the minimum", rating_ + 1, false},
        {"above the cap", rating_ * 100 / 103, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Finds(c.minimum), c.found) << c.what;
    // Other scopes and listings do not hold him.
    SeedGameRandom(1);
    NeedFlag = 1;
    EXPECT_EQ(SearchTransferTarget(0, kBuyer, kSearchAbroad, 0, 100000000, 1000000), -1);
    EXPECT_EQ(SearchTransferTarget(0, kBuyer, kSearchHome, 1, 100000000, 1000000), -1);
    EXPECT_EQ(SearchTransferTarget(0, kBuyer, 2, 0, 100000000, 1000000), -1);
}

TEST_F(BuyingTest, AClubInNeedTakesTheBestPlayerAtItsFirstLook) {
    NeedFlag = 1;
    SeedGameRandom(7);
    EXPECT_EQ(SearchTransferTarget(1, kBuyer, kSearchHome, 0, 100000000, 1000000), candidate_);
    // Nor does a minimum of 0 ask for his side, but it leaves a first-team player be.
    NeedFlag = 0;
    SetPlayerSide(candidate_, 1);
    EXPECT_EQ(SearchTransferTarget(0, kBuyer, kSearchHome, 0, 100000000, 1000000), candidate_);
    SetPlayerShirt(candidate_, 9);
    EXPECT_NE(SearchTransferTarget(0, kBuyer, kSearchHome, 0, 100000000, 1000000), candidate_);
}

// The seller's goalkeepers: the first choice (shirt 1) and the one on the bench.
std::vector<int16_t> SellersKeepers() {
    std::vector<int16_t> keepers;
    for (int16_t p = NextPlayerOfClub(kSeller, 0); p >= 0; p = NextPlayerOfClub(kSeller, p + 1))
        if (GetPlayerPositionOrManager(p) == 0) keepers.push_back(p);
    return keepers;
}

TEST_F(BuyingTest, AGoalkeeperIsSoughtAmongGoalkeepersOnly) {
    const std::vector<int16_t> keepers = SellersKeepers();
    ASSERT_EQ(keepers.size(), 2u);
    // Rated for goal, the better midfielder outscores both keepers even with his Keeping quartered.
    for (int16_t keeper : keepers)
        ASSERT_GT(RatePlayerForPosition(candidate_, 0), RatePlayerForPosition(keeper, 0));
    WantedPosition = 0;
    NeedFlag = 1;
    SeedGameRandom(1);
    EXPECT_EQ(SearchTransferTarget(1, kBuyer, kSearchHome, 0, 100000000, 1000000), keepers[0]);
    // Nor is the keeper of a computer club that has no other one a target.
    SetPlayerPosition(keepers[1], 5);
    SeedGameRandom(1);
    EXPECT_EQ(SearchTransferTarget(1, kBuyer, kSearchHome, 0, 100000000, 1000000), -1);
    // Nor when the other is one it has borrowed, who goes home when his loan ends.
    AddClub(3, {.rep = 20, .balance = 1000000});
    const int16_t borrowed = Member(3, 0, 100, 0);
    TogglePlayerLoan(borrowed, kSeller);
    ASSERT_EQ(CountClubGoalkeepers(kSeller), 2);
    SeedGameRandom(1);
    EXPECT_EQ(SearchTransferTarget(1, kBuyer, kSearchHome, 0, 100000000, 1000000), -1);
    TogglePlayerLoan(borrowed, 3);
    // A human manager is asked all the same: the offer is his to refuse.
    SetClubControl(kSeller, 1);
    SeedGameRandom(1);
    EXPECT_EQ(SearchTransferTarget(1, kBuyer, kSearchHome, 0, 100000000, 1000000), keepers[0]);
}

// The seller's bench leaves until 16 are available.
void LeaveTheSellerSixteen(int16_t candidate) {
    for (int32_t p = 0; p < FullPlayerCount && CountAvailablePlayers(kSeller) > 16; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (player == candidate || GetPlayerClub(player) != kSeller || GetPlayerShirt(player) != 0) continue;
        if (GetPlayerPositionOrManager(player) != 13) SetPlayerClub(player, 255);
    }
}

TEST_F(BuyingTest, APlayerIsPassedOverForRivalBidsOwnBidsValueWageAndTheSellersFloor) {
    NeedFlag = 1;
    struct Case {
        const char* what;
        void (*arrange)(int16_t candidate);
        int32_t maxValue;
        int32_t wageCap;
    };
    const std::vector<Case> cases = {
        {"four rival bids",
         [](int16_t p) {
             for (int16_t c = 3; c < 7; ++c) SetClubBidM(c, p, 1);
         },
         100000000, 1000000},
        {"the buyer's own bid", [](int16_t p) { SetClubBidF(kBuyer, p, 1); }, 100000000, 1000000},
        {"five rival bids",
         [](int16_t p) {
             for (int16_t c = 3; c < 8; ++c) SetClubBidM(c, p, 1);
         },
         100000000, 1000000},
        {"worth more than the buyer pays", [](int16_t) {}, 1, 1000000},
        {"a wage at the cap", [](int16_t) {}, 100000000, 2500},
        {"a seller at the floor", LeaveTheSellerSixteen, 100000000, 1000000},
    };
    const std::vector<bool> found = {true, false, false, false, false, false};
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].what);
        for (int16_t c = 0; c < 10; ++c) ClearClubBids(c);
        cases[k].arrange(candidate_);
        SeedGameRandom(1);
        const int16_t target =
            SearchTransferTarget(1, kBuyer, kSearchHome, 0, cases[k].maxValue, cases[k].wageCap);
        EXPECT_EQ(target == candidate_, found[k]) << target;
    }
}

// A seller's players on loan count towards its floor, lent out or borrowed alike.
TEST_F(BuyingTest, ASellerOfSeventeenWithOneOnLoanIsAboveTheFloor) {
    NeedFlag = 1;
    AddClub(3, {.rep = 20});
    LeaveTheSellerSixteen(candidate_);
    const auto search = [] {
        SeedGameRandom(1);
        return SearchTransferTarget(1, kBuyer, kSearchHome, 0, 100000000, 1000000);
    };
    ASSERT_NE(search(), candidate_);
    const int16_t lent = Member(kSeller, 3, 100, 0);
    TogglePlayerLoan(lent, 3);
    ASSERT_EQ(GetPlayerLoanClub(lent), kSeller);
    EXPECT_EQ(search(), candidate_);
    TogglePlayerLoan(lent, 3); // back home, and gone to club 3 for good
    SetPlayerClub(lent, 3);
    ASSERT_NE(search(), candidate_);
    const int16_t borrowed = Member(3, 3, 100, 0);
    TogglePlayerLoan(borrowed, kSeller);
    ASSERT_EQ(GetPlayerClub(borrowed), kSeller);
    EXPECT_EQ(search(), candidate_);
}

// The buyer short of players (fewer than 16 available) wants anybody, from its open slots up. It has a
// goalkeeper of its own, on the smallest wage, so that its budget is all but its balance.
class ClubBuyPlayersTest : public BuyingTest {
protected:
    void SetUp() override {
        BuyingTest::SetUp();
        keeper_ = AddFullPlayer({.club = kBuyer, .position = 0, .wage = 1});
    }
    int16_t keeper_ = -1;
    // Short of players unless told otherwise; 22 or more available fill the target of 20.
    void Buy(int16_t available = 12) {
        SquadManager = FindClubManager(kBuyer);
        BuildSquadList(kBuyer);
        AvailableCount = available;
        SquadTarget = 20;
        ClubBuyPlayers(kBuyer);
    }
    // The buyer asked for the seller's second goalkeeper, not for the better outfield player, and the
    // seller's answer is started.
    void ExpectBidForTheBenchKeeper() {
        EXPECT_FALSE(ClubBidsForPlayer(kBuyer, candidate_));
        const int16_t bench = SellersKeepers()[1];
        EXPECT_EQ(GetClubBidG(kBuyer), bench);
        EXPECT_GE(FindBidInfo(bench), 0);
    }
    static void ForgetBids() {
        ClearClubBids(kBuyer);
        ClearAllBidInfo();
    }
};

TEST_F(ClubBuyPlayersTest, AShortClubBidsForTheBestPlayerAndStartsHisAnswer) {
    Buy();
    ASSERT_TRUE(ClubBidsForPlayer(kBuyer, candidate_));
    EXPECT_GT(GetClubBidPriceForPlayer(kBuyer, candidate_), kLoanBidPrice);
    const int16_t entry = FindBidInfo(candidate_);
    ASSERT_GE(entry, 0);
    EXPECT_GE(GetBidInfoDays(entry), 1);
}

TEST_F(ClubBuyPlayersTest, AShortClubWithoutAGoalkeeperBidsForOneFirst) {
    SetPlayerClub(keeper_, 255);
    Buy();
    ExpectBidForTheBenchKeeper();
    // A reserve taken on for a match is nobody's goalkeeper.
    ForgetBids();
    SetPlayerClub(keeper_, kBuyer);
    SetPlayerWage(keeper_, 0);
    Buy();
    EXPECT_EQ(GetClubBidG(kBuyer), SellersKeepers()[1]);
}

// However full its squad, a club whose last goalkeeper has gone buys one, as a short club does.
TEST_F(ClubBuyPlayersTest, AFullClubWithoutAGoalkeeperBidsForOne) {
    SetPlayerClub(keeper_, 255);
    Buy(24);
    ExpectBidForTheBenchKeeper();
    // With its goalkeeper back the full club buys nobody.
    ForgetBids();
    SetPlayerClub(keeper_, kBuyer);
    Buy(24);
    EXPECT_FALSE(ClubBidsForPlayer(kBuyer, SellersKeepers()[1]));
    EXPECT_FALSE(ClubBidsForPlayer(kBuyer, candidate_));
}

TEST_F(ClubBuyPlayersTest, ASecondClubsBidJoinsThePlayersEntry) {
    const int16_t slot = FindFreeBidInfo();
    RecordBidInfo(candidate_, slot);
    SetClubBidM(5, candidate_, 500);
    Buy();
    ASSERT_TRUE(ClubBidsForPlayer(kBuyer, candidate_));
    int entries = 0;
    for (int16_t s = 0; s < kBidInfoSlots; ++s) entries += GetBidInfoPlayer(s) == candidate_ ? 1 : 0;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(FindBidInfo(candidate_), slot);
}

TEST_F(ClubBuyPlayersTest, ALoanListedPlayerIsAskedForOnLoanWhateverHisPrice) {
    SetPlayerLoanList(candidate_, 1);
    SetClubBalance(kBuyer, 1000); // a budget far below his value
    Buy();
    ASSERT_TRUE(ClubBidsForPlayer(kBuyer, candidate_));
    EXPECT_EQ(GetClubBidPriceForPlayer(kBuyer, candidate_), kLoanBidPrice);
}

TEST_F(ClubBuyPlayersTest, AHumanManagersPlayerBecomesAnOfferToHim) {
    SetClubControl(kSeller, 1);
    Buy();
    EXPECT_FALSE(ClubBidsForPlayer(kBuyer, candidate_));
    EXPECT_EQ(HumanSalesPlayers[0][0], candidate_);
    EXPECT_EQ(HumanSalesClubs[0][0], kBuyer);
    EXPECT_EQ(FindBidInfo(candidate_), -1);
}

TEST_F(ClubBuyPlayersTest, NoBidWhileTheMarketIsClosedOrTheSquadIsFullEnough) {
    SeasonCalendar.DayNo = 310;
    Buy();
    EXPECT_FALSE(ClubBidsForPlayer(kBuyer, candidate_));
    SeasonCalendar.DayNo = 50;
    SquadManager = FindClubManager(kBuyer);
    BuildSquadList(kBuyer);
    AvailableCount = 18;
    SquadTarget = 16; // 18 available and no open slot reach the target and two more
    ClubBuyPlayers(kBuyer);
    EXPECT_FALSE(ClubBidsForPlayer(kBuyer, candidate_));
}

} // namespace
