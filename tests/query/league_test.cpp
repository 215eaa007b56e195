/*
 * Checks the league queries on a small nation set out by hand. The fixture gives the division
 * tables and the standings the same order, and the tests compare sizes, texts, places, ratings and
 * random lists with worked answers. Places are held from 0 and shown from 1, and club 255 means
 * nobody. A derived fixture adds a fresh memory arena, which the form line needs for its tables.
 */
#include "query/league.h"

#include <gtest/gtest.h>

#include <string>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/numbers.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "platform/random.h"
#include "query/statehash.h"
#include "season/clubform.h"
#include "support/arena.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/fixturetable.h"

namespace {

// Nation 0: division 0 holds clubs 0 .. 19 in number order, division 1 clubs 20 .. 23 in places 0 .. 3.
class LeagueQueryTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int16_t club = 0; club < 24; ++club) {
            const int d = club < 20 ? 0 : 1;
            AddClub(club, {.division = d});
            // The table row and the standing's place must agree, because some queries read one and
            // some the other: club 22 goes to row 1 at index 2 and gets Place 2.
            TableOrder[static_cast<size_t>(d)][static_cast<size_t>(d == 0 ? club : club - 20)] =
                static_cast<uint8_t>(club);
            LeagueStanding[static_cast<size_t>(club)].Place = static_cast<int16_t>(d == 0 ? club : club - 20);
        }
        // Day 60 is today for the form line tests, which lay matches before it and one on it.
        SeasonCalendar.DayNo = 60;
    }
};

TEST_F(LeagueQueryTest, TheDivisionsOfEachNation) {
    struct {
        int8_t nation;
        int16_t divisions;
        int16_t sizes[5];
    } const cases[] = {
        {0, 5, {20, 24, 24, 24, 22}}, {1, 4, {10, 10, 10, 10, 0}}, {2, 4, {18, 20, 18, 18, 0}}};
    for (auto c : cases) {
        SeasonCalendar.PlayedNation = c.nation;
        EXPECT_EQ(TBX_GetNumDivisions(), c.divisions) << int{c.nation};
        for (int16_t d = 0; d < 5; ++d)
            EXPECT_EQ(TBX_GetDivisionSize(d), c.sizes[d]) << int{c.nation} << " " << d;
        EXPECT_EQ(TBX_GetDivisionNameTextId(2), 147);
        EXPECT_EQ(TBX_GetDivisionShortTextId(2), 177);
        EXPECT_EQ(TBX_GetDivisionLetterTextId(2), 191);
    }
    EXPECT_STREQ(GetText(TBX_GetDivisionNameTextId(0)), "Premier League");
    EXPECT_STREQ(GetText(TBX_GetDivisionShortTextId(1)), "Div.1");
    EXPECT_STREQ(GetText(TBX_GetDivisionLetterTextId(4)), "FC");
}

TEST_F(LeagueQueryTest, TheStandingsHalvesAndPlace) {
    // Thirteen values: played, five of the home record, five of the away record, points, place.
    // The 12 points are not what the results add up to (3 wins and 2 draws make 11), so the check
    // shows that the field is read and not worked out. Place 1 is answered as position 2.
    LeagueStanding[21] = {7, 2, 1, 0, 5, 2, 1, 1, 2, 3, 4, 12, 1};
    int16_t played = 0, points = 0, position = 0;
    TBX_GetLeagueStanding(21, &played, &points, &position);
    EXPECT_EQ(played, 7);
    EXPECT_EQ(points, 12);
    EXPECT_EQ(position, 2);
    TBX_GetLeagueStanding(0, &played, &points, &position);
    EXPECT_EQ(position, 1); // place field 0
    int16_t won = 0, drawn = 0, lost = 0, goalsFor = 0, against = 0;
    TBX_GetLeagueHomeRecord(21, &won, &drawn, &lost, &goalsFor, &against);
    EXPECT_EQ((std::array<int16_t, 5>{won, drawn, lost, goalsFor, against}),
              (std::array<int16_t, 5>{2, 1, 0, 5, 2}));
    TBX_GetLeagueAwayRecord(21, &won, &drawn, &lost, &goalsFor, &against);
    EXPECT_EQ((std::array<int16_t, 5>{won, drawn, lost, goalsFor, against}),
              (std::array<int16_t, 5>{1, 1, 2, 3, 4}));
    EXPECT_DATA_ERROR(TBX_GetLeagueStanding(250, &played, &points, &position),
                      "Trying to get league standing of bad club : '250'");
}

TEST_F(LeagueQueryTest, AClubAtATablePlaceOnlyWithinTheDivision) {
    struct {
        int16_t division, position, club;
    } const cases[] = {
        {0, 0, 0},    {0, 19, 19},  {1, 3, 23},   {1, 4, 255}, // an empty place of the division
        {0, 20, 255}, {0, -1, 255}, {1, 24, 255}, {-1, 0, 255}, {5, 0, 255}, {6, 0, 255},
    };
    // Division 1 has 24 places but only four clubs, so place 4 is in range and empty, while place
    // 24 is past its size. Both give 255, as do a negative place and a division outside 0 to 4.
    for (auto c : cases)
        EXPECT_EQ(TBX_GetClubAtTablePos(c.division, c.position), c.club) << c.division << " " << c.position;
    // Nation 1's fifth division has no places, whatever its row holds.
    SeasonCalendar.PlayedNation = 1;
    TableOrder[4][0] = 7;
    EXPECT_EQ(TBX_GetClubAtTablePos(4, 0), 255);
    EXPECT_EQ(TBX_GetClubAtTablePos(1, 9), 255);
}

TEST_F(LeagueQueryTest, TheRankAndThePlaceInTheDivision) {
    // The rank counts through the divisions from 1: 20 clubs above, then place 2, gives 23. The
    // place counts from 0 inside the division, and its text from 1, hence "3rd".
    EXPECT_EQ(TBX_GetClubLeagueRank(22), 23);
    EXPECT_EQ(TBX_GetLeaguePlace(22), 2);
    NumberType = 1;
    EXPECT_STREQ(TBX_GetLeaguePosTextForTeam(22, 1), "3rd");
    EXPECT_STREQ(TBX_GetLeaguePosTextForTeam(10, 0), "11th");
    EXPECT_EQ(NumberType, 1); // the number format is given back
    NumberType = 0;

    AddClub(30, {.division = 6});
    EXPECT_FATAL(TBX_GetLeaguePlace(30), "in funcs TBX_GetLeaguePlace Cant find Division for Team");
    SetClubDivision(22, 0);
    // The club's division now says 0 while its table entry is still in row 1. The place is found
    // by searching the row of the club's division, so the mismatch ends the program instead of
    // giving a wrong place.
    EXPECT_FATAL(TBX_GetLeaguePlace(22), "in funcs TBX_GetLeaguePlace Cant find Division for Team");
    EXPECT_FATAL(TBX_GetLeaguePosTextForTeam(22, 0),
                 QuoteRegex("Abort error: in TBX_GetLeaguePosTextForTeam() can't find team in that division\n"
                            "(File: funcs  Line: 2246)"));
    EXPECT_FATAL(TBX_GetLeaguePosTextForTeam(3, 7), "can't find team in that division");
}

TEST_F(LeagueQueryTest, TheRatingsAddUp) {
    SetClubBalance(4, 30000000);
    LayFixtures({{50, kCompLeague, 4, 5, 2, 0}});
    // 60 for form, 16 for money and 12 for place make the 88 below. Club 5 gets nothing for form
    // or money, so its 12 is the place's share alone.
    EXPECT_EQ(TBX_GetClubFormRating(4), 60);
    EXPECT_EQ(TBX_GetClubFinanceRating(4), 16);
    EXPECT_EQ(TBX_GetClubLeaguePosRating(4), 12);
    EXPECT_EQ(TBX_GetClubOverallRating(4), 88);
    EXPECT_EQ(TBX_GetClubOverallRating(5), 12); // a defeat, and 1,000,000 rates 0 in division 0
}

// Opening a screen with random rows leaves the game exactly as it was.
TEST_F(LeagueQueryTest, TheRandomClubListNeverMovesTheGame) {
    SeedGameRandom(12345);
    // 777 is above the 100 that written rows must stay under, so a row left unwritten would show.
    // The hash is taken after this fill and stays the same when the rows change, so they are no
    // part of the hashed state.
    LeagueHistoryRows.fill(777);
    const uint32_t state = GameRandomState();
    const uint64_t hash = GameStateHash();
    TBX_FillRandomClubList(1);
    EXPECT_EQ(GameRandomState(), state);
    EXPECT_EQ(GameStateHash(), hash);
    const auto first = LeagueHistoryRows;
    for (int i = 0; i < 24; ++i) EXPECT_LT(first[static_cast<size_t>(i)], 100) << i;
    TBX_FillRandomClubList(4); // 22 places
    EXPECT_NE(LeagueHistoryRows, first);
    EXPECT_EQ(LeagueHistoryRows[22], first[22]);
    EXPECT_EQ(GameRandomState(), state);
}

// The form line is worked out in two tables of the memory arena.
class FormLineTest : public LeagueQueryTest {
protected:
    void SetUp() override {
        LeagueQueryTest::SetUp();
        ReleaseArena();
        InitMemory(64);
    }
    void TearDown() override {
        ReleaseArena();
        LeagueQueryTest::TearDown();
    }
};

TEST_F(FormLineTest, TheLastFiveLeagueResultsLatestFirst) {
    struct Case {
        const char* name;
        std::vector<LaidMatch> matches;
        const char* line;
    };
    // Each match is day, competition, home club, away club and the two scores. Latest first,
    // "LDW--" reads day 54 lost 0-1 at home, day 47 drawn away, day 40 won, then a dash for each
    // result short of five. In the last case six matches are played, so the defeat of day 10 drops
    // out. A score of 15-15 marks a match not played.
    const std::vector<Case> cases = {
        {"before the first league match", {}, "-----"},
        {"won, drawn and lost in that order",
         {{40, kCompLeague, 3, 1, 2, 0}, {47, kCompLeague, 2, 3, 1, 1}, {54, kCompLeague, 3, 4, 0, 1}},
         "LDW--"},
        {"away results from the club's side",
         {{40, kCompLeague, 1, 3, 0, 2}, {47, kCompLeague, 1, 3, 4, 2}},
         "LW---"},
        {"cups, play-offs and friendlies never appear",
         {{40, CupCode(0, 0, 0), 3, 1, 2, 0},
          {41, kCompPlayOffFinal, 3, 1, 2, 0},
          {42, kCompFriendly, 3, 1, 2, 0},
          {47, kCompLeague, 3, 1, 0, 0}},
         "D----"},
        {"today's match and unplayed ones are not shown",
         {{47, kCompLeague, 3, 1, 15, 15}, {50, kCompLeague, 3, 1, 1, 0}, {60, kCompLeague, 3, 2, 0, 3}},
         "W----"},
        {"only the latest five",
         {{10, kCompLeague, 3, 1, 0, 1},
          {17, kCompLeague, 3, 1, 1, 0},
          {24, kCompLeague, 3, 1, 1, 0},
          {31, kCompLeague, 3, 1, 1, 1},
          {38, kCompLeague, 3, 1, 1, 0},
          {45, kCompLeague, 3, 1, 0, 2}},
         "LWDWW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayFixtures(c.matches);
        EXPECT_STREQ(TBX_GetClubFormText(3), c.line);
        // Both tables given back.
        for (const auto& block : ArenaLayout())
            EXPECT_TRUE(block.first == MemType::Free || block.first == MemType::MemEnd);
    }
}

} // namespace
