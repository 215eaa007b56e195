// The cups on small tables: the rules of every round, ties decided by goals, away goals, shoot-outs and
// replays, the prizes, the draw made before the replays of the round before, groups, the clearing of a
// cup tie's day, the first round's draw day and the saved form of the table.
#include "database/competitions.h"
#include "season/cups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/teamnumbers.h"
#include "menus/messagebox.h"
#include "platform/random.h"
#include "season/clubnumbers.h"
#include "season/finance.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "season/matchday.h"
#include "season/textmess.h"
#include "support/database.h"
#include "support/daywalker.h"
#include "support/fatal.h"

namespace {

std::vector<std::string> g_boxes;

void RecordBox(const char* text, int16_t) {
    g_boxes.push_back(text);
}

struct Fixture {
    int32_t day, comp, home, away, neutral;
    bool operator==(const Fixture&) const = default;
};

void PrintTo(const Fixture& f, std::ostream* os) {
    *os << "{day " << f.day << ", code " << f.comp << ", " << f.home << " v " << f.away << ", neutral "
        << f.neutral << "}";
}

std::vector<Fixture> Fixtures(bool cupsOnly = true) {
    std::vector<Fixture> list;
    for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i)
        if (!cupsOnly || CupOfCode(GetFixtureComp(i)) >= 0)
            list.push_back({GetFixtureDayNo(i), GetFixtureComp(i), GetFixtureHome(i), GetFixtureAway(i),
                            GetFixtureNeutral(i)});
    return list;
}

int16_t IndexOf(int32_t day, int32_t comp, int32_t home) {
    for (int16_t i = 0; i < kFixtureCount; ++i)
        if (GetFixtureDayNo(i) == day && GetFixtureComp(i) == comp && GetFixtureHome(i) == home) return i;
    return -1;
}

// A fixture with its result; its index.
int16_t Played(int32_t day, int32_t comp, int16_t home, int16_t away, uint32_t homeGoals,
               uint32_t awayGoals) {
    InsertFixture(day, comp, home, away, 0);
    const int16_t i = IndexOf(day, comp, home);
    Write(*GetFixtureRecord(i), FixtureBits::HomeGoals, homeGoals);
    Write(*GetFixtureRecord(i), FixtureBits::AwayGoals, awayGoals);
    return i;
}

CupPlace& PlaceAt(int cup, int round, int place) {
    return CupTable[static_cast<size_t>(cup)][static_cast<size_t>(round)][static_cast<size_t>(place)];
}

void Put(int cup, int round, int place, std::initializer_list<uint16_t> clubs) {
    CupPlace& p = PlaceAt(cup, round, place);
    p.fill(kCupTableEmpty);
    size_t k = 0;
    for (uint16_t club : clubs) p[k++] = club;
}

CupPlace Held(std::initializer_list<uint16_t> clubs) {
    CupPlace p;
    p.fill(kCupTableEmpty);
    size_t k = 0;
    for (uint16_t club : clubs) p[k++] = club;
    return p;
}

void SetResult(int16_t home, int16_t away, int16_t homeShootOut = 0, int16_t awayShootOut = 0) {
    MatchHomeGoals = home;
    MatchAwayGoals = away;
    MatchHomeShootOutGoals = homeShootOut;
    MatchAwayShootOutGoals = awayShootOut;
    FirstLegHomeGoals = FirstLegAwayGoals = MatchAggregateRule = 0;
}

void Decide(int16_t fixture) {
    const int32_t comp = GetFixtureComp(fixture);
    const int cup = CupOfCode(comp);
    const int16_t base = static_cast<int16_t>(CupCode(cup, 0, 0));
    const bool second = comp - base >= kCupRounds;
    CupTieResult(fixture, base, static_cast<int16_t>(cup), HonourCupWinner(cup),
                 static_cast<int16_t>(second ? base + kCupRounds : base));
}

// The window is up: the cup work calls Poll.
class CupTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        g_boxes.clear();
        SetMessageBoxHook(RecordBox);
        SeasonCalendar.PlayedNation = 0;
        // Clubs 0 .. 113 in five divisions of nation 0, with the tables in club order.
        for (int16_t club = 0; club < 114; ++club) {
            const int division = std::min(club / 24, 4);
            AddClub(club, {.nation = 0, .division = division});
            TableOrder[static_cast<size_t>(division)][static_cast<size_t>(club - 24 * division)] =
                static_cast<uint8_t>(club);
        }
        SeasonCalendar.FirstLeagueDay = 20;
        SeasonCalendar.DaysSinceLeagueStart = 100;
        SeasonCalendar.DayNo = 120;
        SeasonCalendar.Finalday = 300;
        MoneyPool = kMoneyPoolAtStart;
    }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        SeasonTest::TearDown();
    }
};

// The tables' values, round by round: entry positions first..last (-1 none, -4 after groups of four),
// the first and the second match's extra-time and penalties bytes (-1 none).
struct RuleRow {
    int nation, cup, round, draw, match, first, last, clubs, et1, pen1, et2, pen2, neutral, bench;
};
constexpr RuleRow kRuleRows[] = {
    {0, 0, 0, 92, 112, 44, 123, 0, 0, 0, 1, 1, 0, 5},   {0, 0, 1, 113, 133, -1, -1, 40, 0, 0, 1, 1, 0, 5},
    {0, 0, 2, 134, 154, 0, 43, 20, 0, 0, 1, 1, 0, 5},   {0, 0, 3, 155, 175, -1, -1, 32, 0, 0, 1, 1, 0, 5},
    {0, 0, 4, 176, 196, -1, -1, 16, 0, 0, 1, 1, 0, 5},  {0, 0, 5, 197, 217, -1, -1, 8, 0, 0, 1, 1, 0, 5},
    {0, 0, 6, 218, 246, -1, -1, 4, 1, 0, 1, 1, 1, 5},   {0, 0, 7, 246, 280, -1, -1, 2, 1, 0, 1, 1, 1, 5},
    {0, 1, 0, 0, 24, 36, 91, 0, 0, 2, 1, 1, 0, 5},      {0, 1, 1, 39, 52, 0, 35, 28, 0, 2, 1, 1, 0, 5},
    {0, 1, 2, 67, 94, -1, -1, 32, 1, 1, 1, 1, 0, 5},    {0, 1, 3, 95, 122, -1, -1, 16, 1, 1, 1, 1, 0, 5},
    {0, 1, 4, 123, 150, -1, -1, 8, 1, 1, 1, 1, 0, 5},   {0, 1, 5, 151, 185, -1, -1, 4, 0, 2, 1, 1, 0, 5},
    {0, 1, 6, 200, 211, -1, -1, 2, 1, 1, 1, 1, 1, 5},   {0, 2, 0, 50, 84, 92, 123, 0, 0, 0, 1, 1, 0, 3},
    {0, 2, 1, 85, 119, -1, -1, 16, 0, 0, 1, 1, 0, 3},   {0, 2, 2, 120, 161, -1, -1, 8, 0, 0, 1, 1, 0, 3},
    {0, 2, 3, 162, 203, -1, -1, 4, 0, 0, 1, 1, 0, 3},   {0, 2, 4, 204, 253, -1, -1, 2, 1, 1, -1, -1, 1, 3},
    {0, 3, 0, 0, 108, 60, 91, 0, 4, 1, 1, 1, 0, 3},     {0, 3, 1, 109, 129, 44, 59, 16, 4, 1, 1, 1, 0, 3},
    {0, 3, 2, 130, 150, -1, -1, 16, 4, 1, 1, 1, 0, 3},  {0, 3, 3, 151, 171, -1, -1, 8, 4, 1, 1, 1, 0, 3},
    {0, 3, 4, 172, 192, -1, -1, 4, 0, 2, 4, 1, 0, 3},   {0, 3, 5, 207, 246, -1, -1, 2, 4, 1, 1, 1, 1, 3},
    {1, 0, 0, 92, 112, 40, 47, 0, 0, 0, 1, 1, 0, 3},    {1, 0, 1, 113, 133, 20, 39, 4, 0, 0, 1, 1, 0, 3},
    {1, 0, 2, 134, 154, 0, 19, 12, 0, 0, 1, 1, 0, 3},   {1, 0, 3, 176, 196, -1, -1, 16, 0, 0, 1, 1, 0, 3},
    {1, 0, 4, 197, 217, -1, -1, 8, 0, 0, 1, 1, 0, 3},   {1, 0, 5, 218, 245, -1, -1, 4, 1, 0, 1, 1, 1, 3},
    {1, 0, 6, 246, 280, -1, -1, 2, 1, 0, 1, 1, 1, 3},   {1, 1, 0, 0, 24, 24, 39, 0, 1, 1, -1, -1, 0, 3},
    {1, 1, 1, 25, 45, 0, 23, 8, 1, 1, -1, -1, 0, 3},    {1, 1, 2, 46, 66, -1, -1, 16, 1, 1, -1, -1, 0, 3},
    {1, 1, 3, 67, 87, -1, -1, 8, 1, 1, -1, -1, 0, 3},   {1, 1, 4, 88, 108, -1, -1, 4, 1, 1, -1, -1, 1, 3},
    {1, 1, 5, 109, 126, -1, -1, 2, 1, 1, -1, -1, 1, 3}, {1, 2, 0, 0, 31, 12, 39, 0, 1, 1, -1, -1, 0, 3},
    {1, 2, 1, 32, 52, 10, 11, 14, 1, 1, -1, -1, 0, 3},  {1, 2, 2, 53, 73, -1, -1, 8, 1, 1, -1, -1, 0, 3},
    {1, 2, 3, 74, 94, -1, -1, 4, 1, 1, -1, -1, 0, 3},   {1, 2, 4, 95, 119, -1, -1, 2, 1, 1, -1, -1, 1, 3},
    {2, 0, 0, 0, 32, 16, 47, 0, 0, 2, 1, 1, 0, 5},      {2, 0, 1, 47, 67, 0, 15, 16, 0, 2, 1, 1, 0, 5},
    {2, 0, 2, 82, 95, -1, -1, 16, 0, 2, 1, 1, 0, 5},    {2, 0, 3, 110, 137, -1, -1, 8, 0, 2, 1, 1, 0, 5},
    {2, 0, 4, 152, 200, -1, -1, 4, 0, 2, 1, 1, 0, 5},   {2, 0, 5, 222, 249, -1, -1, 2, 1, 1, -1, -1, 0, 5},
};
// The continental cups, in every nation; cup 4's round 4 is drawn on day 158 in nation 0.
constexpr RuleRow kContinentalRows[] = {
    {-1, 4, 1, 0, 59, -1, -1, 64, 0, 2, 1, 1, 0, 5},     {-1, 4, 2, 74, 101, -1, -1, 32, 0, 2, 1, 1, 0, 5},
    {-1, 4, 3, 116, 143, -1, -1, 16, 0, 2, 1, 1, 0, 5},  {-1, 4, 4, 144, 171, -1, -1, 8, 0, 2, 1, 1, 0, 5},
    {-1, 4, 5, 186, 220, -1, -1, 4, 0, 2, 1, 1, 0, 5},   {-1, 4, 6, 228, 276, -1, -1, 2, 1, 1, -1, -1, 1, 5},
    {-1, 5, 1, 0, 61, -1, -1, 32, 0, 2, 1, 1, 0, 5},     {-1, 5, 2, 76, 103, -1, -1, 16, 0, 2, 1, 1, 0, 5},
    {-1, 5, 3, 118, 173, -1, -1, 8, 0, 2, 1, 1, 0, 5},   {-1, 5, 4, 188, 222, -1, -1, 4, 0, 2, 1, 1, 0, 5},
    {-1, 5, 5, 230, 278, -1, -1, 2, 4, 1, -1, -1, 1, 5}, {-1, 6, 0, 0, 60, -1, -1, -4, 0, 3, -1, -1, 0, 5},
    {-1, 6, 1, 145, 172, -4, -4, 8, 0, 2, 1, 1, 0, 5},   {-1, 6, 2, 187, 221, -1, -1, 4, 0, 2, 1, 1, 0, 5},
    {-1, 6, 3, 229, 277, -1, -1, 2, 1, 1, -1, -1, 1, 5},
};

CupRoundRule Expected(const RuleRow& r, int drawDay) {
    // A round that no club joins keeps its "entry to" equal to its "entry from".
    const int to = r.first >= 0 ? r.last + 1 : r.first;
    auto byte = [](int v) { return static_cast<uint8_t>(v); };
    return {byte(drawDay & 0xFF),
            byte(drawDay >> 8),
            byte(r.match & 0xFF),
            byte(r.match >> 8),
            byte(r.first),
            byte(to),
            byte(r.clubs),
            byte(r.et1),
            byte(r.pen1),
            byte(r.et2 < 0 ? 0xFF : r.et2),
            byte(r.pen2 < 0 ? 0xFF : r.pen2),
            byte(r.neutral),
            byte(r.bench)};
}

TEST(CupRulesTest, EveryRoundOfEveryNationAsTheTablesGiveIt) {
    std::array<std::array<std::array<bool, kCupRounds>, kCupTableCups>, kCupRuleNations> listed{};
    auto check = [&listed](const RuleRow& r, int nation, int drawDay) {
        SCOPED_TRACE("nation " + std::to_string(nation) + " cup " + std::to_string(r.cup) + " round " +
                     std::to_string(r.round));
        EXPECT_EQ(CupRoundRules[static_cast<size_t>(nation)][static_cast<size_t>(r.cup)]
                               [static_cast<size_t>(r.round)],
                  Expected(r, drawDay));
        listed[static_cast<size_t>(nation)][static_cast<size_t>(r.cup)][static_cast<size_t>(r.round)] = true;
    };
    for (const RuleRow& r : kRuleRows) check(r, r.nation, r.draw);
    for (int nation = 0; nation < kCupRuleNations; ++nation)
        for (const RuleRow& r : kContinentalRows)
            check(r, nation, r.cup == 4 && r.round == 4 && nation == 0 ? 158 : r.draw);
    // Every other round is one the cup lacks.
    for (int n = 0; n < kCupRuleNations; ++n)
        for (int c = 0; c < kCupTableCups; ++c)
            for (int r = 0; r < kCupRounds; ++r) {
                if (listed[static_cast<size_t>(n)][static_cast<size_t>(c)][static_cast<size_t>(r)]) continue;
                EXPECT_EQ(RuleDrawDay(CupRoundRules[static_cast<size_t>(n)][static_cast<size_t>(c)]
                                                   [static_cast<size_t>(r)]),
                          kNoCupRound)
                    << n << " " << c << " " << r;
            }
    const std::array<uint32_t, kCupTableCups> prizes = {10000000, 4000000,  50000,   1000000,
                                                        10000000, 10000000, 20000000};
    for (const auto& nation : CupPrizeTable) EXPECT_EQ(nation, prizes);
}

// One tie of the round at places 0 (club 1) and 1 (club 2), its match played: the winner stays, the
// loser leaves; a tie still level is replayed with the clubs swapped and the second match's code.
TEST_F(CupTest, TiesAreDecidedByGoalsAwayGoalsAndShootOutsOrReplayed) {
    struct Case {
        const char* name;
        int cup, round;
        bool second;         // the fixture is the second match: club 2 at home
        int16_t goals[2];    // this match's home and away goals
        int16_t shootOut[2]; // 0 0: none
        int16_t firstLeg[2]; // this match's home and away side's goals in the first leg, or -1
        int winner;          // the winning club, or 0 for a replay
        Fixture replay;      // when there is one
    };
    const Case cases[] = {
        {"a level single match", 0, 3, false, {1, 1}, {0, 0}, {-1, -1}, 0, {130, CupCode(0, 1, 3), 2, 1, 0}},
        {"a level final, four days on at its neutral venue",
         0,
         7,
         false,
         {0, 0},
         {0, 0},
         {-1, -1},
         0,
         {124, CupCode(0, 1, 7), 2, 1, 1}},
        {"a single match won", 0, 3, false, {0, 2}, {0, 0}, {-1, -1}, 2, {}},
        {"a replay's shoot-out", 0, 3, true, {2, 2}, {5, 4}, {-1, -1}, 2, {}},
        // A beats B 1-0 at home, B wins the second leg 2-1: 2-2, and A's goal away counts double.
        {"two legs on away goals", 1, 0, true, {2, 1}, {0, 0}, {0, 1}, 1, {}},
        {"two legs on aggregate", 1, 0, true, {3, 1}, {0, 0}, {0, 1}, 2, {}},
        {"two legs level on away goals: the shoot-out", 1, 0, true, {1, 1}, {3, 4}, {1, 1}, 1, {}},
        {"a shoot-out on the day", 1, 2, false, {0, 0}, {4, 3}, {-1, -1}, 1, {}},
        {"the goals, whatever the shoot-out", 1, 2, false, {1, 2}, {5, 0}, {-1, -1}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCupTable();
        FixtureTable.fill(EmptyFixtureRecord());
        Put(c.cup, c.round, 0, {1});
        Put(c.cup, c.round, 1, {2});
        const int16_t home = c.second ? 2 : 1;
        const int16_t away = c.second ? 1 : 2;
        const int16_t f = Played(120, CupCode(c.cup, c.second ? 1 : 0, c.round), home, away,
                                 static_cast<uint32_t>(c.goals[0]), static_cast<uint32_t>(c.goals[1]));
        SetResult(c.goals[0], c.goals[1], c.shootOut[0], c.shootOut[1]);
        if (c.firstLeg[0] >= 0) {
            MatchAggregateRule = 1;
            FirstLegHomeGoals = c.firstLeg[0];
            FirstLegAwayGoals = c.firstLeg[1];
        }
        Decide(f);
        std::vector<Fixture> expected = {{120, GetFixtureComp(f), home, away, 0}};
        if (c.winner == 0) {
            EXPECT_EQ(PlaceAt(c.cup, c.round, 0), Held({1}));
            EXPECT_EQ(PlaceAt(c.cup, c.round, 1), Held({2}));
            expected.push_back(c.replay);
        } else {
            EXPECT_EQ(PlaceAt(c.cup, c.round, c.winner - 1), Held({static_cast<uint16_t>(c.winner)}));
            EXPECT_EQ(PlaceAt(c.cup, c.round, 2 - c.winner), Held({}));
        }
        EXPECT_EQ(Fixtures(), expected);
    }
}

// A tie whose home club stands in no place of the round is left as it is.
TEST_F(CupTest, ATieOutsideTheRoundIsIgnored) {
    Put(0, 3, 0, {1});
    Put(0, 3, 1, {2});
    const int16_t f = Played(120, CupCode(0, 0, 3), 5, 2, 0, 3);
    SetResult(0, 3);
    Decide(f);
    EXPECT_EQ(PlaceAt(0, 3, 0), Held({1}));
    EXPECT_EQ(PlaceAt(0, 3, 1), Held({2}));
}

// Club 1 beats club 2 in the round; who is paid what, out of the money pool.
TEST_F(CupTest, FinalsAndTheContinentalRoundsPayTheirPrizes) {
    AddSmallClub(200, {.nation = 1, .division = 0});
    struct Case {
        const char* name;
        int cup, round;
        bool final;
        int8_t poolTax;
        int16_t winner;
        int32_t winnerGets, loserGets;
    };
    const Case cases[] = {
        // 10,000,000 less 10 percent: 65 and 35 percent of 9,000,000.
        {"the final of cup 0", 0, 7, true, 17, 1, 5850000, 3150000},
        {"a winner from another nation's league", 0, 7, true, 17, 200, 0, 3150000},
        {"cup 4, out in round 3", 4, 3, false, 17, 1, 0, 720000},
        {"a domestic cup before its final", 0, 3, false, 17, 1, 0, 0},
        // 20,000,000 x 675 passes 32 bits on the way.
        {"the final of cup 6 with a low pool tax", 6, 3, true, -100, 1, 87750000, 47250000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCupTable();
        FixtureTable.fill(EmptyFixtureRecord());
        for (auto& entry : HonoursRoll) entry.fill(kNoHonour);
        SeasonCalendar.PoolTax = c.poolTax;
        Put(c.cup, c.round, 0, {static_cast<uint16_t>(c.winner)});
        Put(c.cup, c.round, 1, {2});
        const int16_t f = Played(120, CupCode(c.cup, 0, c.round), c.winner, 2, 1, 0);
        SetResult(1, 0);
        const int32_t balances[2] = {GetClubBalance(c.winner), GetClubBalance(2)};
        const int32_t misc = GetClubMiscIn(2);
        const int32_t pool = MoneyPool;
        Decide(f);
        if (c.winner != 200) {
            EXPECT_EQ(GetClubBalance(c.winner) - balances[0], c.winnerGets);
        }
        EXPECT_EQ(GetClubBalance(2) - balances[1], c.loserGets);
        // The income field holds 24 bits and keeps the most it can.
        EXPECT_EQ(GetClubMiscIn(2), std::min(misc + c.loserGets, (1 << 24) - 1));
        EXPECT_EQ(pool - MoneyPool, c.winnerGets + c.loserGets);
        EXPECT_EQ(HonoursRoll[0][static_cast<size_t>(HonoursWinnerByte(c.cup))],
                  c.final ? c.winner : kNoHonour);
        EXPECT_EQ(HonoursRoll[0][static_cast<size_t>(HonoursRunnerUpByte(c.cup))], c.final ? 2 : kNoHonour);
    }
}

// A human club knocking out a club more than 20 places above it in the tables is congratulated; a club
// of another nation has no place there.
TEST_F(CupTest, GiantKillingNeedsMoreThanTwentyPlaces) {
    AddSmallClub(200, {.nation = 1, .division = 0});
    struct Case {
        int16_t winner, loser;
        bool news;
    };
    const Case cases[] = {{22, 1, true}, {21, 1, false}, {40, 200, false}, {1, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.winner) + " beats " + std::to_string(c.loser));
        ClearCupTable();
        FixtureTable.fill(EmptyFixtureRecord());
        for (int16_t club = 0; club < 114; ++club) SetClubControl(club, club == c.winner ? 1 : 0);
        g_boxes.clear();
        Put(0, 3, 0, {static_cast<uint16_t>(c.winner)});
        Put(0, 3, 1, {static_cast<uint16_t>(c.loser)});
        const int16_t f = Played(120, CupCode(0, 0, 3), c.winner, c.loser, 2, 0);
        SetResult(2, 0);
        Decide(f);
        const std::string loser = TBX_GetTeamName(GetClubTeamNumber(c.loser));
        const bool congratulated =
            std::any_of(g_boxes.begin(), g_boxes.end(), [&loser](const std::string& text) {
                for (const char* variant : NewsTemplates[136]) {
                    if (!variant) continue;
                    std::string expected = variant;
                    expected.replace(expected.find("$1t"), 3, loser);
                    if (text == expected) return true;
                }
                return false;
            });
        EXPECT_EQ(congratulated, c.news);
    }
}

// The final is drawn while a semi-final waits for its replay: the place drawn for that tie's home club
// holds both its clubs, and the final is made when the replay is decided.
TEST_F(CupTest, ADrawBeforeTheReplaysWaitsForThem) {
    for (int late = 0; late < 2; ++late) {
        SCOPED_TRACE(late ? "after the final's day" : "before the final's day");
        ClearCupTable();
        FixtureTable.fill(EmptyFixtureRecord());
        // Semi-finals: clubs 3 and 4 to replay, club 5 through (its opponent out).
        Put(0, 6, 0, {3});
        Put(0, 6, 1, {4});
        Put(0, 6, 2, {5});
        SeasonCalendar.DaysSinceLeagueStart = 246;
        SeasonCalendar.DayNo = 266;
        // The draw takes club 3 first, then club 5.
        const int draws[] = {3, 5};
        ScriptGameRandom(draws);
        DoDailyCupWork();
        EXPECT_EQ(PlaceAt(0, 7, 0), Held({3, 4}));
        EXPECT_EQ(PlaceAt(0, 7, 1), Held({5}));
        EXPECT_EQ(Fixtures(), std::vector<Fixture>{});

        SeasonCalendar.DaysSinceLeagueStart = late ? 282 : 250;
        SeasonCalendar.DayNo = static_cast<int16_t>(20 + SeasonCalendar.DaysSinceLeagueStart);
        const int16_t replay = Played(SeasonCalendar.DayNo, CupCode(0, 1, 6), 4, 3, 2, 1);
        SetResult(2, 1);
        Decide(replay);
        EXPECT_EQ(PlaceAt(0, 6, 0), Held({}));
        EXPECT_EQ(PlaceAt(0, 7, 0), Held({4}));
        const int32_t finalDay = late ? SeasonCalendar.DayNo + 10 : 20 + 280;
        const std::vector<Fixture> expected = {{SeasonCalendar.DayNo, CupCode(0, 1, 6), 4, 3, 0},
                                               {finalDay, CupCode(0, 0, 7), 4, 5, 1}};
        EXPECT_EQ(Fixtures(), expected);
    }
}

// The fixture of the clubs in the code gets its result.
void Result(int32_t code, int16_t home, int16_t away, uint32_t homeGoals, uint32_t awayGoals) {
    const auto i = static_cast<int16_t>(FindFixture(home, away, code));
    Write(*GetFixtureRecord(i), FixtureBits::HomeGoals, homeGoals);
    Write(*GetFixtureRecord(i), FixtureBits::AwayGoals, awayGoals);
}

// Cup 6's groups of four: twelve matches each, two weeks apart, the first four groups kept for the
// screens; at the next round's draw each group is judged and its third and fourth clubs leave the cup.
TEST_F(CupTest, GroupsOfFourSendTheirTopTwoOn) {
    for (int k = 0; k < 8; ++k) Put(6, 0, k, {static_cast<uint16_t>(10 + k)});
    SeasonCalendar.DaysSinceLeagueStart = 0;
    SeasonCalendar.DayNo = 1;
    DoDailyCupWork();
    const std::vector<Fixture> fixtures = Fixtures();
    ASSERT_EQ(fixtures.size(), 24u);
    const std::vector<Fixture> first(fixtures.begin(), fixtures.begin() + 4);
    const std::vector<Fixture> firstDay = {
        {80, 101, 10, 11, 0}, {80, 101, 12, 13, 0}, {80, 101, 14, 15, 0}, {80, 101, 16, 17, 0}};
    EXPECT_EQ(first, firstDay);
    EXPECT_EQ(fixtures.back(), (Fixture{150, 101, 17, 15, 0}));
    for (uint16_t a = 10; a < 18; ++a)
        for (uint16_t b = 10; b < 18; ++b) {
            const auto n = std::count_if(fixtures.begin(), fixtures.end(),
                                         [a, b](const Fixture& f) { return f.home == a && f.away == b; });
            EXPECT_EQ(n, a != b && (a - 10) / 4 == (b - 10) / 4 ? 1 : 0) << a << " v " << b;
        }
    EXPECT_EQ(ChampLeagueGroups[0], (std::array<uint16_t, 4>{10, 11, 12, 13}));
    EXPECT_EQ(ChampLeagueGroups[1], (std::array<uint16_t, 4>{14, 15, 16, 17}));
    EXPECT_EQ(ChampLeagueGroups[2],
              (std::array<uint16_t, 4>{kCupTableEmpty, kCupTableEmpty, kCupTableEmpty, kCupTableEmpty}));

    // Group 0 as the judging test below has it; group 1 unplayed keeps its place order.
    Result(101, 10, 11, 0, 0);
    Result(101, 11, 10, 1, 1);
    Result(101, 10, 12, 2, 0);
    Result(101, 12, 10, 0, 1);
    Result(101, 10, 13, 1, 0);
    Result(101, 13, 10, 0, 1);
    Result(101, 11, 12, 3, 0);
    Result(101, 12, 11, 0, 2);
    Result(101, 11, 13, 4, 0);
    Result(101, 13, 11, 1, 3);
    Result(101, 12, 13, 2, 2);
    SeasonCalendar.DaysSinceLeagueStart = 145;
    SeasonCalendar.DayNo = 165;
    DoDailyCupWork();
    std::vector<uint16_t> left, drawn;
    for (int p = 0; p < 8; ++p) {
        if (PlaceAt(6, 0, p)[0] != kCupTableEmpty) left.push_back(PlaceAt(6, 0, p)[0]);
        if (PlaceAt(6, 1, p)[0] != kCupTableEmpty) drawn.push_back(PlaceAt(6, 1, p)[0]);
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(left, (std::vector<uint16_t>{10, 11, 14, 15}));
    EXPECT_EQ(drawn, left);
}

// A group is ordered by points, then goal difference (a negative one below a positive one), then goals
// for; an unplayed match adds nothing.
TEST_F(CupTest, AGroupIsJudgedByPointsGoalDifferenceAndGoals) {
    struct Case {
        const char* name;
        int16_t size;
        std::vector<std::array<int, 4>> results; // home, away, goals; goals -1: unplayed
        std::array<CupGroupEntry, 4> table;
    };
    const auto minus = [](int v) { return static_cast<uint8_t>(v); };
    const Case cases[] = {
        {"four: points level, then goal difference; then goals",
         4,
         {{10, 11, 0, 0},
          {11, 10, 1, 1},
          {10, 12, 2, 0},
          {12, 10, 0, 1},
          {10, 13, 1, 0},
          {13, 10, 0, 1},
          {11, 12, 3, 0},
          {12, 11, 0, 2},
          {11, 13, 4, 0},
          {13, 11, 1, 3},
          {12, 13, 2, 2},
          {13, 12, -1, -1}},
         {{{11, 14, 11, 13}, {10, 14, 5, 6}, {13, 1, minus(-8), 3}, {12, 1, minus(-8), 2}}}},
        {"three: each wins once",
         3,
         {{10, 11, 0, 3}, {11, 12, 0, 1}, {12, 10, 0, 1}},
         {{{11, 3, 2, 3}, {12, 3, 0, 1}, {10, 3, minus(-2), 1}, {kNoGroupClub, 0, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureTable.fill(EmptyFixtureRecord());
        for (int k = 0; k < c.size; ++k) Put(6, 0, k, {static_cast<uint16_t>(10 + k)});
        for (const auto& r : c.results) {
            InsertFixture(80, 101, r[0], r[1], 0);
            if (r[2] >= 0)
                Result(101, static_cast<int16_t>(r[0]), static_cast<int16_t>(r[1]),
                       static_cast<uint32_t>(r[2]), static_cast<uint32_t>(r[3]));
        }
        JudgeCupGroup(6, 0, 0, c.size, 101);
        EXPECT_EQ(CupGroupTable, c.table);
    }
    // A group match that is not in the table ends the run.
    FixtureTable.fill(EmptyFixtureRecord());
    EXPECT_FATAL(JudgeCupGroup(6, 0, 0, 3, 101),
                 "^WARNING !! Cannot find this fixture matey Comp & DayNo: '101,120'\n"
                 "Home Away: '10,11'\n");
}

// Clubs 1 and 2's tie ten days on (day 130): both clubs' league matches of the day and the days beside
// it move to a later day, another competitive match pushes the tie two days on, and a friendly of either
// club on its day makes way.
TEST_F(CupTest, ATiesDayIsClearedForBothClubs) {
    const int32_t cup = CupCode(0, 0, 3);
    const int32_t other = CupCode(3, 0, 1);
    struct Case {
        const char* name;
        std::vector<Fixture> before;
        std::vector<Fixture> after; // the tie's fixture among them
    };
    const Case cases[] = {
        {"free days", {}, {{130, cup, 1, 2, 0}}},
        {"the home club's league match the day before",
         {{129, 0, 1, 5, 0}},
         {{130, cup, 1, 2, 0}, {298, 0, 1, 5, 0}}},
        {"the away club's league match the day after",
         {{131, 0, 6, 2, 0}},
         {{130, cup, 1, 2, 0}, {298, 0, 6, 2, 0}}},
        {"another cup match on the day",
         {{130, other, 2, 6, 0}},
         {{130, other, 2, 6, 0}, {132, cup, 1, 2, 0}}},
        // Two days on, that match is the day before the tie: two more.
        {"another cup match the day after",
         {{131, other, 2, 6, 0}},
         {{131, other, 2, 6, 0}, {134, cup, 1, 2, 0}}},
        {"a league match beside the day it was pushed to",
         {{130, other, 6, 2, 0}, {133, 0, 1, 5, 0}},
         {{130, other, 6, 2, 0}, {132, cup, 1, 2, 0}, {298, 0, 1, 5, 0}}},
        {"both clubs' friendlies of the day",
         {{129, 117, 1, 7, 0}, {130, 117, 1, 7, 0}, {130, 117, 8, 2, 0}},
         {{129, 117, 1, 7, 0}, {130, cup, 1, 2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureTable.fill(EmptyFixtureRecord());
        for (const Fixture& f : c.before) InsertFixture(f.day, f.comp, f.home, f.away, f.neutral);
        ArrangeCupFixture(1, 2, 10, 3, 0, 0, 0);
        EXPECT_EQ(Fixtures(false), c.after);
    }
    // A league match already played on a day beside the tie stays where it is, with its result, and the
    // other club's unplayed one moves: nothing is played twice.
    FixtureTable.fill(EmptyFixtureRecord());
    Played(129, 0, 1, 5, 2, 1);
    InsertFixture(131, 0, 6, 2, 0);
    ArrangeCupFixture(1, 2, 10, 3, 0, 0, 0);
    EXPECT_EQ(Fixtures(false),
              (std::vector<Fixture>{{129, 0, 1, 5, 0}, {130, cup, 1, 2, 0}, {298, 0, 6, 2, 0}}));
    const int16_t kept = IndexOf(129, 0, 1);
    ASSERT_GE(kept, 0);
    EXPECT_EQ(GetFixtureHomeGoals(kept), 2);
    EXPECT_EQ(GetFixtureAwayGoals(kept), 1);

    // A human club's league match moved is news for the home club.
    FixtureTable.fill(EmptyFixtureRecord());
    SetClubControl(1, 1);
    g_boxes.clear();
    InsertFixture(130, 0, 1, 5, 0);
    ArrangeCupFixture(1, 2, 10, 3, 0, 0, 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find("later date"), std::string::npos) << g_boxes[0];
}

TEST_F(CupTest, ATieWithNoDayLeftIsADataError) {
    SeasonCalendar.DaysSinceLeagueStart = 489;
    InsertFixture(509, CupCode(3, 0, 1), 2, 6, 0);
    EXPECT_DATA_ERROR(ArrangeCupFixture(1, 2, 0, 3, 0, 0, 0),
                      "ArrangeCupFixture(): no day for the cup tie '1,2' of code 8 on DayNo: '120'");
}

// The first round of a cup with draw day 0 is drawn on the first day of the season only; its clubs
// are the ranking list's positions and its ties are played over two legs.
TEST_F(CupTest, ADrawDayOfZeroIsTheSeasonsFirstDay) {
    for (int16_t pos = 0; pos < 114; ++pos) ClubRankingList[static_cast<size_t>(pos)] = pos;
    SeasonCalendar.DaysSinceLeagueStart = 0;
    for (int16_t day : {5, 0, 1}) {
        SCOPED_TRACE("day " + std::to_string(day));
        SeasonCalendar.DayNo = day;
        DoDailyCupWork();
        const std::vector<Fixture> fixtures = Fixtures();
        // Cup 1: positions 36 .. 91, 28 ties; cup 3: positions 60 .. 91, 16 ties.
        EXPECT_EQ(fixtures.size(), day == 5 ? 0u : 28u * 2 + 16);
        std::set<int32_t> drawn;
        for (const CupPlace& place : CupTable[1][0])
            if (place[0] != kCupTableEmpty) drawn.insert(place[0]);
        if (day == 5) {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        ASSERT_EQ(drawn.size(), 56u);
        EXPECT_EQ(*drawn.begin(), 36);
        EXPECT_EQ(*drawn.rbegin(), 91);
        for (const Fixture& f : fixtures)
            EXPECT_TRUE(f.comp == CupCode(1, 0, 0)   ? f.day == 44
                        : f.comp == CupCode(1, 1, 0) ? f.day == 58
                                                     : f.day == 128)
                << f.comp << " " << f.day;
        ClearCupTable();
        FixtureTable.fill(EmptyFixtureRecord());
    }
}

// A draw that runs out of clubs leaves the places after them empty; the ties with an empty place are
// never made.
TEST_F(CupTest, ADrawThatRunsOutLeavesItsPlacesEmpty) {
    auto& flags = CupDrawFlags[2];
    flags.fill(1);
    flags[7] = flags[9] = flags[11] = 0;
    // Club 8 is taken first going down to 7, then 9 going up from 8, then 11.
    const int draws[] = {8, 8, 10, 100};
    ScriptGameRandom(draws);
    DrawCupClubs(5, 2, 2);
    EXPECT_EQ(PlaceAt(2, 2, 0), Held({7}));
    EXPECT_EQ(PlaceAt(2, 2, 1), Held({9}));
    EXPECT_EQ(PlaceAt(2, 2, 2), Held({11}));
    EXPECT_EQ(PlaceAt(2, 2, 3), Held({}));
    EXPECT_EQ(PlaceAt(2, 2, 4), Held({}));
    EXPECT_EQ(flags[7] + flags[9] + flags[11], 3);
}

// The saved form holds each entry's low byte; a load takes only entries that are clubs.
TEST_F(CupTest, ThePackedTableHoldsClubsOnly) {
    Put(0, 0, 0, {1, 2});
    Put(3, 5, 249, {113});
    Put(6, 7, 100, {0, 5, 6, 7});
    const auto table = CupTable;
    ASSERT_TRUE(PackCupTable());
    EXPECT_TRUE(IsPackedCupTableValid(PackedCupTable));
    ClearCupTable();
    UnpackCupTable();
    EXPECT_EQ(CupTable, table);
    PackedCupTableRecord bad = PackedCupTable;
    bad.entries[6] = 250;
    EXPECT_FALSE(IsPackedCupTableValid(bad));
    // A byte past the entries in use is not read.
    bad = PackedCupTable;
    bad.entries[7] = 255;
    EXPECT_TRUE(IsPackedCupTableValid(bad));
}

} // namespace
