#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/contracts.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "season/valuation.h"
#include "support/database.h"
#include "support/messageboxes.h"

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

namespace {

// Clubs 0 and 1 head the only table of the played nation (standings 50 and 0 of 100), club 5 is in
// division 5. Club 0's manager has no Greed and the Loyalty each case gives him. A player with Ability
// Curve 0, Reputation 10 and no training expects 3,200 a week at club 0 and stands below every club.
class ContractOfferTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
        AddClub(0);
        AddClub(1);
        AddClub(5, {.division = 5});
        TableOrder[0][0] = 0;
        TableOrder[0][1] = 1;
        ClubAvailablePlayers[0] = 20;
        ClubAvailablePlayers[1] = 20;
        manager_ = AddFullPlayer({.club = 0});
        SetPlayerManager(manager_, 1);
        GiveTemper(manager_, 1, 0, 0, 0);
    }

    struct Shape {
        int16_t club = 0;
        int32_t contract = 6;
        int32_t morale = 42; // 70 percent: neither for nor against
        uint8_t loyalty = 0;
        uint8_t spirit = 0;
        int32_t wage = 128; // 3,200 a week
        int32_t curve = 0;
    };
    int16_t Player(const Shape& s) {
        const int16_t p = AddFullPlayer({.club = s.club,
                                         .wage = s.wage,
                                         .morale = s.morale,
                                         .contract = s.contract,
                                         .reputation = 10,
                                         .abilityCurve = s.curve});
        SetPlayerTraining(p, 0);
        GiveTemper(p, 10 + p, 0, s.loyalty, s.spirit);
        return p;
    }
    void ManagerLoyalty(uint8_t loyalty) { GiveTemper(manager_, 1, 0, loyalty, 0); }

    int16_t manager_ = -1;
    MessageBoxCapture news_;
};

TEST_F(ContractOfferTest, ARenewalWeighsLoyaltyMoraleWageAndStanding) {
    struct Case {
        const char* what;
        Shape player;
        uint8_t managerLoyalty;
        int16_t months;
        int16_t big;
        int16_t relegation;
        int32_t offer; // added to the expected wage
        int16_t result;
        int16_t shortfall;
    };
    const std::vector<Case> cases = {
        {"standing only", {}, 0, 24, 0, 0, 0, 30, 0},
        // 48 months or more: (200 - 0) / 2, and no relegation release (50 - 0) / 2: 125 against 50.
        {"long and disloyal", {.contract = 24}, 50, 24, 0, 0, 0, 0, 125 + 100 - 50},
        // 36 to 47 months cost more than 48: (400 - 0) / 2.
        {"36 months and disloyal", {.contract = 12}, 50, 24, 0, 0, 0, 0, 225 + 100 - 50},
        {"with a relegation release", {.contract = 24}, 50, 24, 0, 1, 0, 0, 100 + 100 - 50},
        {"a year is not long", {.contract = 24}, 50, 12, 0, 0, 0, 0, 200 + 100 - 50},
        // Morale 23 is 38 percent: (70 - 38) x 100 / 60 = 53 against.
        {"unhappy", {.morale = 23}, 0, 24, 0, 0, 0, 0, 53 + 100 - 50},
        {"unhappy, spirit 100", {.morale = 23, .spirit = 100}, 0, 24, 0, 0, 0, 0, 3},
        {"unhappy, spirit 160", {.morale = 23, .spirit = 160}, 0, 24, 0, 0, 0, 30, 0},
        // Morale 60 is 100 percent: ((100 - 40) x 100 / 60) / 2 = 50 for.
        {"happy and disloyal", {.contract = 24, .morale = 60}, 50, 24, 0, 0, 0, 0, 125 + 100 - 100},
        // Below his present 2,500: 500 against, and (3,200 - 2,000) / 800 = 1.
        {"a cut", {.spirit = 100, .wage = 100}, 0, 24, 0, 0, -1200, 0, 501 - 50},
        {"a raise", {.spirit = 100}, 0, 24, 0, 0, 1600, 30, 0},
        // A present 50,000 a week against nothing: the shortfall saturates.
        {"nothing offered", {.wage = 2000}, 0, 24, 0, 0, -3200, 0, 32767},
        // Ability 199 of 200 above the standing 50: twice the gap, unless he may leave for a big club.
        {"too good for the club", {.spirit = 100, .curve = 249}, 0, 24, 0, 0, 0, 0, 298},
        {"too good, with a release", {.spirit = 100, .curve = 249}, 0, 24, 1, 0, 0, 30, 0},
        {"the field's 60 months", {.contract = 40}, 0, 36, 0, 0, 0, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManagerLoyalty(c.managerLoyalty);
        const int16_t p = Player(c.player);
        const int32_t offer = ComputePlayerWage(p, 0) + c.offer;
        int16_t shortfall = -1;
        EXPECT_EQ(EvaluateContractOffer(p, 0, c.months, c.big, c.relegation, offer, &shortfall), c.result);
        EXPECT_EQ(shortfall, c.shortfall);
        EXPECT_EQ(GetPlayerContract(p), c.player.contract) << "evaluating changes nothing";
        shortfall = -1;
        EXPECT_EQ(OfferPlayerContract(p, 0, c.months, c.big, c.relegation, offer, &shortfall), c.result);
        EXPECT_EQ(shortfall, c.shortfall);
        if (c.result == 0) {
            EXPECT_EQ(GetPlayerContract(p), c.player.contract);
            EXPECT_EQ(GetPlayerWage(p), c.player.wage);
        } else {
            EXPECT_EQ(GetPlayerContract(p), c.result);
            EXPECT_EQ(GetPlayerWage(p), offer / 25);
            EXPECT_EQ(GetPlayerBRClause(p), c.big);
            EXPECT_EQ(GetPlayerRRClause(p), c.relegation);
        }
    }
}

TEST_F(ContractOfferTest, ASigningCountsSomeTermsByHalfAndAllowsAFixedMargin) {
    struct Case {
        const char* what;
        Shape player;
        int32_t offer; // added to the expected wage
        int16_t evaluated;
        int16_t evaluatedShortfall;
        int16_t offered;
        int16_t offeredShortfall;
    };
    // A player of club 1 with Ability Curve 125 (100 of 200) asked to join club 0 (standing 50) for two
    // years without a relegation release, by a manager of Loyalty 100: in full 50 + 100 against.
    const std::vector<Case> cases = {
        {"the whole margin", {.club = 1, .morale = 60, .curve = 125}, 0, 0, 150 + 100, 24, 0},
        // Morale below 30 away from the club lowers his tolerance by 30 - Morale; a signing ignores it.
        {"unhappy where he is", {.club = 1, .morale = 20, .curve = 125}, 0, 0, 150 + 90, 24, 0},
        // Below his present 5,000 by 1,640 in full, (800 / 800) / 2 = 0 of the expectation.
        {"a cut", {.club = 1, .morale = 60, .wage = 200, .curve = 125}, -800, 0, 1791 + 100, 0, 1690 - 50},
    };
    ManagerLoyalty(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int16_t p = Player(c.player);
        const int32_t offer = ComputePlayerWage(p, 0) + c.offer;
        int16_t shortfall = -1;
        EXPECT_EQ(EvaluateContractOffer(p, 0, 24, 0, 0, offer, &shortfall), c.evaluated);
        EXPECT_EQ(shortfall, c.evaluatedShortfall);
        shortfall = -1;
        EXPECT_EQ(OfferPlayerContract(p, 0, 24, 0, 0, offer, &shortfall), c.offered);
        EXPECT_EQ(shortfall, c.offeredShortfall);
        // A signing's contract is the months offered alone; he is still at his club.
        EXPECT_EQ(GetPlayerContract(p), c.offered == 0 ? c.player.contract : 24);
        EXPECT_EQ(GetPlayerClub(p), 1);
    }
    EXPECT_TRUE(news_.Texts().empty()) << "only renewals are news here";
}

TEST_F(ContractOfferTest, NoOfferOutsideTheLeaguesAndNoNegativeTerms) {
    const int16_t p = Player({.wage = 100});
    const int16_t elsewhere = Player({.club = 5, .wage = 100});
    struct Case {
        int16_t player;
        int16_t club;
        int16_t months;
        int32_t wage;
        int16_t shortfall;
    };
    for (const Case& c : std::vector<Case>{{p, 5, 24, 5000, 0},
                                           {elsewhere, 5, 24, 5000, 0},
                                           {p, 252, 24, 5000, 0},
                                           {p, 0, 24, -25, 32767},
                                           {p, 0, -12, 5000, 32767}}) {
        SCOPED_TRACE(testing::Message() << "club " << c.club << " months " << c.months << " wage " << c.wage);
        int16_t shortfall = -1;
        EXPECT_EQ(EvaluateContractOffer(c.player, c.club, c.months, 0, 0, c.wage, &shortfall), 0);
        EXPECT_EQ(shortfall, c.shortfall);
        shortfall = -1;
        EXPECT_EQ(OfferPlayerContract(c.player, c.club, c.months, 0, 0, c.wage, &shortfall), 0);
        EXPECT_EQ(shortfall, c.shortfall);
        EXPECT_EQ(GetPlayerWage(c.player), 100);
        EXPECT_EQ(GetPlayerContract(c.player), 6);
    }
}

TEST_F(ContractOfferTest, AnAcceptedRenewalIsNewsUnlessTheClubRenewsQuietly) {
    // A human manager in charge of club 0 sees its news.
    SetClubControl(0, 1);
    const int16_t extended = Player({.contract = 6});
    const int16_t unsigned_ = Player({.contract = 0});
    EXPECT_EQ(OfferPlayerContract(extended, 0, 24, 0, 0, 3200, nullptr), 30);
    EXPECT_EQ(OfferPlayerContract(unsigned_, 0, 36, 0, 0, 3200, nullptr), 36);
    ASSERT_EQ(news_.Texts().size(), 2u);
    EXPECT_NE(news_.Texts()[0].find("2 year extension"), std::string::npos) << news_.Texts()[0];
    EXPECT_NE(news_.Texts()[1].find("new 3 year"), std::string::npos) << news_.Texts()[1];

    SetClubContractClause(0, 1);
    EXPECT_EQ(OfferPlayerContract(Player({}), 0, 24, 0, 0, 3200, nullptr), 30);
    EXPECT_EQ(news_.Texts().size(), 2u);
}

TEST_F(ContractOfferTest, TheLengthOfferedByAgeShirtAndContract) {
    struct Case {
        int16_t club; // of the player; club 0 offers
        int32_t age;
        int32_t shirt;
        int32_t contract;
        int16_t available;
        int16_t months;
    };
    const std::vector<Case> cases = {
        {0, 17, 5, 24, 20, 12},                         // older than 32
        {0, 16, 5, 24, 20, 36}, {0, 10, 5, 24, 15, 12}, // a short squad
        {0, 10, 11, 3, 20, 24},                         // 36 - 3 is below 36
        {0, 10, 5, 0, 20, 24},  {0, 10, 12, 24, 20, 24}, {0, 10, 16, 1, 20, 24},
        {0, 10, 0, 24, 20, 12}, {1, 10, 5, 3, 20, 36}, // the gap counts only at the club
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "age " << c.age << " shirt " << c.shirt << " contract " << c.contract);
        ClubAvailablePlayers[0] = c.available;
        const int16_t p =
            AddFullPlayer({.club = c.club, .age = c.age, .contract = c.contract, .shirt = c.shirt});
        EXPECT_EQ(ChooseContractLength(p, 0), c.months);
        EXPECT_EQ(ChooseContractLength(p, 254), 0);
    }
}

TEST_F(ContractOfferTest, TheWageOfferedIsCappedUnlessTheClubWantsThePlayer) {
    // Two shirt holders of club 0 on 500 and 1,500 a week: an average of 1,000.
    AddFullPlayer({.club = 0, .wage = 20, .shirt = 1});
    AddFullPlayer({.club = 0, .wage = 60, .shirt = 2});
    AddSmallClub(8, {.nation = 1});
    struct Case {
        int16_t club;
        int32_t contract;
        uint8_t greed; // of club 0's manager
        int32_t shirt;
        int32_t saleStatus;
        int16_t available;
        int32_t wage; // 3,200 expected
    };
    const std::vector<Case> cases = {
        {0, 24, 0, 0, 0, 20, 3000},   // 1,000 + 2 x 1,000
        {0, 24, 100, 0, 0, 20, 2000}, // a raise of half the average
        {0, 14, 100, 0, 0, 20, 3000}, // 10 months short of two years: (100 + 200 - 100) / 2 percent
        {0, 24, 0, 0, 1, 20, 3200},   // not for sale: he is wanted
        {0, 5, 100, 3, 0, 20, 3200},  // a shirt and less than six months left
        {0, 24, 100, 0, 0, 15, 3200}, // a short squad
        {1, 6, 100, 0, 0, 20, 2000},  // another club's player gets no gap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "contract " << c.contract << " greed " << int{c.greed});
        GiveTemper(manager_, 1, c.greed, 0, 0);
        ClubAvailablePlayers[0] = c.available;
        const int16_t p = Player({.club = c.club, .contract = c.contract});
        SetPlayerShirt(p, c.shirt);
        SetPlayerSaleStatus(p, c.saleStatus);
        ASSERT_EQ(ComputePlayerWage(p, 0), 3200);
        EXPECT_EQ(ComputeWageOffer(p, 0), c.wage);
        EXPECT_EQ(ComputeWageOffer(p, 252), 1);
        SetPlayerShirt(p, 0); // the average stays that of the two
    }
    // A club of another nation averages the player's own expectation: never below it.
    const int16_t p = Player({.club = 1});
    EXPECT_EQ(ComputeWageOffer(p, 8), ComputePlayerWage(p, 8));
}

TEST_F(ContractOfferTest, RenewalsGoToTheYoungTheValuableAndTheFirstTeam) {
    // Everybody takes what he is offered: no disloyalty, a standing above his ability and Spirit 199.
    SetFlatProfile(50, 100);
    struct Case {
        const char* what;
        int32_t age;
        int32_t shirt;
        bool valuable;
        bool renewed;
    };
    const std::vector<Case> cases = {
        {"34 years old", 18, 0, false, true},     {"35 years old", 19, 0, false, false},
        {"36 with a shirt", 20, 14, false, true}, {"37 with a shirt", 21, 1, false, false},
        {"worth something", 22, 0, true, true},
    };
    std::vector<int16_t> players;
    for (const Case& c : cases) {
        const int16_t p = Player({.spirit = 199});
        SetPlayerAge(p, c.age);
        SetPlayerShirt(p, c.shirt);
        if (c.valuable) {
            SetPlayerPosition(p, 11);
            SetPlayerAge(p, 0);
            SetPlayerAbilityStats(p, 50);
            SetPlayerPhysicalStats(p, 50);
            SetPlayerCareerApps(p, 100);
            SetPlayerMorale(p, 42);
        }
        players.push_back(p);
    }
    // Passed over whatever their age: a long contract, a loan, the transfer list, a reserve.
    std::vector<int16_t> passed;
    passed.push_back(Player({.contract = 12}));
    const int16_t loaned = Player({});
    SetPlayerLoanFlag(loaned, 1);
    passed.push_back(loaned);
    const int16_t listed = Player({});
    SetPlayerTxList(listed, 1);
    passed.push_back(listed);
    passed.push_back(Player({.wage = 0}));
    for (int16_t p : passed) GiveTemper(p, 10 + p, 0, 0, 199);

    SquadManager = manager_;
    BuildSquadList(0);
    ASSERT_GT(GetPlayerValue(players.back()), 0);
    RenewClubContracts(0);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(GetPlayerContract(players[i]) > 6, cases[i].renewed);
    }
    for (int16_t p : passed) EXPECT_EQ(GetPlayerContract(p), p == passed.front() ? 12 : 6);
}

TEST_F(ContractOfferTest, ManagersAreCountedWithoutTheCaretakers) {
    // The stand-ins 0 .. 4 are players; club 0 has its manager.
    EXPECT_EQ(CountManagers(), 1);
    const int16_t tarrowby = AddFullPlayer({.club = 1});
    SetPlayerTarrowby(tarrowby, 1);
    const int16_t caretaker = AddFullPlayer({.club = 1});
    SetPlayerManager(caretaker, 1);
    SetPlayerCaretaker(caretaker, 1);
    AddExtraPlayer({.club = 1, .position = 13});
    EXPECT_EQ(CountManagers(), 2);
}

} // namespace
