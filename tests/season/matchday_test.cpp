// The match day: what a call plays and reports, what a match leaves stored (goals kept to 14, the record
// crowd, the result news, the standings, the play-offs) and the national duty of a day without matches.
#include "season/matchday.h"

#include <gtest/gtest.h>
#include <optional>

#include <algorithm>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "database/player.h"
#include "menus/messagebox.h"
#include "season/aftermatch.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "season/matchprep.h"
#include "season/matchsides.h"
#include "season/nationalsquads.h"
#include "season/textmess.h"
#include "support/daywalker.h"
#include "support/fatal.h"
#include "support/seasonchecks.h"
#include "support/tactics.h"
#include "support/world.h"

namespace {

std::vector<int> g_news;

// A template names only slots that are set.
bool SlotsSet(const std::string& variant) {
    for (size_t at = variant.find('$'); at != std::string::npos && at + 2 < variant.size();
         at = variant.find('$', at + 1)) {
        const int slot = variant[at + 1] - '0';
        if (slot < 0 || slot > 1) continue;
        const char type = variant[at + 2];
        if ((type == 't' && NewsParams.club[static_cast<size_t>(slot)] < 0) ||
            (type == 'p' && NewsParams.person[static_cast<size_t>(slot)] < 0))
            return false;
    }
    return true;
}

// The kind of a news text of the match day, from the templates filled in with the slots as they stand.
int NewsKindOf(const std::string& text) {
    for (int kind : {11, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135})
        for (const char* variant : NewsTemplates[static_cast<size_t>(kind)]) {
            if (variant == nullptr) break;
            if (!SlotsSet(variant)) continue;
            const char* expanded = ExpandNews(variant);
            if (expanded != nullptr && text == expanded) return kind;
        }
    return -1;
}

void CollectNews(const char* text, int16_t) {
    g_news.push_back(NewsKindOf(text ? text : ""));
}

// The index of the fixture of the clubs and code.
int16_t Index(int16_t home, int16_t away, int32_t code) {
    return static_cast<int16_t>(FindFixture(home, away, code));
}

void SetResult(int16_t index, int home, int away) {
    Write(FixtureTable[static_cast<size_t>(index)], FixtureBits::HomeGoals, static_cast<uint32_t>(home));
    Write(FixtureTable[static_cast<size_t>(index)], FixtureBits::AwayGoals, static_cast<uint32_t>(away));
}

// What a match left: its goals and shoot-out goals, nothing else.
void LeaveResult(int home, int away, int homeShootOut = 0, int awayShootOut = 0) {
    ClearMatchResult();
    StoreU16(GetMatchResultSide(0) + kMatchResultGoals, static_cast<uint32_t>(home));
    StoreU16(GetMatchResultSide(1) + kMatchResultGoals, static_cast<uint32_t>(away));
    StoreU16(GetMatchResultSide(0) + kMatchResultShootOutGoals, static_cast<uint32_t>(homeShootOut));
    StoreU16(GetMatchResultSide(1) + kMatchResultShootOutGoals, static_cast<uint32_t>(awayShootOut));
}

class MatchDayTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        tactics.emplace();
        g_news.clear();
        SetMessageBoxHook(CollectNews);
    }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        SeasonTest::TearDown();
    }
    // Nation 0's top two divisions; the table order puts club n at rank n + 1.
    void MakeWorld(int squadSize = 0) {
        world =
            BuildWorld({.nation = 0, .divisions = 2, .squadSize = squadSize, .statTables = squadSize > 0});
        RankWorldInClubOrder(world);
        SeasonCalendar.FirstLeagueDay = 21;
        SeasonCalendar.Finalday = 300;
        SeasonCalendar.DayNo = 40;
    }
    // A fixture of today, stored as the match left it; its index.
    int16_t Store(int16_t home, int16_t away, int h, int a, int32_t code = kCompLeague, int hs = 0,
                  int as = 0) {
        InsertFixture(SeasonCalendar.DayNo, code, home, away, 0);
        const int16_t index = Index(home, away, code);
        LeaveResult(h, a, hs, as);
        EXPECT_TRUE(StoreMatchResult(index));
        return index;
    }
    World world;
    std::optional<StandardTacticsScope> tactics;
};

TEST_F(MatchDayTest, ADayWithoutMatchesRunsTheNationalDutyAndIsDone) {
    MakeWorld();
    // An international four days on: nation 3's squad is called up by the day's last call.
    InsertFixture(SeasonCalendar.DayNo + 4, kCompSpecial, 3, 5, 0);
    const int16_t called = world.managers[0];
    NationalSquad[3].fill(-1);
    NationalSquad[3][0] = called;
    int16_t fixture = -7;
    EXPECT_EQ(PlayMatchDay(&fixture), 0);
    EXPECT_EQ(fixture, -7);
    EXPECT_NE(GetPlayerIntDuty(called), 0);
}

// A day of league matches: each call plays the next one, says where it was, and the scores, the
// standings and the attendance are stored; the human club's competition answers 1000.
TEST_F(MatchDayTest, EachCallPlaysTheNextMatchAndStoresIt) {
    MakeWorld(16);
    const auto& top = world.divisions[0];
    const auto& second = world.divisions[1];
    InsertFixture(SeasonCalendar.DayNo - 3, kCompLeague, top[4], top[5], 0);
    SetResult(0, 2, 2);
    InsertFixture(SeasonCalendar.DayNo, kCompLeague, top[0], top[1], 0);
    InsertFixture(SeasonCalendar.DayNo, kCompLeague, second[0], second[1], 0);
    InsertFixture(SeasonCalendar.DayNo + 1, kCompLeague, top[2], top[3], 0);
    SetClubControl(second[1], 1);
    FindHumanFixtureToday();
    ASSERT_EQ(HumanFixtureCompetition, kCompLeague);
    ASSERT_EQ(HumanFixtureDivision, 1);
    SetMatchPlayedHook(+[](int16_t f) { g_news.push_back(1000 + f); });

    int16_t fixture = -1;
    EXPECT_EQ(PlayMatchDay(&fixture), 1);
    EXPECT_EQ(fixture, 1);
    EXPECT_EQ(PlayMatchDay(&fixture), 1000); // the human club's division
    EXPECT_EQ(fixture, 2);
    EXPECT_EQ(PlayMatchDay(&fixture), 0);
    SetMatchPlayedHook(nullptr);
    EXPECT_EQ(std::count(g_news.begin(), g_news.end(), 1001), 1);
    EXPECT_EQ(std::count(g_news.begin(), g_news.end(), 1002), 1);

    for (int16_t i : {1, 2}) {
        EXPECT_LE(GetFixtureHomeGoals(i), kMostStoredGoals);
        EXPECT_LE(GetFixtureAwayGoals(i), kMostStoredGoals);
        EXPECT_EQ(Read(FixtureTable[static_cast<size_t>(i)], FixtureBits::Attendance), 0u)
            << "no stands, no crowd";
    }
    EXPECT_EQ(GetFixtureHomeGoals(3), kUnplayedGoals);
    EXPECT_EQ(LeagueStanding[static_cast<size_t>(top[0])].Played, 1);
    EXPECT_EQ(LeagueStanding[static_cast<size_t>(second[1])].Played, 1);
    EXPECT_EQ(LeagueStanding[static_cast<size_t>(top[4])].Played, 0) << "only the day's matches are counted";
}

// A side's goals are kept to 14 before anything reads them: a 15-15 would read as unplayed and be played
// again, 16 and more would wrap.
TEST_F(MatchDayTest, GoalsAreKeptTo14ForTheFixtureAndTheStandings) {
    MakeWorld();
    const auto& top = world.divisions[0];
    struct Case {
        int home, away, storedHome, storedAway;
    };
    const Case cases[] = {{15, 15, 14, 14}, {16, 3, 14, 3}, {0, 31, 0, 14}, {14, 13, 14, 13}};
    int16_t pair = 0;
    for (const Case& c : cases) {
        const int16_t home = top[static_cast<size_t>(2 * pair)];
        const int16_t away = top[static_cast<size_t>(2 * pair + 1)];
        ++pair;
        const int16_t index = Store(home, away, c.home, c.away);
        EXPECT_EQ(GetFixtureHomeGoals(index), c.storedHome) << c.home << "-" << c.away;
        EXPECT_EQ(GetFixtureAwayGoals(index), c.storedAway) << c.home << "-" << c.away;
        EXPECT_EQ(MatchHomeGoals, c.storedHome);
        EXPECT_EQ(LeagueStanding[static_cast<size_t>(home)].HomeFor, c.storedHome);
        EXPECT_EQ(LeagueStanding[static_cast<size_t>(away)].AwayFor, c.storedAway);
    }
    std::string why;
    EXPECT_TRUE(StandingsMatchPlayedFixtures(&why)) << why;
    int16_t fixture = 0;
    EXPECT_EQ(PlayMatchDay(&fixture), 0) << "nothing of today reads as unplayed";
}

TEST_F(MatchDayTest, LeagueResultsGiveThePointsOfTheHomeDivision) {
    MakeWorld();
    const auto& top = world.divisions[0];
    Store(top[0], top[1], 1, 1);
    Store(top[2], top[3], 3, 0);
    Store(top[4], top[5], 0, 2);
    const auto s = [](int16_t club) { return LeagueStanding[static_cast<size_t>(club)]; };
    EXPECT_EQ(s(top[0]).Points, 1);
    EXPECT_EQ(s(top[0]).HomeDrawn, 1);
    EXPECT_EQ(s(top[1]).AwayDrawn, 1);
    EXPECT_EQ(s(top[1]).Points, 1);
    EXPECT_EQ(s(top[2]).HomeWon, 1);
    EXPECT_EQ(s(top[2]).Points, 3);
    EXPECT_EQ(s(top[3]).AwayLost, 1);
    EXPECT_EQ(s(top[3]).Points, 0);
    EXPECT_EQ(s(top[5]).AwayWon, 1);
    EXPECT_EQ(s(top[5]).Points, 3);
    EXPECT_EQ(s(top[5]).AwayFor, 2);
    EXPECT_EQ(s(top[4]).HomeAgainst, 2);
    EXPECT_TRUE(g_news.empty()) << "no human club, no news";
}

// The home club's record crowd, with its news after the first season; never for a neutral ground or
// an international, whose clubs are nations.
TEST_F(MatchDayTest, ARecordCrowdIsKeptAndToldOfAfterTheFirstSeason) {
    MakeWorld();
    const auto& top = world.divisions[0];
    SetClubControl(top[0], 1);
    MatchAttendance = 30000;
    Store(top[0], top[1], 0, 0);
    EXPECT_EQ(GetClubRecordCrowd(top[0]), 30000);
    EXPECT_EQ(std::count(g_news.begin(), g_news.end(), 11), 0) << "the first season";

    SeasonCalendar.SeasonNumber = 1;
    MatchAttendance = 30001;
    Store(top[0], top[2], 1, 1);
    EXPECT_EQ(GetClubRecordCrowd(top[0]), 30001);
    EXPECT_EQ(std::count(g_news.begin(), g_news.end(), 11), 1);

    MatchAttendance = 30000;
    Store(top[0], top[3], 1, 1);
    EXPECT_EQ(GetClubRecordCrowd(top[0]), 30001) << "not above the record";

    MatchAttendance = 50000;
    InsertFixture(SeasonCalendar.DayNo, kCompFriendly, top[0], top[4], 1);
    LeaveResult(1, 0);
    StoreMatchResult(Index(top[0], top[4], kCompFriendly));
    EXPECT_EQ(GetClubRecordCrowd(top[0]), 30001) << "a neutral ground";

    // An international between nations numbered like the clubs: no club's crowd.
    InsertFixture(SeasonCalendar.DayNo, kCompSpecial, top[0], top[5], 0);
    LeaveResult(2, 2);
    StoreMatchResult(Index(top[0], top[5], kCompSpecial));
    EXPECT_EQ(GetClubRecordCrowd(top[0]), 30001);
    EXPECT_EQ(GetClubRecordCrowd(top[5]), 0);
}

struct NewsCase {
    const char* name;
    bool humanHome; // else the away club is the human's
    int home, away; // the score
    int homeRank, awayRank;
    bool late;
    int homeRep, awayRep;
    std::vector<int> homeResults; // earlier home matches of the human club (home view) or away (away view)
    int kind;                     // -1 none
};

// The human club's news of a result, from its own side: thresholds of margin, rank and reputation, and
// runs of home or away results.
TEST_F(MatchDayTest, TheResultNewsFollowsItsThresholds) {
    const std::vector<NewsCase> cases = {
        {"home win by five", true, 5, 0, 10, 12, false, 30, 30, {}, 125},
        {"home win by four is no rout", true, 4, 0, 10, 12, false, 30, 30, {}, -1},
        {"giant-killing at home late on", true, 2, 1, 12, 7, true, 30, 30, {}, 126},
        {"a rank difference of four is nothing", true, 2, 1, 11, 7, true, 30, 30, {}, -1},
        {"the weaker club wins early: no news", true, 2, 1, 12, 7, false, 30, 30, {}, -1},
        {"six home wins in a row", true, 1, 0, 3, 12, false, 30, 30, {1, 1, 1, 1, 1}, 127},
        {"five home wins and an older defeat", true, 1, 0, 3, 12, false, 30, 30, {0, 1, 1, 1, 1}, -1},
        {"fewer than six home matches", true, 1, 0, 3, 12, false, 30, 30, {1, 1, 1, 1}, -1},
        {"home defeat by four", true, 0, 4, 3, 12, false, 30, 30, {}, 123},
        {"home defeat to twice the reputation", true, 0, 4, 3, 12, false, 20, 40, {}, -1},
        {"home defeat to a weaker club late on", true, 0, 1, 3, 8, true, 30, 30, {}, 124},
        {"a weaker club by four ranks", true, 0, 1, 3, 7, true, 30, 30, {}, -1},
        {"home defeat after one win in six", true, 0, 1, 3, 12, false, 30, 30, {1, 0, 0, 0, 0}, 128},
        {"home defeat after two wins in six", true, 0, 1, 3, 12, false, 30, 30, {1, 1, 0, 0, 0}, -1},
        {"home draw", true, 2, 2, 3, 12, true, 30, 30, {}, -1},
        {"away win by four", false, 0, 4, 10, 12, false, 30, 30, {}, 131},
        {"away win by the weaker club late on, one rank", false, 1, 2, 10, 11, true, 30, 30, {}, 132},
        {"four away wins in a row", false, 1, 2, 10, 3, false, 30, 30, {1, 1, 1}, 133},
        {"fewer than four away matches", false, 1, 2, 10, 3, false, 30, 30, {1, 1}, -1},
        {"away defeat by four", false, 4, 0, 10, 3, false, 30, 30, {}, 129},
        {"away defeat where the home club has twice the reputation",
         false,
         4,
         0,
         10,
         3,
         false,
         40,
         20,
         {},
         -1},
        {"away defeat to a weaker club by 13 ranks late on", false, 1, 0, 16, 3, true, 30, 30, {}, 130},
        {"by 12 ranks is nothing", false, 1, 0, 15, 3, true, 30, 30, {}, -1},
        {"no away win in four", false, 1, 0, 10, 3, false, 30, 30, {0, 0, 0}, 134},
        {"an away win in four", false, 1, 0, 10, 3, false, 30, 30, {0, 1, 0}, -1},
        {"away draw", false, 0, 0, 10, 3, true, 30, 30, {}, -1},
    };
    for (const NewsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDatabaseState();
        MakeWorld();
        g_news.clear();
        // Ranks are places in the table order of the top division.
        const auto club = [this](int rank) { return world.divisions[0][static_cast<size_t>(rank - 1)]; };
        const int16_t home = club(c.homeRank);
        const int16_t away = club(c.awayRank);
        ASSERT_EQ(GetClubLeagueRank(home), c.homeRank);
        SetClubRep(home, c.homeRep);
        SetClubRep(away, c.awayRep);
        const int16_t human = c.humanHome ? home : away;
        SetClubControl(human, 1);
        SeasonCalendar.DayNo = static_cast<int16_t>(c.late ? SeasonCalendar.FirstLeagueDay + 31 : 40);
        // Earlier matches of the human club at home (or away), the oldest first; 1 a win, 0 a defeat.
        int16_t opponent = club(20);
        for (int won : c.homeResults) {
            const int16_t other = opponent--;
            InsertFixture(SeasonCalendar.DayNo - 1, kCompLeague, c.humanHome ? human : other,
                          c.humanHome ? other : human, 0);
            const int16_t i = Index(c.humanHome ? human : other, c.humanHome ? other : human, kCompLeague);
            SetResult(i, c.humanHome == (won == 1) ? 2 : 0, c.humanHome == (won == 1) ? 0 : 2);
        }
        Store(home, away, c.home, c.away);
        EXPECT_EQ(g_news, c.kind < 0 ? std::vector<int>{} : std::vector<int>{c.kind});
    }
}

// Two human clubs: only the home club's view is written. An international row of a nation numbered like
// the club is no match of the club. A neutral ground and a friendly give no news.
TEST_F(MatchDayTest, OnlyTheHomeViewAndOnlyTheClubsOwnMatches) {
    MakeWorld();
    const auto& top = world.divisions[0];
    SetClubControl(top[0], 1);
    SetClubControl(top[1], 2);
    Store(top[0], top[1], 5, 0);
    EXPECT_EQ(g_news, std::vector<int>{125});

    // Five home wins, then an international "at home" of nation top[2]: the run of six is not made.
    g_news.clear();
    const int16_t club = top[2];
    SetClubControl(club, 3);
    for (int k = 0; k < 5; ++k) {
        InsertFixture(SeasonCalendar.DayNo - 2, kCompLeague, club, top[static_cast<size_t>(10 + k)], 0);
        SetResult(Index(club, top[static_cast<size_t>(10 + k)], kCompLeague), 1, 0);
    }
    InsertFixture(SeasonCalendar.DayNo - 1, kCompSpecial, club, 7, 0);
    SetResult(Index(club, 7, kCompSpecial), 3, 0);
    Store(club, top[19], 1, 0);
    EXPECT_EQ(g_news, std::vector<int>{127}) << "the international is skipped, the six are league wins";

    g_news.clear();
    InsertFixture(SeasonCalendar.DayNo, kCompFriendly, top[0], top[5], 0);
    LeaveResult(6, 0);
    StoreMatchResult(Index(top[0], top[5], kCompFriendly));
    InsertFixture(SeasonCalendar.DayNo, CupCode(0, 0, 0), top[0], top[6], 1);
    LeaveResult(6, 0, 0, 0);
    StoreMatchResult(Index(top[0], top[6], CupCode(0, 0, 0)));
    EXPECT_TRUE(g_news.empty());
}

// Play-offs: a second leg level on aggregate and away goals goes by its shoot-out, a final between two
// division-2 clubs of nation 0 promotes the winner to division 1, the season opener's winner is honoured.
TEST_F(MatchDayTest, PlayOffsAreDecidedAsTheirRulesSay) {
    world = BuildWorld({.nation = 0, .divisions = 3, .squadSize = 0, .statTables = false});
    const auto& third = world.divisions[2];
    const int16_t a = third[0], b = third[1], c = third[2], d = third[3];
    PlayOffEntrants[2] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c),
                          static_cast<uint8_t>(d)};
    // 1-1 at the first venue (b at home), 1-1 now: 1 + 2 x 1 = 3 against 2 x 1 + 1 = 3, the shoot-out
    // decides.
    FirstLegHomeGoals = 1;
    FirstLegAwayGoals = 1;
    Store(a, b, 1, 1, kCompPlayOffSecondLeg, 4, 3);
    EXPECT_EQ(MatchHomeGoals, 3);
    EXPECT_EQ(MatchAwayGoals, 3);
    EXPECT_TRUE(
        Read(FixtureTable[static_cast<size_t>(Index(a, b, kCompPlayOffSecondLeg))], FixtureBits::Penalties));
    EXPECT_EQ(PlayOffEntrants[2][1], kNoHonour);
    EXPECT_EQ(PlayOffEntrants[2][0], a);
    // 2-0 away in the first leg, 0-1 now: the visitors go through on aggregate.
    FirstLegHomeGoals = 0;
    FirstLegAwayGoals = 2;
    Store(c, d, 1, 0, kCompPlayOffSecondLeg);
    EXPECT_EQ(MatchHomeGoals, 1);
    EXPECT_EQ(MatchAwayGoals, 2);
    EXPECT_EQ(PlayOffEntrants[2][2], kNoHonour);
    EXPECT_EQ(PlayOffEntrants[2][3], d);

    // Nation 0's semi-finals are two-legged: a first leg decides nothing.
    PlayOffEntrants[1] = {static_cast<uint8_t>(world.divisions[1][0]),
                          static_cast<uint8_t>(world.divisions[1][1]), kNoHonour, kNoHonour};
    FirstLegHomeGoals = FirstLegAwayGoals = 0;
    Store(world.divisions[1][0], world.divisions[1][1], 3, 0, kCompPlayOffFirstLeg);
    EXPECT_EQ(PlayOffEntrants[1][1], world.divisions[1][1]);

    // The final of division 2 (index 2) between two of its clubs, won away on penalties.
    Store(a, d, 0, 0, kCompPlayOffFinal, 2, 4);
    EXPECT_EQ(GetClubDivision(d), 1);
    EXPECT_EQ(GetClubDivision(a), 2);

    Store(world.divisions[0][0], world.divisions[0][1], 1, 2, kCompSeasonOpener);
    EXPECT_EQ(HonoursRoll[0][kHonoursOpenerByte], world.divisions[0][1]);
}

// Nation 2's semi-finals are single matches without extra time or a shoot-out: a win decides the tie, a
// draw leaves it to the final's making, which sends the entrant earlier in the row through.
TEST_F(MatchDayTest, ASingleSemiFinalDrawnEliminatesNobody) {
    world = BuildWorld({.nation = 2, .divisions = 3, .squadSize = 0, .statTables = false});
    const auto& third = world.divisions[2];
    PlayOffEntrants[2] = {static_cast<uint8_t>(third[0]), static_cast<uint8_t>(third[1]),
                          static_cast<uint8_t>(third[2]), static_cast<uint8_t>(third[3])};
    Store(third[0], third[1], 1, 1, kCompPlayOffFirstLeg);
    EXPECT_EQ(PlayOffEntrants[2][0], third[0]);
    EXPECT_EQ(PlayOffEntrants[2][1], third[1]);
    Store(third[2], third[3], 0, 2, kCompPlayOffFirstLeg);
    EXPECT_EQ(PlayOffEntrants[2][2], kNoHonour);
    EXPECT_EQ(PlayOffEntrants[2][3], third[3]);
    // The semi-final's preparation gives it no extra time and no shoot-out.
    InsertFixture(SeasonCalendar.DayNo, kCompPlayOffFirstLeg, third[0], third[2], 0);
    PrepareMatch(Index(third[0], third[2], kCompPlayOffFirstLeg), third[0], third[2]);
    EXPECT_EQ(MatchExtraTimeRule, 0);
    EXPECT_EQ(MatchPenaltyRule, 0);
}

// The first leg of a two-legged cup round decides nothing: the call goes on to the next fixture of the
// table when it is one of today's unplayed ones. Once a match of the human club's competition is among
// them the call answers 1000, whatever the other.
TEST_F(MatchDayTest, AFirstLegAndTheNextMatchOfTheDayAreOneCall) {
    MakeWorld(16);
    const auto& top = world.divisions[0];
    const int32_t firstLeg = CupCode(1, 0, 0);
    ASSERT_EQ(CupRule(1, 0)[kRulePenalties], kTwoLegs);
    InsertFixture(SeasonCalendar.DayNo, firstLeg, top[0], top[1], 0);
    InsertFixture(SeasonCalendar.DayNo, kCompLeague, top[2], top[3], 0);
    InsertFixture(SeasonCalendar.DayNo, kCompLeague, top[4], top[5], 0);
    int16_t fixture = -1;
    EXPECT_EQ(PlayMatchDay(&fixture), 2);
    EXPECT_EQ(fixture, 1);
    EXPECT_NE(GetFixtureHomeGoals(0), kUnplayedGoals);
    EXPECT_EQ(GetFixtureHomeGoals(2), kUnplayedGoals);
    EXPECT_EQ(PlayMatchDay(&fixture), 1);
    EXPECT_EQ(PlayMatchDay(&fixture), 0);

    for (bool humanFirst : {true, false}) {
        SCOPED_TRACE(humanFirst ? "the first leg is the human's" : "the league match is the human's");
        ClearFixturesAndStandings();
        for (int16_t club : top) SetClubControl(club, 0);
        InsertFixture(SeasonCalendar.DayNo, firstLeg, top[6], top[7], 0);
        InsertFixture(SeasonCalendar.DayNo, kCompLeague, top[8], top[9], 0);
        SetClubControl(humanFirst ? top[6] : top[8], 1);
        FindHumanFixtureToday();
        EXPECT_EQ(PlayMatchDay(&fixture), 1000);
        EXPECT_EQ(fixture, 1);
        EXPECT_EQ(PlayMatchDay(&fixture), 0);
    }
}

// A first leg that is the table's last entry ends the day in the same call.
TEST_F(MatchDayTest, AFirstLegInTheLastEntryEndsTheDay) {
    MakeWorld(16);
    const auto& top = world.divisions[0];
    FixtureRecord past = EmptyFixtureRecord();
    Write(past, FixtureBits::DayNo, static_cast<uint32_t>(SeasonCalendar.DayNo - 1));
    Write(past, FixtureBits::Home, static_cast<uint32_t>(top[10]));
    Write(past, FixtureBits::Away, static_cast<uint32_t>(top[11]));
    Write(past, FixtureBits::HomeGoals, 1);
    Write(past, FixtureBits::AwayGoals, 0);
    for (int i = 0; i < kFixtureCount - 1; ++i) FixtureTable[static_cast<size_t>(i)] = past;
    FixtureRecord last = EmptyFixtureRecord();
    Write(last, FixtureBits::DayNo, static_cast<uint32_t>(SeasonCalendar.DayNo));
    Write(last, FixtureBits::Comp, static_cast<uint32_t>(CupCode(1, 0, 0)));
    Write(last, FixtureBits::Home, static_cast<uint32_t>(top[0]));
    Write(last, FixtureBits::Away, static_cast<uint32_t>(top[1]));
    FixtureTable[kFixtureCount - 1] = last;
    int16_t fixture = -1;
    EXPECT_EQ(PlayMatchDay(&fixture), 0);
    EXPECT_EQ(fixture, kFixtureCount - 1);
    EXPECT_NE(GetFixtureHomeGoals(kFixtureCount - 1), kUnplayedGoals);
}

// After a competitive match each side's players have their reports in the fixture and the club its
// season counters; a friendly or an international keeps none. A fixture outside the table ends the run.
TEST_F(MatchDayTest, TheSidesReportsAndSeasonCountersAfterTheMatch) {
    MakeWorld();
    const auto& top = world.divisions[0];
    const int16_t scorer = world.managers[3];
    const auto leave = [scorer] {
        LeaveResult(1, 0);
        uint8_t* home = GetMatchResultSide(0);
        StoreU16(home + kMatchResultPlayerResults + kPlayerResultRating, 71);
        StoreU16(home + kMatchResultPlayerResults + kPlayerResultGoals, 1);
        StoreU16(home + kMatchResultCounters, 6); // corners
        MatchLineUp[0].fill(-1);
        MatchLineUp[1].fill(-1);
        MatchLineUp[0][0] = scorer;
    };
    const auto corners = [](int16_t club) {
        return LoadU16(GetClubRecord(club)->data() + kSeasonMatchCountersOffset);
    };
    InsertFixture(SeasonCalendar.DayNo, kCompLeague, top[3], top[4], 0);
    const int16_t league = Index(top[3], top[4], kCompLeague);
    leave();
    StoreMatchResult(league);
    const uint8_t* report = FixtureTable[static_cast<size_t>(league)].data() + kFixtureHomeReports;
    EXPECT_EQ(LoadU16(report), static_cast<uint16_t>(scorer));
    EXPECT_EQ(LoadU16(report + 2) & 0x7F, 71);
    EXPECT_EQ(LoadU16(FixtureTable[static_cast<size_t>(league)].data() + kFixtureAwayReports), 0xFFFF);
    EXPECT_EQ(corners(top[3]), 6);

    for (int32_t code : {kCompFriendly, kCompSpecial}) {
        InsertFixture(SeasonCalendar.DayNo, code, top[3], top[5], 0);
        const int16_t i = Index(top[3], top[5], code);
        leave();
        StoreMatchResult(i);
        EXPECT_EQ(LoadU16(FixtureTable[static_cast<size_t>(i)].data() + kFixtureHomeReports), 0xFFFF) << code;
        EXPECT_EQ(corners(top[3]), 6) << code;
    }
    EXPECT_DATA_ERROR(UpdatePlayersAfterMatch(top[3], 0, kCompLeague, kFixtureCount),
                      "Invalid fixture slot no. 3400");
}

TEST_F(MatchDayTest, ANation1ClubBeyond177EndsTheRun) {
    SeasonCalendar.PlayedNation = 1;
    SeasonCalendar.DayNo = 12;
    InsertFixture(12, kCompLeague, 3, 178, 0);
    int16_t fixture = 0;
    EXPECT_DATA_ERROR(PlayMatchDay(&fixture), "illegal team on DayNo: '12'");
}

// Whole seasons of the small world through the match day: every fixture played once, on its day, and the
// standings always those of the played fixtures.
TEST_F(MatchDayTest, WholeSeasonsThroughTheMatchDay) {
    BuildWorld({.nation = 1, .squadSize = 16});
    DayWalker walker;
    walker.AddSeasonStart(LayOutFirstSeason);
    walker.AddBeforeDay([](DayWalker&) {
        FindHumanFixtureToday();
        int16_t fixture = 0;
        while (PlayMatchDay(&fixture) != 0) {
        }
    });
    AddSeasonChecks(walker);
    walker.WalkDays(250);
    EXPECT_GT(walker.MatchDayFixtures(), 300);
    walker.WalkSeasons(1);
    EXPECT_FALSE(walker.Failed());
}

} // namespace
