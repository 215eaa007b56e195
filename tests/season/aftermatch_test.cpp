#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/aftermatch.h"
#include "season/fixtures.h"
#include "season/injuries.h"
#include "season/matchday.h"
#include "season/matchprep.h"
#include "season/matchsides.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/messageboxes.h"
#include "support/news.h"

namespace {

constexpr int16_t kHome = 0; // human manager 1's
constexpr int16_t kAway = 1;
constexpr int kRecordWin = 12, kRecordDefeat = 13, kThresholdBan = 90, kTwoBookingsBan = 91, kRedCardBan = 92;

struct Result {
    int rating = 60;
    int goals = 0;
    int cards = 0;
    int tiredness = 0;
    int injury = -1;
};

// A league fixture between the two clubs; each side's slot s wears shirt s + 1, and the tests say
// who played and what the match left of him.
class AfterMatchTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        AddClub(kHome);
        AddClub(kAway);
        SetClubControl(kHome, 1);
        SeasonCalendar.SeasonNumber = 1;
        InsertFixture(0, kCompLeague, kHome, kAway, 0);
        for (auto& side : MatchLineUp) side.fill(-1);
        ResetEnterGameInfo();
        ClearMatchResult();
        MatchPlayedIn3D = false;
        Score(0, 0);
    }
    void TearDown() override {
        ScriptGameRandom({});
        DatabaseTest::TearDown();
    }
    static void Score(int home, int away) {
        MatchHomeGoals = static_cast<int16_t>(home);
        MatchAwayGoals = static_cast<int16_t>(away);
    }
    // A player in the slot of the side, of the position (his Position in the match record too).
    static int16_t Play(int side, int slot, const Result& r, int32_t position = 5) {
        const int16_t club = side == 0 ? kHome : kAway;
        const int16_t p = AddFullPlayer({.club = club, .position = position, .shirt = slot + 1});
        SetPlayerExp(p, 63); // a morale step of 2
        MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)] = p;
        uint8_t* info = GetPlayerInfo(GetEnterGameInfo(), side, slot);
        SetPlayerInfoStat(info, PlayerStat::Position, static_cast<int16_t>(position));
        SetPlayerInfoStat(info, PlayerStat::Shirt, static_cast<int16_t>(slot + 1));
        uint8_t* result = GetMatchResultSide(side) + kMatchResultPlayerResults +
                          kPlayerResultSize * static_cast<size_t>(slot);
        StoreU16(result + kPlayerResultRating, static_cast<uint32_t>(r.rating));
        StoreU16(result + kPlayerResultGoals, static_cast<uint32_t>(r.goals));
        StoreU16(result + kPlayerResultCards, static_cast<uint32_t>(r.cards));
        StoreU16(result + kPlayerResultFatigue, static_cast<uint32_t>(r.tiredness));
        StoreU16(result + kPlayerResultInjury, static_cast<uint16_t>(r.injury));
        return p;
    }
    static void Update(int side, int16_t code = kCompLeague, int16_t fixture = 0) {
        UpdatePlayersAfterMatch(side == 0 ? kHome : kAway, static_cast<int16_t>(side), code, fixture);
    }
    static uint16_t ReportedPlayer(int side, int slot) {
        return static_cast<uint16_t>(LoadU16(
            FixtureTable[0].data() + (side == 0 ? kFixtureHomeReports : kFixtureAwayReports) + 6 * slot));
    }
    MessageBoxCapture boxes_;
};

// Goalkeepers' goals count clean sheets: one in shirts 1 .. 11 who played, not a substitute.
TEST_F(AfterMatchTest, ACleanSheetCountsForAKeeperUpToShirt11) {
    const int16_t keeper = Play(0, 0, {}, 0);
    const int16_t substitute = Play(0, 11, {}, 0);
    const int16_t unused = Play(0, 12, {.rating = 0}, 0);
    const int16_t beaten = Play(1, 0, {}, 0);
    Score(2, 0);
    ScriptGameRandom(std::vector<int>(20, 1));
    Update(0);
    Update(1);
    EXPECT_EQ(GetPlayerGoals(keeper), 1);
    EXPECT_EQ(GetPlayerCareerGoals(keeper), 1);
    for (int16_t p : {substitute, unused, beaten}) EXPECT_EQ(GetPlayerGoals(p), 0) << p;
    // A keeper's clean sheets never make him the club's record scorer.
    EXPECT_EQ(GetClubRecordGoals(kHome), 0);
    // Everybody in the line-up is reported, also the unused substitute.
    EXPECT_EQ(ReportedPlayer(0, 12), static_cast<uint16_t>(unused));
    EXPECT_EQ(ReportedPlayer(0, 13), 0xFFFFu);
}

TEST_F(AfterMatchTest, AnAppearanceAveragesThePerformanceAndCountsTheGoals) {
    const int16_t p = Play(0, 9, {.rating = 80, .goals = 3});
    SetPlayerApps(p, 3);
    SetPlayerPerf(p, 60);
    SetPlayerCareerApps(p, 50);
    const int32_t rep = GetPlayerReputation(p);
    Score(3, 1);
    ScriptGameRandom(std::vector<int>{0});
    Update(0);
    EXPECT_EQ(GetPlayerApps(p), 4);
    EXPECT_EQ(GetPlayerCareerApps(p), 51);
    EXPECT_EQ(GetPlayerPerf(p), (60 * 3 + 80) / 4 / 2 * 2);
    EXPECT_EQ(GetPlayerExperience(p), 63); // the 1 in 25 came up, but 63 is the most
    EXPECT_EQ(GetPlayerGoals(p), 3);
    EXPECT_EQ(GetPlayerCareerGoals(p), 3);
    EXPECT_EQ(GetPlayerReputation(p), rep + 1); // a hat-trick
    EXPECT_EQ(GetClubRecordGoals(kHome), 3);
    // A cup match ties him to the club for the cup.
    Score(1, 1);
    Update(0, static_cast<int16_t>(CupCode(2, 0, 1)));
    EXPECT_EQ(GetPlayerCupTied(p, 2), kHome);
    EXPECT_EQ(GetPlayerApps(p), 5);
}

// Stored points: a booking 1, a sending-off 2 with a ban of 1 (a second booking) or 3 (a straight red),
// and a further ban at the first of 7, 12, 17 and 22 that the points reach from below, named as three
// times the stored points.
TEST_F(AfterMatchTest, BookingsAndSendingsOffGiveThePointsAndTheBans) {
    struct Case {
        const char* name;
        int cards;
        int32_t pointsBefore;
        int32_t points;
        int32_t ban;
        int sendingOffNews;   // -1 none
        int32_t thresholdBan; // 0 none
        int32_t thresholdShown;
    } cases[] = {
        {"a booking", 1, 0, 1, 0, -1, 0, 0},
        {"the seventh point", 1, 6, 7, 1, -1, 1, 21},
        {"a second booking", 2, 0, 2, 1, kTwoBookingsBan, 0, 0},
        {"a straight red", 3, 0, 2, 3, kRedCardBan, 0, 0},
        {"a straight red past 12", 3, 11, 13, 5, kRedCardBan, 2, 36},
        {"a booking to 17", 1, 16, 17, 3, -1, 3, 51},
        {"a second booking past 22", 2, 21, 23, 5, kTwoBookingsBan, 4, 66},
        {"a booking past 31", 1, 31, 31, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.Clear();
        const int16_t p = Play(0, 4, {.cards = c.cards});
        SetPlayerDisp(p, c.pointsBefore);
        Update(0);
        EXPECT_EQ(GetPlayerDispoints(p), c.points);
        EXPECT_EQ(GetPlayerSusp(p), c.ban);
        EXPECT_EQ(GetPlayerBanwait(p), c.ban > 0 ? 1 : 0);
        const size_t news = (c.sendingOffNews >= 0 ? 1u : 0u) + (c.thresholdBan > 0 ? 1u : 0u);
        ASSERT_EQ(boxes_.Texts().size(), news);
        if (c.sendingOffNews >= 0) {
            EXPECT_TRUE(IsNews(boxes_.Texts()[0], static_cast<int16_t>(c.sendingOffNews),
                               {.club0 = kHome, .person0 = p, .number0 = c.cards == 3 ? 3 : 1}));
        }
        if (c.thresholdBan > 0) {
            EXPECT_TRUE(IsNews(
                boxes_.Texts().back(), kThresholdBan,
                {.club0 = kHome, .person0 = p, .number0 = c.thresholdBan, .number1 = c.thresholdShown}))
                << boxes_.Texts().back();
        }
    }
}

// A ban on top of one still waiting or running adds to it without a wait of its own, and the matches
// stop at 7.
TEST_F(AfterMatchTest, StackedBansAddUpToSeven) {
    const int16_t running = Play(0, 3, {.cards = 3});
    SetPlayerSuspension(running, 2);
    const int16_t waiting = Play(0, 4, {.cards = 3});
    SetPlayerSuspension(waiting, 6);
    SetPlayerBanwait(waiting, 1);
    Update(0);
    EXPECT_EQ(GetPlayerSusp(running), 5);
    EXPECT_EQ(GetPlayerBanwait(running), 0);
    EXPECT_EQ(GetPlayerSusp(waiting), 7);
    EXPECT_EQ(GetPlayerBanwait(waiting), 1);
}

// Fitness gains 5 + t / 2; fatigue from f = (60 - fatigue) x 2t / 100: 0 without tiredness, none when f
// is 0, else v + draw % v with v = min(age² x f / 100, 25).
TEST_F(AfterMatchTest, TirednessSetsFitnessAndFatigue) {
    struct Case {
        int tiredness;
        int32_t fatigue;
        int32_t age;
        int draw;
        int32_t fitnessAfter;
        int32_t fatigueAfter;
    } cases[] = {
        {0, 30, 10, 0, 45, 30},  // unchanged fatigue, 5 fitness
        {20, 60, 10, 0, 55, 0},  // f = 0
        {10, 40, 10, 3, 50, 7},  // f = 4, v = 4, 4 + 3 % 4
        {20, 0, 14, 30, 55, 30}, // f = 24, v = 25, 25 + 30 % 25
        {5, 50, 0, 0, 47, 0},    // f = 1, v = 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiredness);
        const int16_t p = Play(0, 5, {.tiredness = c.tiredness});
        SetPlayerFitness(p, 40);
        SetPlayerFatigue(p, c.fatigue);
        SetPlayerAge(p, c.age);
        ScriptGameRandom(std::vector<int>{1, c.draw}); // the experience roll, then the fatigue
        Update(0);
        EXPECT_EQ(GetPlayerFitness(p), c.fitnessAfter);
        EXPECT_EQ(GetPlayerFatigue(p), c.fatigueAfter);
        MatchLineUp[0][5] = -1;
    }
}

// Morale by percentages of step 2 (at Experience 63).
TEST_F(AfterMatchTest, MoraleFollowsTheResult) {
    const auto morale = [](int32_t m, const std::vector<int>& changes) {
        for (int c : changes) m += c > 0 ? c * m / 100 + 1 : c < 0 ? -(-c * m / 100 + 1) : 0;
        return m;
    };
    struct Case {
        const char* name;
        int home, away;
        int slot;
        int32_t position;
        Result result;
        std::vector<int> changes;
    } cases[] = {
        {"a keeper's clean win", 2, 0, 0, 0, {.rating = 50}, {2, 2}},
        {"a defender's clean win", 1, 0, 3, 2, {.rating = 30}, {2}},
        {"a scorer's win", 3, 1, 9, 10, {.rating = 40, .goals = 2}, {4, 2}},
        {"a scorer's defeat", 1, 3, 9, 10, {.rating = 40, .goals = 1}, {-2, -1, -4}},
        {"a poor defeat", 0, 1, 5, 6, {.rating = 20}, {1, -2}},
        {"a poor draw", 1, 1, 5, 6, {.rating = 20}, {-2}},
        {"a keeper's clean draw", 0, 0, 0, 0, {.rating = 30}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int16_t p = Play(0, c.slot, c.result, c.position);
        SetPlayerMorale(p, 40);
        Score(c.home, c.away);
        ScriptGameRandom(std::vector<int>{1});
        Update(0);
        EXPECT_EQ(GetPlayerMorale(p), morale(40, c.changes));
        MatchLineUp[0][static_cast<size_t>(c.slot)] = -1;
    }
}

// The match simulator's reported injury keeps a player out 3 times in 10; after a 3D match always.
TEST_F(AfterMatchTest, AReportedInjuryIsSureOnlyAfterThisMatchWasPlayedIn3D) {
    const int16_t p = Play(0, 6, {.injury = 2});
    // Experience, then the 30 in 100 roll.
    ScriptGameRandom(std::vector<int>{1, 30});
    Update(0);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(GetPlayerInFlag(p), 0);
    ScriptGameRandom(std::vector<int>{1, 29, 0, 0, 0});
    Update(0);
    EXPECT_EQ(GetPlayerInFlag(p), 1);

    const int16_t q = Play(1, 6, {.injury = 2});
    MatchPlayedIn3D = true;
    ScriptGameRandom(std::vector<int>{1, 0, 0, 0});
    Update(1);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(GetPlayerInFlag(q), 1);
    // An injury the match did not report (-1 or 0) is none.
    MatchLineUp[1][6] = -1;
    const int16_t r = Play(1, 7, {.injury = 0});
    ScriptGameRandom(std::vector<int>{1, 1});
    Update(1);
    EXPECT_EQ(GetPlayerInFlag(r), 0);
}

TEST_F(AfterMatchTest, AnInternationalAddsCapsAndGoalsOnly) {
    const int16_t p = Play(0, 9, {.goals = 2, .cards = 3});
    const int32_t rep = GetPlayerReputation(p);
    Score(2, 0);
    Update(0, kCompSpecial, -1);
    EXPECT_EQ(GetPlayerCaps(p), 1);
    EXPECT_EQ(GetPlayerIntGoals(p), 2);
    EXPECT_EQ(GetPlayerReputation(p), rep + 3);
    EXPECT_EQ(GetPlayerApps(p), 0);
    EXPECT_EQ(GetPlayerGoals(p), 0);
    EXPECT_EQ(GetPlayerDispoints(p), 0);
    EXPECT_EQ(GetClubRecordWinGoalsFor(kHome), 0);
    EXPECT_EQ(ReportedPlayer(0, 9), 0xFFFFu);
    // A friendly: no appearance, no record, no report either, but the match tires.
    const int16_t q = Play(0, 10, {.tiredness = 4});
    SetPlayerFitness(q, 40);
    Update(0, kCompFriendly, -1);
    EXPECT_EQ(GetPlayerApps(q), 0);
    EXPECT_EQ(GetPlayerFitness(q), 47);
    EXPECT_EQ(GetClubRecordWinGoalsFor(kHome), 0);
}

TEST_F(AfterMatchTest, AMissingFixtureOfACompetitiveMatchIsADataError) {
    EXPECT_DATA_ERROR(Update(0, kCompLeague, 3400), "Invalid fixture slot no. 3400");
}

// A record win or defeat: by its margin, or its goals at an equal margin. News and reputation only after
// the first season; the losers' teamwork falls by 10 a goal.
TEST_F(AfterMatchTest, ClubRecordsOfWinsAndDefeats) {
    SeasonCalendar.SeasonNumber = 0;
    SetClubTeamwork(kAway, 50);
    const int32_t rep = GetClubRep(kHome);
    Score(4, 0);
    Update(0);
    Update(1);
    EXPECT_EQ(GetClubRecordWinGoalsFor(kHome), 4);
    EXPECT_EQ(GetClubRecordWinGoalsAgainst(kHome), 0);
    EXPECT_EQ(GetClubRecordDefeatGoalsAgainst(kAway), 4);
    EXPECT_EQ(GetClubRep(kHome), rep);
    EXPECT_TRUE(boxes_.Texts().empty());
    EXPECT_EQ(GetClubTeamwork(kAway), 10);

    SeasonCalendar.SeasonNumber = 1;
    struct {
        int goalsFor, goalsAgainst;
        bool record;
    } wins[] = {{3, 0, false}, {4, 0, false}, {5, 1, true}, {5, 0, true}};
    for (auto w : wins) {
        boxes_.Clear();
        const int32_t before = GetClubRep(kHome);
        UpdateRecordWin(kHome, kAway, w.goalsFor, w.goalsAgainst);
        EXPECT_EQ(GetClubRep(kHome), before + (w.record ? 1 : 0)) << w.goalsFor << "-" << w.goalsAgainst;
        ASSERT_EQ(boxes_.Texts().size(), w.record ? 1u : 0u);
        if (w.record) {
            EXPECT_TRUE(
                IsNews(boxes_.Texts()[0], kRecordWin,
                       {.club0 = kHome, .club1 = kAway, .number0 = w.goalsFor, .number1 = w.goalsAgainst}));
        }
    }
    EXPECT_EQ(GetClubRecordWinGoalsFor(kHome), 5);
    EXPECT_EQ(GetClubRecordWinGoalsAgainst(kHome), 0);

    boxes_.Clear();
    SetClubControl(kAway, 2);
    const int32_t away = GetClubRep(kAway);
    UpdateRecordDefeat(kAway, kHome, 1, 6);
    EXPECT_EQ(GetClubRep(kAway), away - 1);
    ASSERT_EQ(boxes_.Texts().size(), 1u);
    EXPECT_TRUE(IsNews(boxes_.Texts()[0], kRecordDefeat,
                       {.club0 = kAway, .club1 = kHome, .number0 = 6, .number1 = 1}));
}

// An away win is the away side's call; the home side's call writes no record.
TEST_F(AfterMatchTest, EachSideRecordsItsOwnResult) {
    SetClubTeamwork(kHome, 60);
    Play(1, 9, {.goals = 2});
    Score(0, 2);
    Update(0);
    EXPECT_EQ(GetClubRecordWinGoalsFor(kAway), 0);
    EXPECT_EQ(GetClubTeamwork(kHome), 60);
    Update(1);
    EXPECT_EQ(GetClubRecordWinGoalsFor(kAway), 2);
    EXPECT_EQ(GetClubRecordDefeatGoalsAgainst(kHome), 2);
    EXPECT_EQ(GetClubTeamwork(kHome), 40);
}

} // namespace
