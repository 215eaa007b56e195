// The season award teams, the in-form player and the top scorer.
#include "query/awardteam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "query/squadcount.h"
#include "season/fixtures.h"
#include "support/database.h"

namespace {

// Clubs 0 and 1 in division 0 and club 2 in division 1 of nation 0, club 3 abroad; clubs 0 and 1 have
// played five fixtures before today, a friendly among them, so their players pass the appearance test
// with four appearances (above 3); club 2 has played none.
class AwardTeamTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        SeasonCalendar.PlayedNation = 0;
        AddClub(0, {.nation = 0, .division = 0});
        AddClub(1, {.nation = 0, .division = 0});
        AddClub(2, {.nation = 0, .division = 1});
        AddClub(3, {.nation = 4, .division = 0});
        for (int day = 1; day <= 5; ++day)
            InsertFixture(day, day == 3 ? kCompFriendly : kCompLeague, day % 2 ? 0 : 1, day % 2 ? 1 : 0, 0);
        InsertFixture(6, kCompLeague, 0, 1, 0); // today's: not yet counted
        InsertFixture(40, kCompLeague, 2, 0, 0);
        SeasonCalendar.DayNo = 6;
    }
    // A full player of the club and position with his season's figures.
    static int16_t Player(int16_t club, int32_t position, int32_t apps, int32_t perf, int32_t age = 8) {
        const int16_t p = AddFullPlayer({.club = club, .position = position, .age = age});
        SetPlayerApps(p, apps);
        SetPlayerPerf(p, perf);
        return p;
    }
    static std::vector<int16_t> Rows() {
        std::vector<int16_t> players;
        for (const AwardTeamRow& row : AwardTeamTable) players.push_back(row.player);
        return players;
    }
};

TEST_F(AwardTeamTest, TheAllStarsAreTheDivisionsBestInFormWhoHavePlayed) {
    const int16_t keeper = Player(0, 0, 4, 30);
    const int16_t benched = Player(0, 0, 3, 48); // 3 appearances of 5 fixtures: not above 60 percent
    const int16_t d1 = Player(1, 2, 9, 20), d2 = Player(0, 1, 5, 26), d3 = Player(1, 3, 4, 20);
    const int16_t lowerDivision = Player(2, 4, 9, 44), abroad = Player(3, 4, 9, 46);
    const int16_t m1 = Player(0, 5, 4, 0), f1 = Player(1, 12, 7, 36), f2 = Player(1, 10, 8, 38),
                  f3 = Player(0, 11, 6, 2);
    const int16_t manager = Player(0, 11, 9, 50);
    SetPlayerManager(manager, 1);
    (void)benched, (void)lowerDivision, (void)abroad, (void)f3;

    TBX_BuildAwardTeam(kAllStars, 0);
    // Equal defenders keep player order; a midfielder of performance 0 still fills an empty row.
    EXPECT_EQ(Rows(), (std::vector<int16_t>{keeper, d2, d1, d3, -1, m1, -1, -1, -1, f2, f1}));
    EXPECT_EQ(AwardTeamTable[1].value, GetPlayerPerf(d2));
    EXPECT_EQ(AwardTeamTable[4].value, -1);

    TBX_BuildAwardTeam(kPantsPeople, 0);
    EXPECT_EQ(AwardTeamTable[0].player, keeper);
    EXPECT_EQ(AwardTeamTable[0].value, 100 - GetPlayerPerf(keeper));
    EXPECT_EQ(AwardTeamTable[9].player, f3);
    EXPECT_EQ(AwardTeamTable[10].player, f1);
}

// A club without a fixture played: one appearance is above 60 percent of none.
TEST_F(AwardTeamTest, APlayerOfAClubThatHasNotPlayedPassesWithOneAppearance) {
    const int16_t once = Player(2, 6, 1, 10);
    Player(2, 7, 0, 40);
    TBX_BuildAwardTeam(kAllStars, 1);
    EXPECT_EQ(AwardTeamTable[5].player, once);
    EXPECT_EQ(AwardTeamTable[6].player, -1);
}

TEST_F(AwardTeamTest, TheBadBoysAreTheNationsMostBookedWhetherTheyPlayedOrNot) {
    const int16_t keeper = Player(2, 0, 0, 0);
    SetPlayerDisp(keeper, 5);
    const int16_t tame = Player(0, 0, 9, 40);
    SetPlayerDisp(tame, 4);
    const int16_t abroad = Player(3, 0, 9, 40);
    SetPlayerDisp(abroad, 9);
    TBX_BuildAwardTeam(kBadBoys, 0);
    EXPECT_EQ(AwardTeamTable[0].player, keeper);
    EXPECT_EQ(AwardTeamTable[0].value, 15);
}

TEST_F(AwardTeamTest, TheYoungOnesAndDadsArmyByAge) {
    // Ages in years: the field plus 16.
    const int16_t young = Player(2, 9, 1, 10, 6), notYoung = Player(0, 8, 9, 40, 7);
    const int16_t old = Player(1, 7, 9, 12, 16), notOld = Player(0, 6, 9, 44, 15);
    TBX_BuildAwardTeam(kYoungOnes, 3);
    EXPECT_EQ(AwardTeamTable[5].player, young);
    for (const AwardTeamRow& row : AwardTeamTable) EXPECT_NE(row.player, notYoung);
    TBX_BuildAwardTeam(kDadsArmy, 3);
    EXPECT_EQ(AwardTeamTable[5].player, old);
    for (const AwardTeamRow& row : AwardTeamTable) EXPECT_NE(row.player, notOld);
    TBX_BuildAwardTeam(5, 0);
    EXPECT_EQ(AwardTeamTable[5].player, -1);
}

TEST_F(AwardTeamTest, TheClubsInFormPlayerAndTopScorer) {
    const int16_t keeper = Player(0, 0, 9, 50);
    SetPlayerGoals(keeper, 3);
    const int16_t unplayed = Player(0, 5, 2, 49);
    const int16_t inForm = Player(0, 6, 5, 40);
    SetPlayerGoals(inForm, 2);
    const int16_t scorer = Player(0, 10, 4, 30);
    SetPlayerGoals(scorer, 2);
    (void)unplayed;
    EXPECT_EQ(TBX_GetClubInFormPlayer(0), keeper);
    EXPECT_EQ(QuerySquadCount, 4);
    SetPlayerPerf(keeper, 0);
    EXPECT_EQ(TBX_GetClubInFormPlayer(0), inForm);
    // The first of two equal scorers; the goalkeeper's goals do not count.
    EXPECT_EQ(TBX_GetClubTopScorer(0), inForm);
    const int16_t lone = Player(2, 0, 4, 30);
    SetPlayerGoals(lone, 6);
    EXPECT_EQ(TBX_GetClubTopScorer(2), -1);
    EXPECT_EQ(TBX_GetClubInFormPlayer(1), -1);
    EXPECT_EQ(QuerySquadCount, 0);
}

} // namespace
