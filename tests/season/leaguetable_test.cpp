/*
 * Checks how league results become standings, how standings become sorted tables and ranks, and
 * how a club's history record is filled from cup fixtures and squad goals. The code under test
 * works on shared global tables, so a test fills LeagueStanding, TableOrder, DivisionList or the
 * fixtures, calls a function and reads the globals or record bytes back. Division rows must be
 * laid out before SortLeagueTables() runs, which is why the helpers build a whole season first.
 * Small cases with fixed numbers pin single rules, while a simulated season for nations 0 to 2
 * checks that the same rules hold as the days pass.
 */
#include "season/leaguetable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "headless/standin.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "season/leaguefixtures.h"
#include "season/squadlist.h"
#include "support/database.h"
#include "support/daywalker.h"
#include "support/fatal.h"
#include "support/world.h"

namespace {

class LeagueRankTest : public DatabaseTest {};

TEST_F(LeagueRankTest, RanksRunOnFromOneDivisionToTheNext) {
    // Division 0: clubs 19 down to 0; division 1: clubs 20 and 21; club 22 outside; club 23 abroad.
    for (int16_t club = 0; club < 20; ++club) {
        // Club 0 goes to entry 19 and club 19 to entry 0, so the order runs against the club
        // numbers. A rank taken from the club number instead of the table would fail.
        AddClub(club);
        TableOrder[0][static_cast<size_t>(19 - club)] = static_cast<uint8_t>(club);
    }
    AddClub(20, {.division = 1});
    AddClub(21, {.division = 1});
    // Ranks count from 1 and division 0 fills the first 20, so entry 0 here is rank 21 and entry 1
    // is rank 22.
    TableOrder[1][0] = 21;
    TableOrder[1][1] = 20;
    AddSmallClub(22, {.division = 5});
    AddSmallClub(23, {.nation = 4});
    EXPECT_EQ(GetClubLeagueRank(19), 1);
    EXPECT_EQ(GetClubLeagueRank(0), 20);
    EXPECT_EQ(GetClubLeagueRank(21), 21);
    EXPECT_EQ(GetClubLeagueRank(20), 22);
    EXPECT_EQ(GetClubLeagueRank(22), kRankOutsideTables);
    // A club of a nation that is not being played gets 0, which is a different answer from
    // kRankOutsideTables.
    EXPECT_EQ(GetClubLeagueRank(23), 0);
    // The same club changes from 0 to kRankOutsideTables with no table touched: its nation is now
    // the played one, but no row lists it.
    SeasonCalendar.PlayedNation = 4;
    EXPECT_EQ(GetClubLeagueRank(23), kRankOutsideTables);
}

} // namespace

namespace {

class LeagueTableTest : public SeasonTest {
protected:
    // A world of the nation's leagues with its division rows laid out and nothing played.
    World MakeWorld(int8_t nation, int squadSize = 0) {
        // Stat tables are asked for only when there are squads, as only the scorer test needs
        // players.
        World world = BuildWorld({.nation = nation, .squadSize = squadSize, .statTables = squadSize > 0});
        BuildSeasonFixtures();
        // Clearing must come after building. The build lays out the division rows, which survive
        // the clearing, while the fixtures and standings it leaves are emptied for the test to
        // fill.
        ClearFixturesAndStandings();
        return world;
    }
    static void SetStanding(int16_t club, int16_t points, int16_t goalsFor, int16_t goalsAgainst) {
        LeagueStandingRecord& s = LeagueStanding[static_cast<size_t>(club)];
        // The home and away parts always add up to the given totals, odd numbers included: 9
        // scored becomes 4 + 5, and 8 conceded becomes 6 + 2. The two splits differ, so a sort
        // that looked at home goals alone would see other differences.
        s.Points = points;
        // Split between home and away, as the sums are what count.
        s.HomeFor = static_cast<int16_t>(goalsFor / 2);
        s.AwayFor = static_cast<int16_t>(goalsFor - goalsFor / 2);
        s.HomeAgainst = static_cast<int16_t>(goalsAgainst - goalsAgainst / 3);
        s.AwayAgainst = static_cast<int16_t>(goalsAgainst / 3);
    }
    // Returns the first count entries of a division's row as ints, so that they compare directly
    // with the expected club numbers. The count must not exceed the row's length.
    static std::vector<int> Top(int division, int count) {
        std::vector<int> top;
        for (int i = 0; i < count; ++i)
            top.push_back(TableOrder[static_cast<size_t>(division)][static_cast<size_t>(i)]);
        return top;
    }
};

TEST_F(LeagueTableTest, TieBreaksOfEachNation) {
    struct Standing {
        int club; // index into the division
        int16_t points, goalsFor, goalsAgainst;
    };
    // The last four cases turn on the rule in force. Clubs 3, 6 and 8 with goals 5-0, 9-8 and 7-1
    // have differences of 5, 1 and 6. By goals scored the order is 6, 8, 3; by goal difference it
    // is 8, 3, 6. Clubs not listed stay on 0 points and so sort below the listed ones.
    struct {
        const char* name;
        int8_t nation;
        int division;
        std::vector<Standing> standings;
        std::vector<int> top; // indexes into the division, top first
    } cases[] = {
        {"more points first", 0, 0, {{5, 10, 0, 9}, {2, 12, 1, 0}, {7, 11, 9, 0}}, {2, 7, 5}},
        {"goal difference, then goals scored",
         0,
         0,
         {{3, 10, 5, 5}, {6, 10, 9, 4}, {8, 10, 6, 1}},
         {6, 8, 3}},
        {"level on all: club number", 0, 0, {{9, 10, 6, 1}, {4, 10, 6, 1}, {12, 10, 6, 1}}, {4, 9, 12}},
        {"goals scored before goal difference",
         0,
         1,
         {{3, 10, 5, 0}, {6, 10, 9, 8}, {8, 10, 7, 1}},
         {6, 8, 3}},
        {"goals scored level: goal difference",
         0,
         2,
         {{3, 10, 7, 5}, {6, 10, 7, 1}, {8, 10, 7, 9}},
         {6, 3, 8}},
        {"nation 1: goal difference", 1, 0, {{3, 10, 5, 0}, {6, 10, 9, 8}, {8, 10, 7, 1}}, {8, 3, 6}},
        {"nation 2: goal difference", 2, 3, {{3, 10, 5, 0}, {6, 10, 9, 8}, {8, 10, 7, 1}}, {8, 3, 6}},
    };
    for (const auto& c : cases) {
        // Without the reset, points set for one case would still stand in the next one.
        ResetDatabaseState();
        World world = MakeWorld(c.nation);
        const auto& clubs = world.divisions[static_cast<size_t>(c.division)];
        for (const Standing& s : c.standings)
            SetStanding(clubs[static_cast<size_t>(s.club)], s.points, s.goalsFor, s.goalsAgainst);
        SortLeagueTables();
        std::vector<int> expected;
        // The cases name clubs by their index in the division, so they are turned into real club
        // numbers before comparing.
        for (int index : c.top) expected.push_back(clubs[static_cast<size_t>(index)]);
        EXPECT_EQ(Top(c.division, static_cast<int>(expected.size())), expected) << c.name;
        // The sort also writes each club's position back into its standing. Place counts from 0,
        // unlike the rank, which counts from 1.
        for (size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ(LeagueStanding[static_cast<size_t>(expected[k])].Place, static_cast<int16_t>(k))
                << c.name;
    }
}

TEST_F(LeagueTableTest, ShortRowsKeepTheirEmptyEntriesAndRanksRunOn) {
    World world = MakeWorld(0);
    LeagueStanding[99].Place = 77; // division 4 has 22 clubs: entries 22 and 23 stay empty
    SortLeagueTables();
    EXPECT_EQ(TableOrder[4][21], world.divisions[4][21]);
    EXPECT_EQ(TableOrder[4][22], kNoTableClub);
    EXPECT_EQ(TableOrder[4][23], kNoTableClub);
    // Nation 0 has five divisions here, 0 to 4, so the row after them has no club at all.
    EXPECT_EQ(TableOrder[5][0], kNoTableClub);
    // Nobody has played: club number order.
    EXPECT_EQ(GetClubLeagueRank(world.divisions[0][19]), 20);
    EXPECT_EQ(GetClubLeagueRank(world.divisions[1][0]), 21);
    // The four divisions above hold 92 clubs, and entry 21 is the 22nd of its row: 92 + 22 = 114.
    // Empty entries take up no rank.
    EXPECT_EQ(GetClubLeagueRank(world.divisions[4][21]), 114);
}

TEST_F(LeagueTableTest, ARowThatCannotHoldItsDivisionIsADataError) {
    MakeWorld(1);
    // Each broken entry is tried on its own. Putting the saved rows back in between makes sure
    // that the next error comes from the new fault and not from the last one.
    TableRows laidOut = DivisionList;
    // Entry 9 lies within the division, so an empty marker there means a missing club and not the
    // normal end of a short row. The message gives the place counted from 0.
    DivisionList[2][9] = kNoTableClub;
    EXPECT_DATA_ERROR(SortLeagueTables(), "SortLeagueTables(): division 2 has no club at place 9");
    DivisionList = laidOut;
    DivisionList[3][12] = 252; // beyond the division's size, still no club of the standings
    EXPECT_DATA_ERROR(SortLeagueTables(), "SortLeagueTables(): division 3 has no club at place 12");
    DivisionList = laidOut;
    // The rows are whole again at this point, so only the nation number can cause the error.
    SeasonCalendar.PlayedNation = 5;
    EXPECT_DATA_ERROR(SortLeagueTables(), "SortLeagueTables(): no leagues for nation 5");
}

// Random results through whole seasons of each nation: the standings add up and the tables are
// sorted permutations of the divisions.
TEST_F(LeagueTableTest, StandingsAfterRandomResultsAddUp) {
    for (int8_t nation = 0; nation < 3; ++nation) {
        SCOPED_TRACE("nation " + std::to_string(nation));
        ResetDatabaseState();
        // The seed depends on the nation, giving 7, 8 and 9, so each season has its own results
        // and still repeats exactly from run to run.
        World world =
            BuildWorld({.nation = nation, .squadSize = 0, .statTables = false, .seed = 7u + nation});
        DayWalker walker;
        walker.AddSeasonStart(LayOutFirstSeason);
        walker.AddBeforeDay([](DayWalker&) { StandInPlayToday(); });
        walker.AddInvariant("standings add up", [&world](const DayWalker&) {
            for (size_t d = 0; d < world.divisions.size(); ++d) {
                int wins = 0, losses = 0, goalsFor = 0, goalsAgainst = 0;
                for (int16_t club : world.divisions[d]) {
                    const LeagueStandingRecord& s = LeagueStanding[static_cast<size_t>(club)];
                    const int won = s.HomeWon + s.AwayWon, drawn = s.HomeDrawn + s.AwayDrawn;
                    const int lost = s.HomeLost + s.AwayLost;
                    // Checked per club: every match is exactly one of won, drawn or lost, and
                    // points come only from 3 for a win and 1 for a draw.
                    if (s.Played != won + drawn + lost || s.Points != 3 * won + drawn) return false;
                    wins += won;
                    losses += lost;
                    goalsFor += s.HomeFor + s.AwayFor;
                    goalsAgainst += s.HomeAgainst + s.AwayAgainst;
                }
                // Both clubs of a league match belong to the same division, so the sums must
                // balance there. A 3-1 result adds one win and one loss, and 4 goals to each of
                // the two goal totals.
                if (wins != losses || goalsFor != goalsAgainst) return false;
            }
            return true;
        });
        walker.AddInvariant("tables sorted", [&world, nation](const DayWalker&) {
            for (size_t d = 0; d < world.divisions.size(); ++d) {
                const auto& row = TableOrder[d];
                const auto& clubs = world.divisions[d];
                std::vector<int16_t> order(row.begin(), row.begin() + static_cast<long>(clubs.size()));
                std::vector<int16_t> sorted = order;
                std::sort(sorted.begin(), sorted.end());
                // Comparing the sorted row with the division's clubs catches a lost and a doubled
                // club alike. It relies on world.divisions being in ascending order of club
                // number.
                if (sorted != clubs) return false;
                for (size_t i = clubs.size(); i < row.size(); ++i)
                    if (row[i] != kNoTableClub) return false;
                const uint8_t rule = DivisionRules[static_cast<size_t>(nation)][d].tieBreak;
                for (size_t i = 0; i < order.size(); ++i) {
                    const LeagueStandingRecord& s = LeagueStanding[static_cast<size_t>(order[i])];
                    if (s.Place != static_cast<int16_t>(i)) return false;
                    if (i == 0) continue;
                    const LeagueStandingRecord& above = LeagueStanding[static_cast<size_t>(order[i - 1])];
                    // Builds a key that compares points first, then the two goal figures in the
                    // order the division's rule asks for. A greater key means a higher place.
                    auto keys = [rule](const LeagueStandingRecord& r) {
                        int gd = r.HomeFor - r.HomeAgainst + r.AwayFor - r.AwayAgainst;
                        int gf = r.HomeFor + r.AwayFor;
                        return rule == kTieGoalsScored ? std::make_tuple(int(r.Points), gf, gd)
                                                       : std::make_tuple(int(r.Points), gd, gf);
                    };
                    if (keys(above) < keys(s)) return false;
                    // Clubs with equal keys must stand in ascending club number, so the order is
                    // fully determined and no two results of the sort are both right.
                    if (keys(above) == keys(s) && order[i - 1] > order[i]) return false;
                }
            }
            return true;
        });
        // To past the last league day: the turn of the season clears the standings, and the tables follow
        // on the next day's sort.
        walker.WalkDays(330);
        EXPECT_FALSE(walker.Failed());
        // Confirms that the walk went past the last league day, without which the match counts
        // below would be too low.
        EXPECT_LT(SeasonCalendar.Finalday, SeasonCalendar.DayNo);
        for (size_t d = 0; d < world.divisions.size(); ++d) {
            // Each club meets the others twice, or four times where the shape says so. Twenty
            // clubs meeting twice give 2 * 19 = 38 matches, and ten clubs meeting four times give
            // 2 * 9 * 2 = 36.
            const DivisionShape shape = ClubsPerDivision[static_cast<size_t>(nation)][d];
            for (int16_t club : world.divisions[d])
                EXPECT_EQ(LeagueStanding[static_cast<size_t>(club)].Played,
                          2 * (shape.clubs - 1) * (shape.fourMeetings ? 2 : 1));
        }
    }
}

TEST_F(LeagueTableTest, EveryLeagueMatchOfASeasonIsPlayed) {
    World world = BuildWorld({.nation = 1, .squadSize = 0, .statTables = false});
    // The opposite order to MakeWorld(): here the fixtures must survive to be played, so the
    // clearing comes first.
    ClearFixturesAndStandings();
    BuildSeasonFixtures();
    for (int16_t day = 0; day <= SeasonCalendar.Finalday; ++day) {
        SeasonCalendar.DayNo = day;
        StandInPlayToday();
    }
    for (const auto& division : world.divisions)
        for (int16_t club : division) EXPECT_EQ(LeagueStanding[static_cast<size_t>(club)].Played, 36) << club;
}

// A result counts for both clubs; the home club's division gives the points for a win.
TEST_F(LeagueTableTest, AResultGoesIntoBothStandings) {
    struct Case {
        int32_t home, away;
        int16_t homeWon, homeDrawn, homeLost, homePoints, awayPoints;
    };
    const Case cases[] = {{3, 1, 1, 0, 0, 3, 0}, {2, 2, 0, 1, 0, 1, 1}, {0, 4, 0, 0, 1, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.home) + "-" + std::to_string(c.away));
        ResetDatabaseState();
        AddClub(0, {.division = 1});
        AddClub(1, {.division = 1});
        // The away club starts with 10 points, so the check below shows that a result adds to the
        // points and does not replace them.
        LeagueStanding[1].Points = 10;
        AddLeagueResult(0, 1, c.home, c.away);
        const LeagueStandingRecord& h = LeagueStanding[0];
        const LeagueStandingRecord& a = LeagueStanding[1];
        EXPECT_EQ(h.Played, 1);
        EXPECT_EQ(a.Played, 1);
        EXPECT_EQ(std::make_tuple(h.HomeWon, h.HomeDrawn, h.HomeLost),
                  std::make_tuple(c.homeWon, c.homeDrawn, c.homeLost));
        // The away club's record mirrors the home club's: a home win counts under AwayLost, and a
        // home defeat under AwayWon.
        EXPECT_EQ(std::make_tuple(a.AwayWon, a.AwayDrawn, a.AwayLost),
                  std::make_tuple(c.homeLost, c.homeDrawn, c.homeWon));
        EXPECT_EQ(std::make_tuple(h.HomeFor, h.HomeAgainst, a.AwayFor, a.AwayAgainst),
                  std::make_tuple(int16_t(c.home), int16_t(c.away), int16_t(c.away), int16_t(c.home)));
        EXPECT_EQ(h.Points, c.homePoints);
        EXPECT_EQ(a.Points, 10 + c.awayPoints);
        // The home club's away columns and the away club's home columns must stay untouched.
        EXPECT_EQ(h.AwayFor + h.AwayAgainst + a.HomeFor + a.HomeAgainst, 0);
    }
}

TEST_F(LeagueTableTest, AResultOfAClubOutsideTheLeaguesIsADataError) {
    AddClub(0, {.division = 1});
    AddSmallClub(1, {.division = 5});
    // Club 1 exists but its division has no league table, while club 250 was never added, so the
    // messages differ. The bad club is at home in the first call and away in the second, which
    // covers both sides.
    EXPECT_DATA_ERROR(AddLeagueResult(1, 0, 1, 0), "AddLeagueResult(): club 1 is in no league of nation 0");
    EXPECT_DATA_ERROR(AddLeagueResult(0, 250, 1, 0), "AddLeagueResult(): unknown club '250'");
}

class ClubHistoryTest : public LeagueTableTest {};

TEST_F(ClubHistoryTest, EachCupBlockHoldsTheClubsEarliestFixtureOfTheCup) {
    World world = MakeWorld(1, 0);
    const int16_t club = world.divisions[0][2];
    InsertFixture(40, CupCode(1, 0, 0), club, 30, 0);
    InsertFixture(60, CupCode(1, 1, 2), 17, club, 0); // a later round of the same cup
    InsertFixture(50, CupCode(5, 0, 3), 8, club, 0);
    InsertFixture(45, CupCode(2, 0, 0), 8, 9, 0); // the club is not in it
    // The fixture of day 40 was inserted first and is also the earliest, so it is entry 0 of the
    // table that MakeWorld() left empty.
    Write(FixtureTable[0], FixtureBits::HomeGoals, 3);
    Write(FixtureTable[0], FixtureBits::AwayGoals, 2);
    Write(FixtureTable[0], FixtureBits::Penalties, 1);
    SetClubHistoryCupResults(club, 0);
    const uint8_t* row = GetClubRecord(club)->data() + kClubHistoryOffset;
    // Each cup has a block of 20 bytes holding five 32-bit values: fixture code, two goal counts,
    // penalties and opponent. For example, value(5, 4) reads 20 * 5 + 4 * 4 = 116 bytes into the
    // cup results.
    auto value = [row](int cup, int k) {
        return static_cast<int32_t>(LoadU32(row + kHistoryCupResults + 20 * cup + 4 * k));
    };
    EXPECT_EQ(value(1, 0), CupCode(1, 0, 0));
    EXPECT_EQ(value(1, 1), 3);
    EXPECT_EQ(value(1, 2), 2);
    EXPECT_EQ(value(1, 3), 1);
    EXPECT_EQ(value(1, 4), 30);
    EXPECT_EQ(value(5, 0), CupCode(5, 0, 3));
    EXPECT_EQ(value(5, 1), 15); // not played yet
    // The club plays away in this fixture, so the opponent stored is the home club. In cup 1 it
    // was the away club, 30.
    EXPECT_EQ(value(5, 4), 8);
    for (int k = 0; k < 5; ++k) {
        // Cup 2 has a fixture between other clubs and cup 0 has none; in both cases the block
        // stays zero.
        EXPECT_EQ(value(2, k), 0);
        EXPECT_EQ(value(0, k), 0);
    }
}

TEST_F(ClubHistoryTest, TheTopScorersAreTheClubsFiveLeadingOutfieldScorers) {
    World world = MakeWorld(1, 20);
    const int16_t club = world.divisions[1][3];
    BuildSquadList(club);
    // Squad entries by the position pattern: 0 and 18 are goalkeepers.
    const int goals[20] = {9, 2, 0, 7, 4, 0, 7, 0, 1, 0, 3, 0, 0, 0, 0, 5, 0, 0, 12, 0};
    // SquadList is shared and is rebuilt for another club further down, so the players are copied.
    std::vector<int16_t> squad(SquadList.begin(), SquadList.begin() + 20);
    for (int k = 0; k < 20; ++k) SetPlayerGoals(squad[static_cast<size_t>(k)], goals[k]);
    SetClubHistoryScorers(club, 2);
    const uint8_t* block =
        GetClubRecord(club)->data() + kClubHistoryOffset + 2 * kClubHistoryEntrySize + kHistoryScorers;
    const int expected[5][2] = {{3, 7}, {6, 7}, {15, 5}, {4, 4}, {10, 3}};
    // An entry takes 4 bytes, the player in the first two and his goals in the next two.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(static_cast<int16_t>(LoadU16(block + 4 * k)), squad[static_cast<size_t>(expected[k][0])])
            << k;
        EXPECT_EQ(static_cast<int16_t>(LoadU16(block + 4 * k + 2)), expected[k][1]) << k;
    }
    // A club with three scorers leaves the other entries without a player.
    const int16_t other = world.divisions[1][4];
    BuildSquadList(other);
    for (int k = 0; k < 20; ++k)
        SetPlayerGoals(SquadList[static_cast<size_t>(k)], k == 3 || k == 5 || k == 9 ? 1 : 0);
    SetClubHistoryScorers(other, 0);
    const uint8_t* few = GetClubRecord(other)->data() + kClubHistoryOffset + kHistoryScorers;
    // Three players have one goal each, so the third of them, squad entry 9, is at offset 8.
    // Offsets 12 and 16 start the unused entries, marked by player -1.
    EXPECT_EQ(static_cast<int16_t>(LoadU16(few + 8)), SquadList[9]);
    EXPECT_EQ(static_cast<int16_t>(LoadU16(few + 12)), -1);
    EXPECT_EQ(LoadU16(few + 14), 0u);
    EXPECT_EQ(static_cast<int16_t>(LoadU16(few + 16)), -1);
}

} // namespace
