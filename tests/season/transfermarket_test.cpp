#include "season/transfermarket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "season/squadlist.h"
#include "season/textmess.h"
#include "support/database.h"
#include "support/messageboxes.h"

namespace {

// Whether the text is one of the kind's variants with the parameters as they were left.
bool IsNews(const std::string& text, int16_t kind) {
    for (const char* variant : NewsTemplates[static_cast<size_t>(kind)])
        if (variant != nullptr && text == ExpandNews(variant)) return true;
    return false;
}

// Club 0 of the played nation's top division, run by human manager 1 so that its news is seen, and
// managed by a 4-4-2 man (variant 0: four defenders, four midfielders, two forwards) of no Leadership:
// a requester is unhappy below Morale 50. Club 8 is of another nation.
class MarketTest : public DatabaseTest {
protected:
    static constexpr int16_t kForeign = 8;

    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
        AddClub(0, {.rep = 20, .balance = 1000000});
        AddClub(kForeign, {.nation = 1, .rep = 12, .balance = 5000});
        SetClubControl(0, 1);
        manager_ = AddFullPlayer({.club = 0});
        SetPlayerManager(manager_, 1);
        GivePersonality(manager_, 1, {0, 0, 0, 0, 0, 0, 0});
        SquadManager = manager_;
        Pairs(100, 150);
        SeasonCalendar.DayNo = 10;
    }
    static void Pairs(int16_t deadline, int16_t reopen) {
        SeasonCalendar.DeadlineDay.fill(deadline);
        SeasonCalendar.ReopenDay.fill(reopen);
    }
    // A player of the club whose every ability and physical stat is the value.
    int16_t Player(int32_t position, uint8_t stats = 50, int32_t shirt = 0) {
        const int32_t row = 100 + nextRow_++;
        SetFlatProfile(row, stats);
        return AddFullPlayer(
            {.club = 0, .position = position, .physicalStats = row, .abilityStats = row, .shirt = shirt});
    }
    // Two goalkeepers, four defenders, four midfielders and two forwards, the first eleven in shirts.
    std::vector<int16_t> FullSquad() {
        std::vector<int16_t> squad;
        int32_t shirt = 1;
        for (int32_t position : {0, 0, 1, 1, 2, 2, 6, 5, 6, 5, 10, 11}) {
            squad.push_back(Player(position, 50, position == 0 && shirt > 1 ? 0 : shirt));
            if (position != 0 || shirt == 1) ++shirt;
        }
        return squad;
    }

    int16_t manager_ = -1;
    MessageBoxCapture boxes_;
    int nextRow_ = 0;
};

TEST_F(MarketTest, TheMarketClosesFromEachDeadlineToItsReopening) {
    Pairs(100, 150);
    for (int32_t day : {0, 99, 151, 365}) EXPECT_TRUE(IsTransferMarketOpen(day)) << day;
    for (int32_t day : {100, 125, 150}) EXPECT_FALSE(IsTransferMarketOpen(day)) << day;
    // A pair whose reopening comes first is open only strictly between the two.
    SeasonCalendar.DeadlineDay[1] = 200;
    SeasonCalendar.ReopenDay[1] = 50;
    for (int32_t day : {51, 99, 151, 199}) EXPECT_TRUE(IsTransferMarketOpen(day)) << day;
    for (int32_t day : {0, 50, 200, 250}) EXPECT_FALSE(IsTransferMarketOpen(day)) << day;
    EXPECT_FALSE(IsTransferPairOpen(80, 80, 79)) << "equal days never open";
}

TEST_F(MarketTest, TheBudgetIsThreeQuartersOfWhatFourWeeksOfWagesLeave) {
    AddFullPlayer({.club = 0, .wage = 100});
    AddFullPlayer({.club = 0, .wage = 200});
    const int16_t borrowed = AddFullPlayer({.club = 0, .wage = 1000});
    SetPlayerLoanFlag(borrowed, 1);
    BuildSquadList(0);
    EXPECT_EQ(GetClubTransferBudget(0), (1000000 - 100 * 300) / 100 * 75);
    SetClubBalance(0, 29999);
    EXPECT_EQ(GetClubTransferBudget(0), 0);
    // Another nation's club: by its reputation alone.
    EXPECT_EQ(GetClubTransferBudget(kForeign), 12 * 750000 + 100000);
}

TEST_F(MarketTest, TheTopWageFollowsTheAverageTheBudgetAndTheReputation) {
    EXPECT_EQ(GetClubAverageWage(0), 50000) << "no shirt holders";
    AddFullPlayer({.club = 0, .wage = 20, .shirt = 1});
    AddFullPlayer({.club = 0, .wage = 60, .shirt = 2});
    AddFullPlayer({.club = 0, .wage = 2000}); // no shirt
    const int16_t borrowed = AddFullPlayer({.club = 0, .wage = 2000, .shirt = 3});
    SetPlayerLoanFlag(borrowed, 1);
    const int16_t playing = AddFullPlayer({.club = 0, .wage = 2000, .shirt = 4});
    SetPlayerManager(playing, 1);
    EXPECT_EQ(GetClubAverageWage(0), 1000);

    BuildSquadList(0);
    const int32_t budget = GetClubTransferBudget(0);
    EXPECT_EQ(GetClubMaxWage(0), 1200 + (20 + 10) * (budget / 2000) / 63);
    SetClubBalance(0, 0);
    EXPECT_EQ(GetClubMaxWage(0), 1250) << "at least 50 above the average";
    SetClubRep(0, 63);
    SetClubBalance(0, 134000000);
    EXPECT_EQ(GetClubMaxWage(0), 50000);
    EXPECT_EQ(GetClubMaxWage(kForeign), 50000);
}

TEST_F(MarketTest, RatingsWeighTheStatsOfThePosition) {
    // Stats 50 and Intelligence 0: a forward's Shooting 60, Heading 20, Pace 20 and Power 20, and Stamina.
    const int16_t forward = Player(11);
    EXPECT_EQ(RatePlayerForPosition(forward, 11), 120 * 50 + 20 * 50);
    // In goal: Keeping 75 (a quarter of it for an outfield player), Heading 10, Agility 15.
    EXPECT_EQ(RatePlayerForPosition(forward, 0), 75 * 50 / 4 + 25 * 50 + 20 * 50);
    EXPECT_EQ(RatePlayerForPosition(Player(0), 0), 100 * 50 + 20 * 50);
    EXPECT_EQ(RatePlayerForPosition(forward, 13), 0) << "no row for a manager";

    // With a development curve, the potential is the stats at the age the manager looks ahead to:
    // Intelligence 32 sees two years on.
    AgeCurveTable[1] = {0, 5, 0}; // sqrt(2 x 208 x age)
    for (int column = 0; column < kStatCurveColumns; ++column)
        for (int position = 0; position < kStatPositions; ++position)
            StatCurveTable[static_cast<size_t>(1 * 104 + column * 13 + position)] = 1;
    const int16_t young = Player(11, 40);
    SetPlayerAbilityCurve(young, 1);
    SetPlayerAge(young, 10);
    SetPlayerTraining(young, 0);
    GivePersonality(manager_, 1, {0, 0, 0, 0, 32, 0, 0});
    EXPECT_EQ(RatePlayerForPosition(young, 11), 120 * 40 + 20 * 40);
    // Shooting and Heading 40 + sqrt(2 x 208 x 12) = 89; the physical stats do not decline here.
    EXPECT_EQ(RatePlayerPotential(young, 11), 80 * 89 + 40 * 40 + 20 * 40);
}

TEST_F(MarketTest, TheSquadTargetGrowsWithTheBudget) {
    struct Case {
        int32_t balance;
        int16_t target;
    };
    // The budget is balance / 100 x 75 with no wages to pay.
    for (const Case& c : std::vector<Case>{{0, 16},
                                           {666666, 16}, // 499,950
                                           {666800, 17}, // 500,100
                                           {1333400, 18},
                                           {13333300, 22}, // 9,999,975
                                           {33333400, 26}}) {
        SetClubBalance(0, c.balance);
        BuildSquadList(0);
        AssessClubSquad(0);
        EXPECT_EQ(SquadTarget, c.target) << c.balance;
    }
}

TEST_F(MarketTest, TheAssessmentCountsWhoIsAvailableAndFindsTheSurplus) {
    FullSquad();
    // The weakest of all is a forward, but two forwards are just what the formation wants.
    SetFlatProfile(110, 5);
    Player(0, 30);                              // a third keeper: over-covered, but stronger
    const int16_t weakDefender = Player(3, 20); // six defenders for four places
    const int16_t weakerListed = Player(4, 10); // listed players are not weighed
    SetPlayerTxList(weakerListed, 1);
    const int16_t earlyRequester = Player(7);
    SetPlayerTxReq(earlyRequester, 1);
    const int16_t injured = Player(7);
    SetPlayerInjFlag(injured, 1);
    const int16_t requester = Player(8);
    SetPlayerTxReq(requester, 1);
    const int16_t listedRequester = Player(8);
    SetPlayerTxReq(listedRequester, 1);
    SetPlayerTxList(listedRequester, 1);
    const int16_t reserve = Player(9);
    SetPlayerWage(reserve, 0);
    const int16_t suspended = Player(9);
    SetPlayerSuspension(suspended, 2);
    const int16_t away = Player(9);
    SetPlayerIntDuty(away, 1);
    const int16_t borrowed = Player(9);
    SetPlayerLoanFlag(borrowed, 1);
    SetPlayerInjFlag(borrowed, 1); // he plays for the club: counted once, for his injury
    // One the club has lent out, in its squad by his loan record.
    const int16_t lent = AddFullPlayer({.club = kForeign, .position = 9});
    SetPlayerLoanFlag(lent, 1);
    SetLoanPlayer(0, lent);
    SetLoanClub(0, 0);

    BuildSquadList(0);
    AssessClubSquad(0);
    EXPECT_EQ(TransferRequester, requester) << "the last who asked and is not listed";
    // 24 entries, less the reserve, the one lent out, the two injured, the suspended, the one away and
    // the three who asked to go.
    EXPECT_EQ(SquadCount, 24);
    EXPECT_EQ(AvailableCount, 24 - 9);
    EXPECT_EQ(WeakestSurplus, weakDefender);
}

TEST_F(MarketTest, AShortGroupIsWantedFirstElseTheWeakestFirstTeamPlace) {
    // Two keepers (100), four defenders (100), four midfielders (100), one forward (50).
    std::vector<int16_t> squad = FullSquad();
    SetPlayerClub(squad.back(), 255);
    BuildSquadList(0);
    EXPECT_EQ(FindClubNeed(0), 5000);
    EXPECT_EQ(NeedFlag, 1);
    EXPECT_EQ(WantedPosition, 11);
    EXPECT_EQ(WantedSide, 0);

    // One keeper short of two (50) against one forward short of two (50): neither is short, and the
    // weakest first-team place is wanted: with stats of 50 everywhere, the goalkeeper's.
    SetPlayerClub(squad[1], 255);
    BuildSquadList(0);
    WantedPosition = -1;
    EXPECT_EQ(FindClubNeed(0), RatePlayerForPosition(squad[0], 0));
    EXPECT_EQ(NeedFlag, 0);
    EXPECT_EQ(WantedPosition, 0);
    EXPECT_EQ(WantedSide, 0);
}

TEST_F(MarketTest, TheWeakestFirstTeamPlaceIsSoughtShirtByShirt) {
    // Equal coverage everywhere (100): the lowest rating of shirts 1 to 11 is the place wanted.
    std::vector<int16_t> squad = FullSquad();
    struct Case {
        const char* what;
        size_t weak; // the entry made weak
        int16_t position;
        int16_t side;
    };
    // The places of 4-4-2 variant 0: shirt 3 a left back, shirt 9 and 10 forwards, shirt 11 a right
    // midfielder.
    const std::vector<Case> cases = {
        {"the goalkeeper", 0, 0, 0}, {"shirt 3", 3, 1, 1},   {"shirt 9", 9, 10, 0},
        {"shirt 10", 10, 11, 0},     {"shirt 11", 11, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int16_t p : squad) SetPlayerAbilityStats(p, GetPlayerPhysicalStats(p));
        SetFlatProfile(200, 20);
        SetPlayerAbilityStats(squad[c.weak], 200);
        BuildSquadList(0);
        EXPECT_EQ(
            FindClubNeed(0),
            RatePlayerForPosition(squad[c.weak], static_cast<int16_t>(GetPlayerPosition(squad[c.weak]))));
        EXPECT_EQ(NeedFlag, 0);
        EXPECT_EQ(WantedPosition, c.position);
        EXPECT_EQ(WantedSide, c.side);
    }
}

TEST_F(MarketTest, KeepersInOutfieldShirtsAndReservesAreNoPlace) {
    std::vector<int16_t> squad = FullSquad();
    // A weak third keeper wears shirt 9, a weak reserve shirt 7.
    const int16_t keeper = Player(0, 5, 9);
    SetPlayerShirt(squad[9], 0);
    const int16_t reserve = Player(6, 5, 7);
    SetPlayerWage(reserve, 0);
    SetPlayerShirt(squad[7], 0);
    BuildSquadList(0);
    EXPECT_EQ(FindClubNeed(0), RatePlayerForPosition(squad[0], 0));
    // With only two keepers, the one in shirt 9 holds a forward's place.
    SetPlayerClub(squad[1], 255);
    BuildSquadList(0);
    EXPECT_EQ(FindClubNeed(0), RatePlayerForPosition(keeper, 0));
    EXPECT_EQ(WantedPosition, 10);
}

TEST_F(MarketTest, NobodyInTheFirstElevenWantsNothing) {
    for (int32_t position : {0, 0, 1, 1, 2, 2, 5, 5, 6, 6, 10, 11}) Player(position);
    BuildSquadList(0);
    NeedFlag = 7;
    EXPECT_EQ(FindClubNeed(0), 30000);
    EXPECT_EQ(NeedFlag, 7);
}

TEST_F(MarketTest, KeyPlayersAreTheMostPromisingAndTheBestNow) {
    // Reputation 20: ten + five key players. The last pick rates players as they are now.
    std::vector<int16_t> players;
    for (int k = 0; k < 20; ++k) players.push_back(Player(6, static_cast<uint8_t>(20 + k)));
    SetPlayerTxReq(players[19], 1);
    SetPlayerTxList(players[18], 1);
    BuildSquadList(0);
    SetPlayerSaleStatus(players[0], 1); // kept as it was
    MarkKeyPlayersNotForSale(0);
    for (int k = 0; k < 20; ++k) {
        const bool key = k == 0 || (k >= 3 && k <= 17);
        EXPECT_EQ(GetPlayerSaleStatus(players[static_cast<size_t>(k)]), key ? 1 : 0) << k;
    }
}

TEST_F(MarketTest, TheLastKeyPlayerIsChosenByTheRatingOfToday) {
    // Ten key players at Reputation 0: nine stars go first, then a veteran and a youngster, who rates
    // lower now and higher in two years, compete for the last place.
    SetClubRep(0, 0);
    AgeCurveTable[1] = {0, 5, 0};
    for (int column = 0; column < kStatCurveColumns; ++column)
        for (int position = 0; position < kStatPositions; ++position)
            StatCurveTable[static_cast<size_t>(1 * 104 + column * 13 + position)] = 1;
    GivePersonality(manager_, 1, {0, 0, 0, 0, 32, 0, 0});
    std::vector<int16_t> stars;
    for (int k = 0; k < 9; ++k) stars.push_back(Player(6, 95));
    const int16_t young = Player(6, 40);
    SetPlayerAbilityCurve(young, 1);
    SetPlayerTraining(young, 0);
    const int16_t veteran = Player(6, 60);
    BuildSquadList(0);
    ASSERT_GT(RatePlayerPotential(young, 6), RatePlayerPotential(veteran, 6));
    ASSERT_LT(RatePlayerPotential(young, 6), RatePlayerPotential(stars[0], 6));
    ASSERT_LT(RatePlayerForPosition(young, 6), RatePlayerForPosition(veteran, 6));
    MarkKeyPlayersNotForSale(0);
    for (int16_t p : stars) EXPECT_EQ(GetPlayerSaleStatus(p), 1);
    EXPECT_EQ(GetPlayerSaleStatus(veteran), 1);
    EXPECT_EQ(GetPlayerSaleStatus(young), 0);
}

TEST_F(MarketTest, ARequesterIsListedOrRefusedByHisPlaceAndMorale) {
    struct Case {
        const char* what;
        int32_t shirt;
        int32_t morale;
        bool listed;
        int16_t available; // after, from 20
        int16_t news;      // kind, or -1
    };
    const std::vector<Case> cases = {
        {"no shirt", 0, 55, true, 20, 6},
        {"an unhappy substitute", 12, 49, true, 19, 7},
        {"a content substitute", 14, 50, false, 20, -1},
        {"unhappy in the first eleven", 5, 49, false, 20, 93},
        {"content in the first eleven", 5, 50, false, 20, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes_.Clear();
        const int16_t p = Player(6, 50, c.shirt);
        SetPlayerMorale(p, c.morale);
        SetPlayerTxReq(p, 1);
        SetPlayerSaleStatus(p, 1);
        TransferRequester = p;
        AvailableCount = 20;
        SquadTarget = 20;
        WeakestSurplus = -1;
        BuildSquadList(0);
        ClubTransferListing(0);
        EXPECT_EQ(GetPlayerTxList(p), c.listed ? 1 : 0);
        EXPECT_EQ(GetPlayerSaleStatus(p), c.listed ? 0 : 1);
        EXPECT_EQ(AvailableCount, c.available);
        if (c.news < 0) {
            EXPECT_TRUE(boxes_.Texts().empty());
        } else {
            ASSERT_EQ(boxes_.Texts().size(), 1u);
            EXPECT_TRUE(IsNews(boxes_.Texts()[0], c.news)) << boxes_.Texts()[0];
            EXPECT_EQ(NewsParams.person[1], manager_);
            EXPECT_EQ(NewsParams.text[0], 302) << "midfielder";
        }
        SetPlayerClub(p, 255);
    }
}

TEST_F(MarketTest, ASquadBelowTargetTakesBackWhomItListedAndOneAboveListsItsSurplus) {
    std::vector<int16_t> listed;
    for (int k = 0; k < 3; ++k) {
        listed.push_back(Player(6));
        SetPlayerTxList(listed.back(), 1);
    }
    const int16_t wantsOut = Player(6);
    SetPlayerTxList(wantsOut, 1);
    SetPlayerTxReq(wantsOut, 1);
    const int16_t surplus = Player(3);
    SetPlayerSaleStatus(surplus, 1);
    BuildSquadList(0);

    TransferRequester = -1;
    WeakestSurplus = surplus;
    SquadTarget = 20;
    AvailableCount = 18;
    ClubTransferListing(0);
    EXPECT_EQ(AvailableCount, 20);
    EXPECT_EQ(GetPlayerTxList(listed[0]), 0);
    EXPECT_EQ(GetPlayerTxList(listed[1]), 0);
    EXPECT_EQ(GetPlayerTxList(listed[2]), 1) << "the target is reached";
    EXPECT_EQ(GetPlayerTxList(wantsOut), 1) << "he asked to go";
    EXPECT_EQ(GetPlayerTxList(surplus), 0);

    AvailableCount = 20;
    ClubTransferListing(0);
    EXPECT_EQ(GetPlayerTxList(surplus), 0) << "exactly at the target: nothing";

    AvailableCount = 21;
    ClubTransferListing(0);
    EXPECT_EQ(GetPlayerTxList(surplus), 1);
    EXPECT_EQ(GetPlayerSaleStatus(surplus), 0);
    EXPECT_EQ(AvailableCount, 20);
    ASSERT_EQ(boxes_.Texts().size(), 1u);
    EXPECT_TRUE(IsNews(boxes_.Texts()[0], 94)) << boxes_.Texts()[0];

    // A playing manager is never the surplus that goes.
    const int16_t tarrowby = Player(2);
    SetPlayerTarrowby(tarrowby, 1);
    WeakestSurplus = tarrowby;
    AvailableCount = 21;
    ClubTransferListing(0);
    EXPECT_EQ(GetPlayerTxList(tarrowby), 0);
    EXPECT_EQ(AvailableCount, 21);
}

TEST_F(MarketTest, NothingIsListedWhileTheMarketIsClosed) {
    const int16_t requester = Player(6);
    SetPlayerTxReq(requester, 1);
    const int16_t spare = Player(6);
    SetPlayerFatigue(spare, 0);
    BuildSquadList(0);
    for (int16_t day : {100, 120, 150}) {
        SeasonCalendar.DayNo = day;
        TransferRequester = requester;
        WeakestSurplus = spare;
        SquadTarget = 10;
        AvailableCount = 12;
        ClubTransferListing(0);
        ListPlayersForLoan(0);
        EXPECT_EQ(GetPlayerTxList(requester), 0) << day;
        EXPECT_EQ(GetPlayerTxList(spare), 0) << day;
        EXPECT_EQ(GetPlayerLoanList(spare), 0) << day;
    }
    EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(MarketTest, SparePlayersGoOnTheLoanList) {
    struct Case {
        const char* what;
        void (*make)(int16_t);
        bool loaned;
    };
    const std::vector<Case> cases = {
        {"a spare player", [](int16_t) {}, true},
        {"a reserve", [](int16_t p) { SetPlayerWage(p, 0); }, false},
        {"injured", [](int16_t p) { SetPlayerInjFlag(p, 1); }, false},
        {"suspended", [](int16_t p) { SetPlayerSuspension(p, 1); }, false},
        {"a ban still to come",
         [](int16_t p) {
             SetPlayerSuspension(p, 1);
             SetPlayerBanwait(p, 1);
         },
         true},
        {"away with his nation", [](int16_t p) { SetPlayerIntDuty(p, 1); }, false},
        {"a substitute", [](int16_t p) { SetPlayerShirt(p, 13); }, false},
        {"on loan", [](int16_t p) { SetPlayerLoanFlag(p, 1); }, false},
        {"tired", [](int16_t p) { SetPlayerFatigue(p, 1); }, false},
        {"a playing manager", [](int16_t p) { SetPlayerTarrowby(p, 1); }, false},
    };
    std::vector<int16_t> players;
    for (const Case& c : cases) {
        players.push_back(Player(6));
        c.make(players.back());
    }
    const int16_t extra = AddExtraPlayer({.club = 0, .position = 6});
    BuildSquadList(0);
    SquadTarget = 5;
    AvailableCount = 5;
    ListPlayersForLoan(0);
    EXPECT_EQ(GetPlayerLoanList(players[0]), 0) << "only when the squad is above its target";
    AvailableCount = 6;
    SeasonCalendar.DayNo = 0;
    ListPlayersForLoan(0);
    EXPECT_EQ(GetPlayerLoanList(players[0]), 0) << "not on a season's first day";
    SeasonCalendar.DayNo = 10;
    ListPlayersForLoan(0);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(GetPlayerLoanList(players[i]), cases[i].loaned ? 1 : 0) << cases[i].what;
    EXPECT_EQ(GetPlayerLoanList(extra), 0);
    EXPECT_EQ(AvailableCount, 6);
}

} // namespace
