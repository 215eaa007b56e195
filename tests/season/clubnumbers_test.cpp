/*
 * Checks how club numbers translate to the team numbers of the nation being played and back, and
 * the season steps built on clubs: seeding and reordering the ranking list, clearing the week's
 * figures, paying prizes out of the pool and reordering the day's fixtures. The functions under
 * test take most of their input from global records such as SeasonCalendar, TableOrder,
 * ClubRankingList, MoneyPool and FixtureTable. A test therefore sets those first, makes the call
 * and reads the same globals back. The fixtures that add clubs run DatabaseTest::SetUp before
 * doing so.
 */
#include "database/teamnumbers.h"
#include "season/clubnumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/numbers.h"
#include "season/finance.h"
#include "season/fixtures.h"
#include "season/leaguetable.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/messageboxes.h"

namespace {

class ClubNumberTest : public DatabaseTest {};

TEST_F(ClubNumberTest, NoClubCodesPassThrough) {
    for (int nation : {0, 1}) {
        SeasonCalendar.PlayedNation = static_cast<int8_t>(nation);
        // These three codes come back unchanged in both directions, whichever of the two nations
        // is played, so callers can pass them without testing for them first.
        for (int16_t code : {252, 254, 255}) {
            EXPECT_EQ(GetClubTeamNumber(code), code);
            EXPECT_EQ(FindClubByTeamNumber(code), code);
        }
    }
}

TEST_F(ClubNumberTest, OtherNumbersOutsideTheClubsAreDataErrors) {
    EXPECT_DATA_ERROR(GetClubTeamNumber(250), "Couldn't get team '250'");
    // 253 lies between the accepted codes 252 and 254, so a plain range test for the codes that
    // pass through would wrongly let it by.
    EXPECT_DATA_ERROR(GetClubTeamNumber(253), "Couldn't get team '253'");
    EXPECT_DATA_ERROR(GetClubTeamNumber(-1), "Couldn't get team '-1'");
}

// Nation 0 maps these numbers onto themselves. Nation 1 is checked at both ends of runs with a
// constant offset: 10 to 124 and 15 to 129 add 114, 16 to 256 and 57 to 297 add 240, 58 to 130 and
// 177 to 249 add 119. An offset applied one club too early or too late fails at a run's end.
TEST_F(ClubNumberTest, EachNationHasItsOwnWorld) {
    struct {
        int nation;
        int16_t club;
        int16_t team;
    } cases[] = {
        {0, 0, 0},    {0, 113, 113}, {0, 124, 124}, {0, 249, 249}, {1, 0, 0},    {1, 9, 9},
        {1, 10, 124}, {1, 15, 129},  {1, 16, 256},  {1, 57, 297},  {1, 58, 130}, {1, 177, 249},
    };
    for (auto c : cases) {
        SeasonCalendar.PlayedNation = static_cast<int8_t>(c.nation);
        EXPECT_EQ(GetClubTeamNumber(c.club), c.team) << c.nation << " " << c.club;
        EXPECT_EQ(FindClubByTeamNumber(c.team), c.club) << c.nation << " " << c.team;
    }
    SeasonCalendar.PlayedNation = 1;
    // Club 178 is one past the last mapped club of nation 1, 177. A club without a team gives
    // kNoTeam, not a data error.
    EXPECT_EQ(GetClubTeamNumber(178), kNoTeam);
    EXPECT_EQ(FindClubByTeamNumber(20), -1); // a nation-0 club that nation 1's world lacks
    SeasonCalendar.PlayedNation = 0;
    // Team 256 is club 16 in nation 1 but nobody in nation 0. The reverse lookup also answers -1
    // for a team of -1, where GetClubTeamNumber raises a data error for the same input.
    EXPECT_EQ(FindClubByTeamNumber(256), -1);
    EXPECT_EQ(FindClubByTeamNumber(-1), -1);
}

// A nation without a mapping must yield the two "none" values, even for a small number such as 3
// that is valid in nations 0 and 1.
TEST_F(ClubNumberTest, ANationWithoutATableHasNoTeams) {
    SeasonCalendar.PlayedNation = 2;
    EXPECT_EQ(GetClubTeamNumber(3), kNoTeam);
    EXPECT_EQ(FindClubByTeamNumber(3), -1);
}

TEST_F(ClubNumberTest, EveryClubOfEachNationMapsBothWays) {
    for (int nation : {0, 1}) {
        SeasonCalendar.PlayedNation = static_cast<int8_t>(nation);
        int clubs = 0;
        for (int16_t club = 0; club < kClubNumbers; ++club) {
            int16_t team = GetClubTeamNumber(club);
            if (team == kNoTeam) continue;
            ++clubs;
            EXPECT_EQ(FindClubByTeamNumber(team), club) << nation << " " << club;
        }
        // Clubs without a team are skipped above, so without this floor the test would pass even
        // if no club mapped at all.
        EXPECT_GE(clubs, nation == 0 ? 124 : 48);
    }
}

// The clubs of a ranking list in order up to its first empty entry, with the count of empties after.
std::vector<int16_t> RankedClubs(int* emptiesAfter = nullptr) {
    std::vector<int16_t> clubs;
    size_t i = 0;
    while (i < ClubRankingList.size() && ClubRankingList[i] != -1) clubs.push_back(ClubRankingList[i++]);
    // Only the -1 entries are counted here, so a club standing after a gap is in neither the
    // returned list nor the count, and the two no longer add up to the list's size.
    if (emptiesAfter)
        *emptiesAfter = static_cast<int>(
            std::count(ClubRankingList.begin() + static_cast<long>(i), ClubRankingList.end(), int16_t{-1}));
    return clubs;
}

TEST_F(ClubNumberTest, TheRankingListIsSeededWithTheNationsOwnClubs) {
    struct {
        int nation;
        size_t clubs;
    } cases[] = {{0, 124}, {1, 48}, {2, 0}};
    for (auto c : cases) {
        SeasonCalendar.PlayedNation = static_cast<int8_t>(c.nation);
        // 7 is a valid club number, so an entry that seeding fails to overwrite shows up as an
        // extra or repeated club instead of passing for an empty one.
        ClubRankingList.fill(7);
        SeedClubRankingList();
        int empties = 0;
        std::vector<int16_t> clubs = RankedClubs(&empties);
        EXPECT_EQ(clubs.size(), c.clubs) << c.nation;
        EXPECT_EQ(clubs.size() + static_cast<size_t>(empties), ClubRankingList.size());
        EXPECT_EQ(std::set<int16_t>(clubs.begin(), clubs.end()).size(), clubs.size());
        for (int16_t club : clubs) EXPECT_TRUE(club >= 0 && club < kClubNumbers) << club;
    }
}

class RankingTest : public DatabaseTest {
protected:
    // Clubs 0 .. 113 in the tables of nation 0 (divisions of 20, 24, 24, 24 and 22), in reverse order of
    // their numbers, and clubs 114 .. 123 outside them.
    void SetUp() override {
        DatabaseTest::SetUp();
        int16_t club = 113;
        const int sizes[] = {20, 24, 24, 24, 22};
        for (int d = 0; d < 5; ++d) {
            // The club number runs on across the divisions: division 0 gets 113 down to 94,
            // division 1 starts at 93, and club 0 ends in the last place of division 4, since 20 +
            // 24 + 24 + 24 + 22 = 114. Club n therefore stands at overall place 114 - n, which is
            // entry 113 - n of the reordered list.
            for (int i = 0; i < sizes[d]; ++i, --club) {
                AddClub(club, {.division = d});
                TableOrder[static_cast<size_t>(d)][static_cast<size_t>(i)] = static_cast<uint8_t>(club);
            }
        }
        for (int16_t outside = 114; outside < 124; ++outside) AddSmallClub(outside, {.division = 5});
    }
};

TEST_F(RankingTest, ClubsTakeTheEntryOfTheirRankAndTheOthersFollowInOrder) {
    for (int16_t i = 0; i < 124; ++i) ClubRankingList[static_cast<size_t>(i)] = i;
    ReorderClubRankingList();
    for (int16_t i = 0; i < 114; ++i)
        EXPECT_EQ(ClubRankingList[static_cast<size_t>(i)], 113 - i) << i; // rank i + 1 at entry i
    for (int16_t i = 114; i < 124; ++i) EXPECT_EQ(ClubRankingList[static_cast<size_t>(i)], i) << i;
    for (int16_t i = 124; i < kClubRankingSize; ++i) EXPECT_EQ(ClubRankingList[static_cast<size_t>(i)], -1);
    EXPECT_EQ(GetClubLeagueRank(0), kRankOutsideTables); // the last club ranks like the clubs outside
    EXPECT_EQ(GetClubLeagueRank(120), kRankOutsideTables);
}

TEST_F(RankingTest, ReorderingKeepsEveryClubOnce) {
    // Clubs outside the tables and clubs of another nation anywhere in the list, one table club missing.
    AddSmallClub(200, {.nation = 3});
    // Ten clubs are placed by hand and the loop adds 107 more. That makes 113 table clubs, all but
    // 40, and the four others 120, 200, 114 and 119, so 117 entries are in use.
    std::vector<int16_t> before = {120, 5, 200, 114, 60, 7, 113, 0, 119, 1};
    for (int16_t club = 2; club < 113; ++club)
        if (club != 5 && club != 7 && club != 60 && club != 40) before.push_back(club);
    ClubRankingList.fill(-1);
    std::copy(before.begin(), before.end(), ClubRankingList.begin());
    ReorderClubRankingList();
    std::vector<int16_t> after(ClubRankingList.begin(), ClubRankingList.end());
    // Padding with -1 to the full list size makes the sorted comparison cover the empty entries
    // too, so a lost, doubled or invented club shows as a difference.
    std::vector<int16_t> sortedBefore(ClubRankingList.size(), -1);
    std::copy(before.begin(), before.end(), sortedBefore.begin());
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::vector<int16_t> sortedAfter = after;
    std::sort(sortedAfter.begin(), sortedAfter.end());
    EXPECT_EQ(sortedAfter, sortedBefore);
    EXPECT_EQ(after[0], 113);
    // Club 0 keeps its own entry although GetClubLeagueRank gives it the same rank as clubs
    // outside the tables. Were it queued with the others, it would stand behind 200 and 114, and
    // 200 would land here.
    EXPECT_EQ(after[113], 0);
    EXPECT_EQ(after[113 - 5], 5);
    // Club 40 is not in the list, so its entry takes the first of the others, in their order.
    EXPECT_EQ(after[113 - 40], 120);
    const std::vector<int16_t> rest = {200, 114, 119};
    EXPECT_EQ(std::vector<int16_t>(after.begin() + 114, after.begin() + 117), rest);
}

// Each change takes one club out of the count: club 3 by leaving for division 5, club 4 by its
// nation alone. Clubs 114 to 123 are in division 5 from the start and do not count.
TEST_F(RankingTest, LeagueClubsAreCounted) {
    EXPECT_EQ(CountLeagueClubs(), 114);
    SetClubDivision(3, 5);
    SetClubNation(4, 2);
    EXPECT_EQ(CountLeagueClubs(), 112);
}

TEST_F(ClubNumberTest, TheWeeksFiguresStartAgainOnMonday) {
    AddClub(3);
    using Setter = void (*)(int16_t, int32_t);
    using Getter = int32_t (*)(int16_t);
    // Pairing each getter with its setter lets one loop fill the figures with a nonzero value and
    // another check them, so a new weekly figure needs just one more row here.
    const std::pair<Getter, Setter> weekly[] = {
        {GetClubTotalWages, SetClubTotalWages},
        {GetClubGateReceipts, SetClubGateReceipts},
        {GetClubTotalSignings, SetClubTotalSignings},
        {GetClubTotalSales, SetClubTotalSales},
        {GetClubMiscIn, SetClubMiscIn},
        {GetClubMiscOut, SetClubMiscOut},
        {GetClubWeeksSponsorship, SetClubWeeksSponsorship},
        {GetClubWeeksTVIncome, SetClubWeeksTVIncome},
        {GetClubWeeksMerchandising, SetClubWeeksMerchandising},
        {GetClubWeeksFakeMiscellaneousIncome, SetClubWeeksFakeMiscellaneousIncome},
        {GetClubWeeksWinBonuses, SetClubWeeksWinBonuses},
        {GetClubWeeksCoachingStaffWages, SetClubWeeksCoachingStaffWages},
        {GetClubWeeksGroundStaffWages, SetClubWeeksGroundStaffWages},
        {GetClubWeeksStadiumMaintenance, SetClubWeeksStadiumMaintenance},
        {GetClubWeeksFakeMiscellaneousExpenditure, SetClubWeeksFakeMiscellaneousExpenditure},
    };
    for (auto [get, set] : weekly) set(3, 1234);
    SetClubSeasonGateReceipts(3, 999);
    ResetWeeklyFinances();
    for (auto [get, set] : weekly) EXPECT_EQ(get(3), 0);
    // The season's total and the balance must survive, because only the week's figures start
    // again.
    EXPECT_EQ(GetClubSeasonGateReceipts(3), 999);
    EXPECT_EQ(GetClubBalance(3), 1000000);
}

class PrizeMoneyTest : public DatabaseTest {
protected:
    // Division 0: clubs 0 .. 19 in order; division 1: clubs 20 .. 43.
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int16_t club = 0; club < 44; ++club) {
            int d = club < 20 ? 0 : 1;
            // With an opening balance of 0, the balance after the award is the prize itself.
            AddClub(club, {.division = d, .balance = 0});
            TableOrder[static_cast<size_t>(d)][static_cast<size_t>(d == 0 ? club : club - 20)] =
                static_cast<uint8_t>(club);
        }
    }
    MessageBoxCapture boxes_;
};

TEST_F(PrizeMoneyTest, EachPlacePaysOutOfThePool) {
    // One human club wins a prize and the other, in 24th place of division 1, does not, so the
    // number of message boxes shows whether news depends on being paid.
    SetClubControl(0, 1);
    SetClubControl(43, 2);
    AwardSeasonPrizeMoney();
    // First place is worth 28 points. At 500,000 a point in division 0 and with a tenth held back,
    // that is 28 * 500,000 * 9 / 10 = 12,600,000.
    EXPECT_EQ(GetClubBalance(0), 12600000);
    EXPECT_EQ(GetClubMiscIn(0), 12600000);
    EXPECT_EQ(GetClubBalance(19), 2 * 500000 * 9 / 10); // 20th: two points
    EXPECT_EQ(GetClubBalance(20), 28 * 78000 * 9 / 10); // the top of division 1
    EXPECT_EQ(GetClubBalance(40), 78000 * 9 / 10);      // 21st: one point
    EXPECT_EQ(GetClubBalance(41), 0);
    EXPECT_EQ(GetClubBalance(43), 0);
    int64_t paid = 0;
    for (int16_t club = 0; club < 44; ++club) paid += GetClubBalance(club);
    EXPECT_EQ(MoneyPool, kMoneyPoolAtStart - paid);
    ASSERT_EQ(boxes_.Texts().size(), 1u); // the human club in 24th place gets nothing and no news
    EXPECT_NE(boxes_.Texts()[0].find(Price2str(12600000)), std::string::npos) << boxes_.Texts()[0];
    EXPECT_NE(boxes_.Texts()[0].find("1st"), std::string::npos) << boxes_.Texts()[0];
}

// The cases fit a cut of 5 percent for each step of PoolTax above 15: 17 leaves 90 percent of
// 14,000,000, which is 12,600,000, and 31 leaves 20 percent, which is 2,800,000.
TEST_F(PrizeMoneyTest, PoolTaxShrinksThePrizes) {
    struct {
        int8_t poolTax;
        int32_t championsPrize;
    } cases[] = {{15, 14000000}, {17, 12600000}, {31, 2800000}};
    for (auto c : cases) {
        // Prizes are added to the balance, so without this the second round would read 26,600,000.
        // The other clubs' balances do pile up, but nothing here reads them.
        SetClubBalance(0, 0);
        SeasonCalendar.PoolTax = c.poolTax;
        AwardSeasonPrizeMoney();
        EXPECT_EQ(GetClubBalance(0), c.championsPrize) << int{c.poolTax};
    }
}

class TodaysOrderTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int16_t club = 0; club < 20; ++club) AddClub(club, {.division = club < 10 ? 0 : 1});
        SeasonCalendar.DayNo = 40;
    }
    struct Match {
        int32_t comp, home, away;
        bool operator==(const Match&) const = default;
    };
    static void Lay(int32_t day, std::initializer_list<Match> matches) {
        for (const Match& m : matches) InsertFixture(day, m.comp, m.home, m.away, 0);
    }
    static std::vector<Match> Today() {
        std::vector<Match> today;
        // Scans in record order, so the result shows the order of the day's matches within the
        // table and not just which ones exist.
        for (int16_t i = 0; i < kFixtureCount; ++i)
            if (GetFixtureDayNo(i) == SeasonCalendar.DayNo)
                today.push_back({GetFixtureComp(i), GetFixtureHome(i), GetFixtureAway(i)});
        return today;
    }
};

TEST_F(TodaysOrderTest, WithoutAHumanMatchTodayNothingMoves) {
    Lay(39, {{0, 12, 13}});
    Lay(40, {{0, 1, 2}, {0, 11, 14}});
    Lay(41, {{0, 12, 15}});
    // A copy of the whole table, so that a change to a record of any day is noticed.
    auto before = FixtureTable;
    EXPECT_EQ(ReorderTodaysFixtures(), 0); // no human club at all
    SetClubControl(12, 1);
    EXPECT_EQ(ReorderTodaysFixtures(), 0); // its matches are on other days
    EXPECT_EQ(FixtureTable, before);
}

// The expected orders are those left by exchanging records, not by a stable sort. In the first
// case 12-13 changes places with the first record, 14-15 and 16-17 are exchanged into the next
// two, and then the first and last of the group swap, giving 16-17, 14-15, 12-13. The displaced
// matches end up as friendly, cup, 3-4, out of their laid order.
TEST_F(TodaysOrderTest, TheHumanClubsCompetitionComesFirstAndItsMatchLast) {
    const int32_t cup = CupCode(0, 0, 3);
    struct {
        int16_t human;
        std::vector<Match> laid;
        std::vector<Match> expected;
    } cases[] = {
        // The league group is the human club's division.
        {12,
         {{cup, 1, 2}, {0, 12, 13}, {0, 3, 4}, {kCompFriendly, 5, 6}, {0, 14, 15}, {0, 16, 17}},
         {{0, 16, 17}, {0, 14, 15}, {0, 12, 13}, {kCompFriendly, 5, 6}, {cup, 1, 2}, {0, 3, 4}}},
        // A cup group takes every club's ties of that round; the human match is the first record.
        {3,
         {{cup, 3, 4}, {0, 12, 13}, {cup, 1, 2}, {cup, 5, 6}},
         {{cup, 5, 6}, {cup, 1, 2}, {cup, 3, 4}, {0, 12, 13}}},
        // A later friendly of the human club (away in both, so neither displaces it) stays out of its group.
        {12,
         {{0, 13, 12}, {kCompFriendly, 1, 12}, {0, 14, 15}},
         {{0, 14, 15}, {0, 13, 12}, {kCompFriendly, 1, 12}}},
        // A special match of a nation numbered like the club is not the club's.
        {5,
         {{kCompSpecial, 5, 6}, {0, 10, 11}, {0, 5, 7}, {0, 1, 2}},
         {{0, 1, 2}, {0, 5, 7}, {kCompSpecial, 5, 6}, {0, 10, 11}}},
    };
    for (const auto& c : cases) {
        ClearFixturesAndStandings();
        // Sets all twenty clubs, so the human club of the previous case goes back to computer
        // control.
        for (int16_t club = 0; club < 20; ++club) SetClubControl(club, club == c.human ? 1 : 0);
        // This record and the one for day 41 frame the day. They must stay at index 0 and at the
        // number of laid matches plus one, index 7 for the six matches of the first case.
        Lay(39, {{0, 18, 19}});
        for (const Match& m : c.laid) InsertFixture(40, m.comp, m.home, m.away, 0);
        Lay(41, {{0, 19, 18}});
        EXPECT_EQ(ReorderTodaysFixtures(), 1);
        EXPECT_EQ(Today(), c.expected) << c.human;
        EXPECT_EQ(GetFixtureHome(0), 18);
        EXPECT_EQ(GetFixtureHome(static_cast<int16_t>(c.laid.size() + 1)), 19);
    }
}

} // namespace
