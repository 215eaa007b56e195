/*
 * Checks the texts and numbers the database hands to the screen: formatted amounts, names,
 * percentages, division sizes and competition titles. Players and a small surname table are set up
 * through the DatabaseTest fixture, and the TBX_ functions are then asked for the display form.
 * Division and competition answers depend on SeasonCalendar.PlayedNation, so those tests set it
 * before they ask. A number outside a name table gives an empty text, while a player beyond the
 * last ends the run.
 */
#include "database/funcs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/attributes.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/texts.h"
#include "support/database.h"
#include "support/fatal.h"

namespace {

class NameTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        std::vector<uint8_t> block(kSurnameTableSize, 0);
        const char* names[] = {"", "Quenby", "Halloran-Vaughtersby"}; // the second is cut at 16
        // At most 17 bytes of a name are copied into the zeroed block. The third name has 20
        // characters, so its entry is filled up to "Halloran-Vaughter"; reading it back gives 16
        // characters, so the 17th byte does not survive FillSurnameTable.
        for (int n = 0; n < 3; ++n)
            std::memcpy(&block[n * kSurnameSize], names[n], std::min<size_t>(std::strlen(names[n]), 17));
        FillSurnameTable(block.data(), block.size());
    }
};

TEST(FormatThousands, GroupsOfThree) {
    // Amounts below zero come out as plain 0, without a minus sign. The smallest int32_t is
    // written as a subtraction because 2147483648 does not fit an int.
    struct {
        int32_t value;
        const char* text;
    } cases[] = {
        {1234567, "1,234,567"},
        {1000, "1,000"},
        {-5, "0"},
        {0, "0"},
        {999, "999"},
        {1001, "1,001"},
        {1000000, "1,000,000"},
        {2147483647, "2,147,483,647"},
        {-2147483647 - 1, "0"},
        {50005, "50,005"},
    };
    for (auto c : cases) EXPECT_STREQ(TBX_FormatThousands(c.value), c.text) << c.value;
    // Compares the pointers, not the texts: the second call overwrites the first result, so a
    // caller that needs two amounts at once must copy the first.
    EXPECT_EQ(TBX_FormatThousands(1), TBX_FormatThousands(2)); // one buffer
}

TEST(TextIds, NegativeNumbersGiveTheEmptyText) {
    // An id is the number plus a base for its kind: 2000 for players, 12000 for teams, 20000 for
    // nationalities. A negative number must not be added to the base, or player -1 would name text
    // 1999; it gives -1, which GetText answers with an empty string.
    EXPECT_EQ(TBX_GetPlayerTextId(-1), -1);
    EXPECT_EQ(TBX_GetPlayerTextId(5), 2005);
    EXPECT_EQ(TBX_GetTeamTextId(-3), -1);
    EXPECT_EQ(TBX_GetTeamTextId(3), 12003);
    EXPECT_EQ(TBX_GetNationalityTextId(-1), -1);
    EXPECT_EQ(TBX_GetNationalityTextId(31), 20031);
    EXPECT_STREQ(GetText(TBX_GetPlayerTextId(-1)), "");
}

TEST_F(NameTest, PlayerNameWithAndWithoutInitial) {
    PlayerShape shape;
    shape.surname = 1;
    // Initial 0 means none and leaves the bare surname. 1 to 26 stand for A to Z and go in front
    // with a dot.
    shape.initial = 0;
    int16_t p = AddFullPlayer(shape);
    EXPECT_STREQ(TBX_GetPlayerName(p), "Quenby");
    TBX_SetPlayerInitial(p, 26);
    EXPECT_EQ(TBX_GetPlayerInitial(p), 26);
    EXPECT_STREQ(TBX_GetPlayerName(p), "Z.Quenby");
    TBX_SetPlayerInitial(p, 1);
    EXPECT_STREQ(TBX_GetPlayerName(p), "A.Quenby");
    Write(PlayerPermRecords[p], kPermSurname, 2);
    EXPECT_EQ(TBX_GetPlayerSurname(p), 2);
    EXPECT_STREQ(TBX_GetPlayerSurnameString(p), "Halloran-Vaughte");
    EXPECT_STREQ(TBX_GetPlayerName(p), "A.Halloran-Vaughte");
    EXPECT_EQ(TBX_GetPlayerSurnameString(p), TBX_GetSurnameString(2));
}

TEST(TeamAndNationalityNames, OutsideTheirTablesAreEmpty) {
    for (int16_t team : {-1, 1079, 1110, 32767}) EXPECT_STREQ(TBX_GetTeamName(team), "") << team;
    // A player record accepts nationalities 96 to 102, yet they have no name, so an empty text is
    // a normal answer here.
    for (int16_t n : {-1, 96, 102}) EXPECT_STREQ(TBX_GetNationalityName(n), "") << n;
    EXPECT_STREQ(TBX_GetNationalityName(16), "Ukranian");
    EXPECT_STREQ(TBX_GetNationalityName(90), "Egyption");
}

TEST_F(NameTest, DisplayValues) {
    PlayerShape shape;
    // Stored values are scaled for display: age adds 16 (7 gives 23), a wage unit is worth 25 (41
    // gives 1025) and a discipline point counts three times (11 gives 33).
    shape.age = 7;
    shape.wage = 41;
    shape.morale = 60;
    shape.fitness = 60;
    int16_t p = AddFullPlayer(shape);
    SetPlayerDisp(p, 11);
    SetPlayerFatigue(p, 59);
    EXPECT_EQ(TBX_GetPlayerAge(p), 23);
    EXPECT_EQ(TBX_GetPlayerWage(p), 1025);
    EXPECT_EQ(TBX_GetPlayerDisciplinePoints(p), 33);
    EXPECT_EQ(TBX_GetPlayerMoralePercent(p), 100);
    // Fitness and fatigue run from 0 to 60 and are multiplied by 1.67, then cut to a whole number:
    // 59 x 1.67 = 98.53 shows as 98.
    EXPECT_EQ(TBX_GetPlayerFitnessPercent(p), 100); // 100.2
    EXPECT_EQ(TBX_GetPlayerFatiguePercent(p), 98);  // 98.53
    SetPlayerMorale(p, 59);
    SetPlayerFitness(p, 59);
    SetPlayerFatigue(p, 0);
    EXPECT_EQ(TBX_GetPlayerMoralePercent(p), 98);
    EXPECT_EQ(TBX_GetPlayerFitnessPercent(p), 98);
    EXPECT_EQ(TBX_GetPlayerFatiguePercent(p), 0);
    SetPlayerFitness(p, 3);
    EXPECT_EQ(TBX_GetPlayerFitnessPercent(p), 5); // 5.01
}

TEST_F(NameTest, PersonalityShownHalvedForAggressionIntelligenceAndLeadership) {
    int16_t p = AddFullPlayer();
    // The permanent record holds a row number of PersonalityProfileTable, not the stats
    // themselves. Row 9 gets 101 to 107; stats 15, 19 and 20 are halved and rounded down, so 101
    // shows as 50, 105 as 52 and 106 as 53.
    Write(PlayerPermRecords[p], kPermPersonalityStats, 9);
    for (int b = 0; b < 7; ++b) PersonalityProfileTable[9][b] = static_cast<uint8_t>(101 + b);
    const int16_t shown[7] = {50, 102, 103, 104, 52, 53, 107};
    for (int16_t k = 15; k < 22; ++k) EXPECT_EQ(TBX_GetPlayerPersonalityStat(p, k), shown[k - 15]) << k;
}

TEST_F(NameTest, LooksFields) {
    int16_t p = AddFullPlayer();
    Write(PlayerPermRecords[p], kPermSkinColour, 5);
    Write(PlayerPermRecords[p], kPermHairColour, 2);
    Write(PlayerPermRecords[p], kPermHairStyle, 7);
    EXPECT_EQ(TBX_GetPlayerSkinColour(p), 5);
    EXPECT_EQ(TBX_GetPlayerHairColour(p), 2);
    EXPECT_EQ(TBX_GetPlayerHairStyle(p), 7);
    EXPECT_DATA_ERROR(TBX_GetPlayerHairStyle(1), "Trying to get looks of bad player : '1'");
}

class DivisionQueryTest : public DatabaseTest {};

TEST_F(DivisionQueryTest, EachNationHasItsDivisions) {
    struct {
        int nation;
        int16_t divisions;
        std::vector<int16_t> sizes;
    } cases[] = {{0, 5, {20, 24, 24, 24, 22}},
                 {1, 4, {10, 10, 10, 10, 0}},
                 {2, 4, {18, 20, 18, 18, 0}},
                 {3, 0, {0, 0, 0, 0, 0}}};
    for (const auto& c : cases) {
        SeasonCalendar.PlayedNation = static_cast<int8_t>(c.nation);
        EXPECT_EQ(TBX_GetNumDivisions(), c.divisions) << c.nation;
        for (int16_t d = 0; d < 5; ++d) EXPECT_EQ(TBX_GetDivisionSize(d), c.sizes[static_cast<size_t>(d)]);
        EXPECT_EQ(TBX_GetDivisionSize(-1), 0);
        EXPECT_EQ(TBX_GetDivisionSize(5), 0);
    }
}

// Competitions by their codes: the cup of a code, the rounds of a cup, and the names of a fixture's
// competition, round and leg.
class CompetitionNameTest : public DatabaseTest {};

TEST_F(CompetitionNameTest, CodesNameTheirCupRoundAndLeg) {
    struct Code {
        int16_t code, cup;
    };
    // From code 5 on, each cup owns 16 codes, so the cup is (code - 5) / 16: 20 gives 0, 21 gives
    // 1, 116 gives 6. Code 133 would start block 8 and gives -2; codes below 5 belong to no cup
    // and give -1.
    for (Code c : {Code{0, -1}, Code{4, -1}, Code{5, 0}, Code{20, 0}, Code{21, 1}, Code{116, 6}, Code{117, 7},
                   Code{118, 7}, Code{133, -2}, Code{-3, -1}})
        EXPECT_EQ(TBX_GetCupOfCompetition(c.code), c.cup) << c.code;

    struct Case {
        int8_t nation;
        int16_t code;
        const char* name; // without and with the round
        const char* full;
    };
    // The first eight codes of a cup are its rounds, the next eight their replays or second legs.
    // For cup 0, 15 = 5 + 8 + 2 is the replay of round 3; for cup 1, 29 = 21 + 8 is the second leg
    // of round 1. The cup's number of rounds decides which code is the final.
    const Case cases[] = {
        {0, 8, "F.A. Cup", "F.A. Cup Rnd 4"},
        // An eight-round cup: "Rnd 6", then the semi-final and the final; never a quarter-final.
        {0, 10, "F.A. Cup", "F.A. Cup Rnd 6"},
        {0, 11, "F.A. Cup", "F.A. Cup S. Final"},
        {0, 12, "F.A. Cup", "F.A. Cup Final"},
        {0, 20, "F.A. Cup", "F.A. Cup Final Replay"},
        {0, 15, "F.A. Cup", "F.A. Cup Rnd 3 Replay"},
        {0, 21, "League Cup", "League Cup Rnd 1 Leg 1"},
        {0, 29, "League Cup", "League Cup Rnd 1 Leg 2"},
        {0, 31, "League Cup", "League Cup Rnd 3 Replay"},
        // The continental cups 4 and 5 count from their round 1.
        {0, 70, "UEFA Cup", "UEFA Cup Rnd 1 Leg 1"},
        {0, 75, "UEFA Cup", "UEFA Cup Final"},
        {0, 101, "Champ. League", "Champ. League Rnd 1"},
        // A round the cup does not have has no round text.
        {0, 69, "UEFA Cup", "UEFA Cup"},
        {1, 5, "S.F.A. Cup", "S.F.A. Cup Rnd 1"},
        {1, 37, "Challenge Cup", "Challenge Cup Rnd 1"},
        {0, 4, "Charity Shield", "Charity Shield"},
        {0, 117, "Friendly", "Friendly"},
        {0, 118, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nation) + " " + std::to_string(c.code));
        SeasonCalendar.PlayedNation = c.nation;
        EXPECT_STREQ(TBX_GetCompetitionFullName(c.code, 0, 0), c.name);
        EXPECT_STREQ(TBX_GetCompetitionFullName(c.code, 0, 1), c.full);
    }
    SeasonCalendar.PlayedNation = 0;
    // The second argument is the division and matters for the league codes. The playoff leg
    // belongs to the name even when the round is not asked for.
    EXPECT_STREQ(TBX_GetCompetitionFullName(2, 1, 0), "Division 1 Playoff Leg 2");
    EXPECT_STREQ(TBX_GetCompetitionFullName(0, 4, 1), "Football Conference");
    int16_t round = 0, leg = 0;
    EXPECT_EQ(TBX_GetCompetitionTextIds(3, &round, &leg), 114);
    EXPECT_EQ(round, -1);
    EXPECT_EQ(leg, -1);
    EXPECT_EQ(TBX_GetCompetitionTextIds(119, &round, &leg), -1);
    SeasonCalendar.PlayedNation = 1;
    EXPECT_EQ(TBX_GetCompetitionTextIds(2, &round, &leg), 1009);
    EXPECT_EQ(TBX_GetCupNameTextId(6), 1006);
}

TEST_F(CompetitionNameTest, RoundsAndTwoLeggedRoundsOfEachNation) {
    const std::vector<int16_t> rounds[] = {
        {8, 7, 5, 6, 6, 5, 4}, {7, 6, 5, 0, 6, 5, 4}, {6, 0, 0, 0, 6, 5, 4}};
    for (int8_t nation = 0; nation < 3; ++nation) {
        SeasonCalendar.PlayedNation = nation;
        std::vector<int16_t> counts;
        for (int16_t cup = 0; cup < 7; ++cup) counts.push_back(TBX_GetCupRounds(cup));
        EXPECT_EQ(counts, rounds[nation]) << static_cast<int>(nation);
        EXPECT_EQ(TBX_GetCupRounds(7), 0);
    }
    SeasonCalendar.PlayedNation = 0;
    // The argument is cup x 8 + round, with rounds counted from 0, so 56 is the first number after
    // cup 6.
    EXPECT_EQ(TBX_IsTwoLegRound(1 * 8 + 0), 1); // cup 1's first round
    EXPECT_EQ(TBX_IsTwoLegRound(1 * 8 + 2), 0);
    EXPECT_EQ(TBX_IsTwoLegRound(6 * 8 + 1), 1);
    EXPECT_EQ(TBX_IsTwoLegRound(-1), 0);
    EXPECT_EQ(TBX_IsTwoLegRound(56), 0);
    SeasonCalendar.PlayedNation = 1;
    EXPECT_EQ(TBX_IsTwoLegRound(1 * 8 + 0), 0); // a single match there
    SeasonCalendar.PlayedNation = 5;
    EXPECT_EQ(TBX_IsTwoLegRound(1 * 8 + 0), 0);
    EXPECT_EQ(TBX_GetCupRounds(0), 0);
}

} // namespace
