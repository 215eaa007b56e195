// The season's end: who goes up and down from each place of the tables, the play-offs' entrants and
// fixtures, and whole seasons that keep their divisions' sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "headless/standin.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "support/seasonchecks.h"
#include "support/world.h"

namespace {

// What each nation's season end does, as the rules of its leagues read.
struct NationRules {
    int8_t nation;
    int up[5];   // clubs that go up from the top of each division, the champion first
    int down[5]; // clubs that go down from its foot
    // Per division the places (0-based) of its play-off entrants: from the division above, then its own.
    std::vector<std::vector<std::pair<int, int>>> entrants; // {division, place}
    bool singleSemiFinals;
    int finalDelay[5];
};

const NationRules kRules[] = {
    {0,
     {0, 2, 2, 3, 1},
     {3, 3, 4, 1, 0},
     {{},
      {{1, 2}, {1, 3}, {1, 4}, {1, 5}},
      {{2, 2}, {2, 3}, {2, 4}, {2, 5}},
      {{3, 3}, {3, 4}, {3, 5}, {3, 6}},
      {}},
     false,
     {0, 2, 1, 0, 0}},
    {1, {0, 1, 2, 2, 0}, {1, 2, 2, 0, 0}, {{}, {}, {}, {}, {}}, false, {0, 0, 0, 0, 0}},
    {2,
     {0, 4, 1, 1, 0},
     {4, 4, 0, 0, 0},
     {{}, {}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}, {}},
     true,
     {0, 0, 0, 0, 0}},
};

void PrintTo(const NationRules& r, std::ostream* os) {
    *os << "nation " << static_cast<int>(r.nation);
}

// The division a club of the place goes to, play-offs aside.
int NextDivision(const NationRules& r, int d, int place, int clubs) {
    if (place < r.up[d]) {
        // Nation 2's divisions 2 and 3 are parallel groups below division 1.
        return r.nation == 2 && d == 3 ? 1 : d - 1;
    }
    if (place >= clubs - r.down[d]) return r.nation == 2 && d == 1 && place % 2 == 1 ? 3 : d + 1;
    return d;
}

struct Fixture {
    int32_t day, comp, home, away, neutral;
    bool operator==(const Fixture&) const = default;
};

std::vector<Fixture> PlayOffFixtures() {
    std::vector<Fixture> fixtures;
    for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i) {
        const int32_t comp = GetFixtureComp(i);
        if (comp >= kCompPlayOffFirstLeg && comp <= kCompPlayOffFinal)
            fixtures.push_back(
                {GetFixtureDayNo(i), comp, GetFixtureHome(i), GetFixtureAway(i), GetFixtureNeutral(i)});
    }
    return fixtures;
}

class EndOfSeasonTest : public SeasonTest, public ::testing::WithParamInterface<NationRules> {};

TEST_P(EndOfSeasonTest, ThePlacesOfTheTablesDecideWhoMoves) {
    const NationRules& r = GetParam();
    World world = BuildWorld({.nation = r.nation, .squadSize = 0, .statTables = false});
    // Each table in the reverse of club order, so that a place is not a club number.
    for (size_t d = 0; d < world.divisions.size(); ++d) {
        std::vector<int16_t> order(world.divisions[d].rbegin(), world.divisions[d].rend());
        for (size_t k = 0; k < order.size(); ++k) TableOrder[d][k] = static_cast<uint8_t>(order[k]);
    }
    const TableRows table = TableOrder;
    SeasonCalendar.Finalday = 300;
    SeasonCalendar.DayNo = 300;
    EndOfSeason();

    std::vector<Fixture> expected;
    for (int d = 0; d < static_cast<int>(world.divisions.size()); ++d) {
        SCOPED_TRACE("division " + std::to_string(d));
        const auto clubs = static_cast<int>(world.divisions[static_cast<size_t>(d)].size());
        for (int place = 0; place < clubs; ++place)
            EXPECT_EQ(GetClubDivision(table[static_cast<size_t>(d)][static_cast<size_t>(place)]),
                      NextDivision(r, d, place, clubs))
                << "place " << place;
        EXPECT_EQ(HonoursRoll[0][static_cast<size_t>(HonoursWinnerByte(kHonoursLeagueSlot + d))],
                  table[d][0]);
        EXPECT_EQ(HonoursRoll[0][static_cast<size_t>(HonoursRunnerUpByte(kHonoursLeagueSlot + d))],
                  table[d][1]);

        std::array<uint8_t, 4> entrants;
        entrants.fill(255);
        const auto& places = r.entrants[static_cast<size_t>(d)];
        for (size_t k = 0; k < places.size(); ++k)
            entrants[k] = table[static_cast<size_t>(places[k].first)][static_cast<size_t>(places[k].second)];
        EXPECT_EQ(PlayOffEntrants[static_cast<size_t>(d)], entrants);
        if (places.empty()) continue;
        const int32_t e1 = entrants[0], e2 = entrants[1], e3 = entrants[2], e4 = entrants[3];
        if (r.singleSemiFinals) {
            expected.push_back({314, 1, e1, e3, 0});
            expected.push_back({314, 1, e2, e4, 0});
        } else {
            expected.push_back({314, 1, e4, e1, 0});
            expected.push_back({314, 1, e3, e2, 0});
            expected.push_back({317, 2, e1, e4, 0});
            expected.push_back({317, 2, e2, e3, 0});
        }
    }
    // The table holds each day's fixtures in the order they were laid out.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Fixture& a, const Fixture& b) { return a.day < b.day; });
    EXPECT_EQ(PlayOffFixtures(), expected);

    // Seventeen days on, the finals: the second tie's survivor away to the first's. One tie each is
    // decided against its earlier entrant.
    for (auto& row : PlayOffEntrants) {
        if (row[0] == 255) continue;
        EliminatePlayOffEntrant(row[0], row[r.singleSemiFinals ? 2 : 3]);
        EliminatePlayOffEntrant(row[1], row[r.singleSemiFinals ? 3 : 2]);
    }
    const auto rows = PlayOffEntrants;
    for (auto& f : FixtureTable) f = EmptyFixtureRecord();
    SeasonCalendar.DayNo = 317;
    CreatePlayOffFinals();
    expected.clear();
    for (size_t d = 0; d < rows.size(); ++d) {
        if (rows[d][0] != 255 || rows[d][2] == 255) continue;
        const int32_t day = 300 + 17 + 11 + r.finalDelay[d];
        expected.push_back(
            {day, 3, rows[d][r.singleSemiFinals ? 2 : 3], rows[d][r.singleSemiFinals ? 3 : 2], 1});
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Fixture& a, const Fixture& b) { return a.day < b.day; });
    EXPECT_EQ(PlayOffFixtures(), expected);
    EXPECT_EQ(expected.size(),
              r.entrants[1].size() / 4 + r.entrants[2].size() / 4 + r.entrants[3].size() / 4);
}

// A friendly arranged before the season's end on a play-off day makes way for the play-off match,
// whichever side of it the club is on, so nobody plays twice a day.
TEST_F(SeasonTest, PlayOffMatchesDisplaceTheFriendliesOfBothClubs) {
    World world = BuildWorld({.nation = 0, .squadSize = 0, .statTables = false});
    for (size_t d = 0; d < world.divisions.size(); ++d)
        for (size_t k = 0; k < world.divisions[d].size(); ++k)
            TableOrder[d][k] = static_cast<uint8_t>(world.divisions[d][k]);
    // Each entrant (places of divisions 1 to 3) has a friendly on every play-off day, at home and away
    // by turns, against a club of the bottom division.
    std::vector<int16_t> entrants;
    for (size_t d = 1; d <= 3; ++d)
        for (size_t place = d == 3 ? 3 : 2; place < (d == 3 ? 7u : 6u); ++place)
            entrants.push_back(TableOrder[d][place]);
    auto arrangeFriendlies = [&](int32_t day, const std::vector<int16_t>& clubs) {
        for (size_t k = 0; k < clubs.size(); ++k) {
            const int16_t other = world.divisions[4][k];
            if (k % 2 == 0)
                InsertFixture(day, kCompFriendly, clubs[k], other, 0);
            else
                InsertFixture(day, kCompFriendly, other, clubs[k], 0);
        }
    };
    auto fixturesOn = [](int32_t day, int16_t club) {
        int count = 0;
        for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i)
            if (GetFixtureDayNo(i) == day && (GetFixtureHome(i) == club || GetFixtureAway(i) == club))
                ++count;
        return count;
    };
    SeasonCalendar.Finalday = 300;
    SeasonCalendar.DayNo = 300;
    arrangeFriendlies(314, entrants);
    arrangeFriendlies(317, entrants);
    EndOfSeason();
    for (int16_t club : entrants) {
        SCOPED_TRACE("club " + std::to_string(club));
        EXPECT_EQ(fixturesOn(314, club), 1);
        EXPECT_EQ(fixturesOn(317, club), 1);
    }

    // The finals: the second tie's survivor plays away.
    for (size_t d = 1; d <= 3; ++d) {
        auto& row = PlayOffEntrants[d];
        EliminatePlayOffEntrant(row[3], row[0]);
        EliminatePlayOffEntrant(row[2], row[1]);
    }
    for (auto& f : FixtureTable) f = EmptyFixtureRecord();
    SeasonCalendar.DayNo = 317;
    for (size_t d = 1; d <= 3; ++d)
        arrangeFriendlies(328 + (d == 1   ? 2
                                 : d == 2 ? 1
                                          : 0),
                          {PlayOffEntrants[d][0], PlayOffEntrants[d][1]});
    CreatePlayOffFinals();
    for (size_t d = 1; d <= 3; ++d) {
        const int32_t day = 328 + (d == 1 ? 2 : d == 2 ? 1 : 0);
        for (size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE("division " + std::to_string(d) + " finalist " + std::to_string(k));
            EXPECT_EQ(fixturesOn(day, PlayOffEntrants[d][k]), 1);
        }
    }
}

// Three seasons played by the match-day stand-in: after the play-offs every division is as large as its
// league, and each play-off ends with one winner.
TEST_P(EndOfSeasonTest, WholeSeasonsKeepTheDivisionSizes) {
    const NationRules& r = GetParam();
    BuildWorld({.nation = r.nation, .squadSize = 0, .statTables = false});
    DayWalker walker;
    walker.AddSeasonStart(LayOutFirstSeason);
    walker.AddBeforeDay([](DayWalker&) { StandInPlayToday(); });
    AddSeasonChecks(walker);
    int turns = 0;
    walker.AddSeasonStart([&r, &turns](DayWalker& w) {
        if (SeasonCalendar.SeasonNumber == 0) return;
        ++turns;
        for (int d = 0; d < 5; ++d) {
            const auto& row = PlayOffEntrants[static_cast<size_t>(d)];
            const auto left = std::count_if(row.begin(), row.end(), [](uint8_t c) { return c != 255; });
            if (left != (r.entrants[static_cast<size_t>(d)].empty() ? 0 : 1))
                w.Fail("division " + std::to_string(d) + "'s play-off ended with " + std::to_string(left));
            const bool hasClubs =
                ClubsPerDivision[static_cast<size_t>(r.nation)][static_cast<size_t>(d)].clubs > 0;
            const bool champion =
                HonoursRoll[1][static_cast<size_t>(HonoursWinnerByte(kHonoursLeagueSlot + d))] != 255;
            if (champion != hasClubs) w.Fail("division " + std::to_string(d) + "'s champion is wrong");
        }
    });
    walker.WalkSeasons(3);
    EXPECT_FALSE(walker.Failed());
    EXPECT_EQ(turns, 3);
}

INSTANTIATE_TEST_SUITE_P(EachNation, EndOfSeasonTest, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<NationRules>& info) {
                             return "Nation" + std::to_string(info.param.nation);
                         });

} // namespace
