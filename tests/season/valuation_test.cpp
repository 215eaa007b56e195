#include "season/valuation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/player.h"
#include "support/database.h"

namespace {

// Every ability and physical stat 100: whatever his Position, such a player's worth before the
// position, morale and contract weigh in is 16,000,000 (the weights of each row sum to 100, so the skill
// sum is 100 x 100^2 + 20 x 100^2, its half-percent 6000, and (6000^2 / 9000)^2).
class ValuationTest : public DatabaseTest {
protected:
    static constexpr int32_t kStrong = 10;
    static constexpr int32_t kWeak = 11; // every stat 40: a worth of 10,485.76
    static constexpr int16_t kForeign = 8;

    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
        for (int16_t d = 0; d <= 7; ++d) AddClub(d, {.division = d});
        AddClub(kForeign, {.nation = 1, .division = 0});
        SetFlatProfile(kStrong, 100);
        SetFlatProfile(kWeak, 40);
    }
    // A forward at age field 0, happy, without caps or bids, with a hundred appearances.
    static int16_t Forward(int16_t club, int32_t position = 11, int32_t row = kStrong) {
        const int16_t p = AddFullPlayer({.club = club,
                                         .position = position,
                                         .age = 0,
                                         .morale = 60,
                                         .physicalStats = row,
                                         .abilityStats = row});
        SetPlayerCareerApps(p, 100);
        return p;
    }
};

TEST_F(ValuationTest, TheAgeTableTurnsToZeroWhereEachRowDoes) {
    // The first age field at which each Position is worth nothing.
    const std::array<int, kValuedPositions> firstZero = {23, 19, 20, 19, 20, 20, 19, 19, 20, 21, 20, 19, 20};
    for (size_t p = 0; p < firstZero.size(); ++p) {
        SCOPED_TRACE(p);
        const auto zero = static_cast<size_t>(firstZero[p]);
        EXPECT_GT(AgeValueFactor[p][zero - 1], 0);
        for (size_t age = zero; age < kValueAges; ++age) EXPECT_EQ(AgeValueFactor[p][age], 0);
        for (size_t age = 0; age < 10; ++age) EXPECT_EQ(AgeValueFactor[p][age], 100);
    }
    EXPECT_EQ(AgeValueFactor[9][14], 65);
    EXPECT_EQ(AgeValueFactor[7][10], 98);
    EXPECT_EQ(AgeValueFactor[4][11], 98);
    EXPECT_EQ(AgeValueFactor[3][11], 95);
}

TEST_F(ValuationTest, TheAgeFactorCountsThreeTimes) {
    struct Case {
        int32_t position;
        int32_t age;
        int32_t value;
    };
    // A free agent (club 252): no division factor, minimum or appearances rule.
    const std::vector<Case> cases = {
        {11, 0, 16000000}, {11, 16, 2000000}, // 50 percent: an eighth
        {0, 22, 21000},                       // 15: 16,000,000 x 0.15^3 x 40% = 21,600
        {0, 23, 0},        {1, 18, 9600},     {1, 19, 0}, {2, 19, 8800}, {2, 20, 0}, {6, 18, 9600},
        {6, 19, 0},        {9, 20, 1300},     {9, 21, 0}, {11, 23, 0},   {0, 40, 0}, // beyond 23
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " age " << c.age);
        const int16_t p = Forward(252, c.position);
        SetPlayerAge(p, c.age);
        EXPECT_EQ(GetPlayerValue(p), c.value);
        EXPECT_EQ(GetPlayerRawValue(p), c.value);
    }
}

TEST_F(ValuationTest, TheClubsDivisionWeighsUncappedPlayersOnly) {
    // Division 5 and 7 have no entry: like division 6, nothing for an uncapped player and no minimum.
    const std::array<int32_t, 8> uncapped = {16000000, 13000000, 8000000, 4000000, 800000, 0, 0, 0};
    for (int16_t d = 0; d <= 7; ++d) {
        SCOPED_TRACE(d);
        const int16_t p = Forward(d);
        EXPECT_EQ(GetPlayerValue(p), uncapped[static_cast<size_t>(d)]);
        SetPlayerCaps(p, 1);
        EXPECT_EQ(GetPlayerValue(p), 16000000);
    }
    // A weak player falls below the division's minimum (25,000 in division 1, 10,000 in division 2).
    const std::array<int32_t, 8> weak = {0, 0, 10000, 10000, 10000, 10000, 10000, 10000};
    for (int16_t d = 0; d <= 7; ++d) {
        SCOPED_TRACE(d);
        const int16_t p = Forward(d, 11, kWeak);
        SetPlayerCaps(p, 3);
        EXPECT_EQ(GetPlayerValue(p), weak[static_cast<size_t>(d)]);
    }
}

TEST_F(ValuationTest, FewAppearancesMoraleAndBidsScaleTheValue) {
    struct Case {
        int16_t club;
        int32_t apps;
        int32_t morale;
        int32_t bids;
        int32_t value;
    };
    const std::vector<Case> cases = {
        {0, 50, 60, 0, 16000000},       {0, 49, 60, 0, 15000000}, // 98 percent
        {0, 25, 60, 0, 8000000},        {0, 0, 60, 0, 0},
        {kForeign, 0, 60, 0, 16000000}, // only the played nation's league counts appearances
        {252, 0, 60, 0, 16000000},      {0, 100, 0, 0, 8000000},
        {0, 100, 30, 0, 12000000},      {0, 100, 60, 100, 20000000}, // ten per bid on 4000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "club " << c.club << " apps " << c.apps << " morale " << c.morale);
        const int16_t p = Forward(c.club);
        SetPlayerCareerApps(p, c.apps);
        SetPlayerMorale(p, c.morale);
        SetPlayerBidCount(p, c.bids);
        EXPECT_EQ(GetPlayerValue(p), c.value);
    }
}

TEST_F(ValuationTest, APlayerWithoutAClubIsWorthNothingToTheBoard) {
    for (int16_t club : {250, 254, 255}) {
        SCOPED_TRACE(club);
        const int16_t p = Forward(club);
        SetPlayerCareerApps(p, 0);
        EXPECT_EQ(GetPlayerValue(p), 0);
        EXPECT_EQ(GetPlayerRawValue(p), 16000000);
    }
}

TEST_F(ValuationTest, AManagerWhoDoesNotPlayIsWorthNothing) {
    // Only an extra player carries Position 13; a full player made manager keeps the one he played.
    const int16_t p = AddExtraPlayer(
        {.club = 252, .position = 13, .age = 0, .physicalStats = kStrong, .abilityStats = kStrong});
    ASSERT_EQ(GetPlayerPosition(p), 13);
    EXPECT_EQ(GetPlayerValue(p), 0);
    EXPECT_EQ(GetPlayerRawValue(p), 0);
    EXPECT_EQ(GetPlayerMarketValue(p), 0);
}

TEST_F(ValuationTest, AWorthBeyondThirtyTwoBitsIsClampedBeforeItIsCut) {
    // Stat bases of a loaded profile table can reach 255.
    PhysicalProfileTable[kStrong].fill(255);
    const int16_t p = Forward(0, 9);
    SetPlayerBidCount(p, 511);
    SetPlayerContract(p, 12);
    SetPlayerShirt(p, 2);
    EXPECT_EQ(GetPlayerValue(p), 2147000000);
    EXPECT_EQ(GetPlayerMarketValue(p), 2147000000);
}

TEST_F(ValuationTest, TheMarketValueWeighsContractListingAndFirstTeamPlace) {
    const int16_t manager = AddFullPlayer({.club = 0});
    SetPlayerManager(manager, 1);
    struct Case {
        int16_t club;
        int32_t contract;
        int32_t greed; // of the club's manager
        int32_t listed;
        int32_t shirt;
        int32_t value;
    };
    const std::vector<Case> cases = {
        {0, 12, 0, 0, 5, 16000000},
        {0, 6, 0, 0, 5, 8000000},
        {0, 0, 0, 0, 5, 0},
        {0, 36, 0, 0, 5, 16000000},   // (36 - 12) x 0 / 200 + 12
        {0, 36, 100, 0, 5, 32000000}, // 24 x 100 / 200 + 12 = 24 months
        {0, 60, 199, 0, 5, 78000000}, // 48 x 199 / 200 + 12 = 59 months
        {0, 0, 0, 1, 5, 16000000},    // listed: the contract does not count
        {0, 12, 0, 0, 0, 9600000},    // not in the first eleven: 60 percent
        {0, 12, 0, 0, 12, 9600000},
        {0, 12, 0, 0, 11, 16000000},
        {kForeign, 12, 0, 0, 0, 16000000}, // the first-eleven rule is for the played nation's league
        {252, 0, 0, 0, 0, 16000000},       // a free agent's contract counts 12 months
        {254, 24, 0, 0, 5, 0},             // without a club and not listed: no months
        {254, 24, 0, 1, 5, 16000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "club " << c.club << " contract " << c.contract << " greed "
                                        << c.greed << " listed " << c.listed << " shirt " << c.shirt);
        GiveTemper(manager, 7, static_cast<uint8_t>(c.greed), 0, 0);
        const int16_t p = Forward(c.club);
        SetPlayerContract(p, c.contract);
        SetPlayerTxList(p, c.listed);
        SetPlayerShirt(p, c.shirt);
        EXPECT_EQ(GetPlayerMarketValue(p), c.value);
    }
}

TEST_F(ValuationTest, AmountsAreCutToTwoLeadingDigits) {
    const std::vector<std::array<int32_t, 2>> cases = {
        {-5, 0},
        {0, 0},
        {999, 0},
        {1000, 1000},
        {1099, 1000},
        {9999, 9900},
        {10000, 10000},
        {10999, 10000},
        {99999, 99000},
        {100000, 100000},
        {109999, 100000},
        {999999, 990000},
        {1000000, 1000000},
        {9999999, 9900000},
        {10000000, 10000000},
        {99999999, 99000000},
        {100000000, 100000000},
        {123456789, 123000000}, // three leading digits from 100,000,000 on
        {std::numeric_limits<int32_t>::max(), 2147000000},
    };
    for (const auto& [amount, cut] : cases) EXPECT_EQ(RoundPriceToTwoDigits(amount), cut) << amount;

    const std::vector<std::array<int32_t, 2>> tens = {{-1, 0},    {99, 0},      {100, 100},   {109, 100},
                                                      {999, 990}, {1000, 1000}, {1234, 1234}, {10001, 10001}};
    for (const auto& [amount, cut] : tens) EXPECT_EQ(RoundPriceToTens(amount), cut) << amount;
}

} // namespace
