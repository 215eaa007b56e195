// The preparation of a fixture: the attendance and the gate money with their clamps, the rules by
// competition and round, the stadium, the international's sides, and the launch with its screens.
#include "season/matchprep.h"

#include <gtest/gtest.h>
#include <optional>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "database/kits.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/matchlaunch.h"
#include "menus/messagebox.h"
#include "menus/screens/postmatch.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/view/matchview.h"
#include "platform/memory.h"
#include "platform/random.h"
#include "season/cups.h"
#include "season/finance.h"
#include "season/fixtures.h"
#include "season/leaguetable.h"
#include "season/matchday.h"
#include "season/matchsides.h"
#include "season/nationalsquads.h"
#include "season/screenhooks.h"
#include "support/arena.h"
#include "support/daywalker.h"
#include "support/tactics.h"
#include "support/world.h"

namespace {

int16_t Index(int16_t home, int16_t away, int32_t code) {
    return static_cast<int16_t>(FindFixture(home, away, code));
}

void GiveStands(int16_t club, int32_t each) {
    SetClubCapacity0(club, each);
    SetClubCapacity1(club, each);
    SetClubCapacity2(club, each);
    SetClubCapacity3(club, each);
}

uint8_t* Team(int side) {
    return GetTeamInfo(GetEnterGameInfo(), side);
}
int16_t Field16(const uint8_t* at) {
    return static_cast<int16_t>(LoadU16(at));
}

class MatchPrepTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        // Room for the replay ring that a 3D match takes.
        ReleaseArena();
        InitMemory(1024);
        tactics.emplace();
    }
    void TearDown() override {
        tactics.reset();
        ReleaseArena();
        SeasonTest::TearDown();
    }
    // Nation 0's top division, club n at rank n + 1; day 40, 19 days after the first league day.
    void MakeWorld(int squadSize = 0, int divisions = 1) {
        world = BuildWorld(
            {.nation = 0, .divisions = divisions, .squadSize = squadSize, .statTables = squadSize > 0});
        RankWorldInClubOrder(world);
        SeasonCalendar.FirstLeagueDay = 21;
        SeasonCalendar.Finalday = 300;
        SeasonCalendar.DayNo = 40;
        home = world.divisions[0][0];
        away = world.divisions[0][1];
        SetClubRep(home, 30);
        SetClubRep(away, 20);
        SetClubXcoord(home, 10);
        SetClubYcoord(home, 10);
        SetClubXcoord(away, 13);
        SetClubYcoord(away, 14);
        GiveStands(home, 10);
    }
    int16_t Fixture(int32_t code, int16_t neutral = 0) {
        InsertFixture(SeasonCalendar.DayNo, code, home, away, neutral);
        return Index(home, away, code);
    }
    World world;
    int16_t home = -1, away = -1;
    std::optional<StandardTacticsScope> tactics;
};

// A league match worked through by hand: ranks 1 and 2 (495, 490), reputations 30 and 20, seven map
// squares apart (L = 23), season interest (100 - 19) / 2 = 40, PoolTax 17 (p = 490), factor 60. The home
// draw 31 x 1085 = 33,635 becomes 41,371, the away draw 97 x 21 = 2,037 becomes 2,817: 26,512 come, the
// home side has 94 of the crowd, and the home club's gate is 25 x 26,512 less the pool's 17 per cent.
TEST_F(MatchPrepTest, ALeagueCrowdAndItsGate) {
    MakeWorld();
    SetClubAvgAtt(home, 20000);
    InsertFixture(30, kCompLeague, home, world.divisions[0][5], 0);
    InsertFixture(35, kCompLeague, home, world.divisions[0][6], 0);
    InsertFixture(35, kCompLeague, world.divisions[0][7], home, 0);
    const int16_t f = Fixture(kCompLeague);
    const int32_t balance = GetClubBalance(home), awayBalance = GetClubBalance(away);
    const int32_t pool = MoneyPool;
    ComputeAttendance(f);
    EXPECT_EQ(MatchAttendance, 26512);
    EXPECT_EQ(HomeCrowdShare, 94);
    EXPECT_EQ(Read(FixtureTable[static_cast<size_t>(f)], FixtureBits::Attendance), 26512u);
    EXPECT_EQ(GetClubGateReceipts(home), 662800);
    EXPECT_EQ(GetClubMiscOut(home), 112676);
    EXPECT_EQ(GetClubBalance(home), balance + 550124);
    EXPECT_EQ(MoneyPool, pool - 550124);
    EXPECT_EQ(GetClubBalance(away), awayBalance) << "a league match pays the home club only";
    EXPECT_EQ(GetClubAvgAtt(home), (20000 * 2 + 26512) / 3) << "two home league matches before today";

    // Ranked outside the tables (114), the home side counts as rank 99 or worse: 500 - 5 x rank gives 1.
    ResetDatabaseState();
    MakeWorld();
    TableOrder[0][0] = TableOrder[0][19];
    TableOrder[0][19] = kNoTableClub;
    ASSERT_EQ(GetClubLeagueRank(home), kRankOutsideTables);
    ComputeAttendance(Fixture(kCompLeague));
    EXPECT_EQ(MatchAttendance, 60 * (31 * 591 * 123 / 100 + 2817) / 100);
    EXPECT_EQ(HomeCrowdShare, 100 - 2817 * 100 / (31 * 591 * 123 / 100));
}

// At a neutral ground both sides draw alike, with p = 990 under PoolTax 17 and no local or season
// interest; 100,000 fit in, and each club of the played nation banks 30 for each of them.
TEST_F(MatchPrepTest, ANeutralGroundHoldsAHundredThousandAndPaysBothClubs) {
    MakeWorld();
    const int16_t f = Fixture(CupCode(0, 0, 0), 1);
    const int32_t homeBalance = GetClubBalance(home), awayBalance = GetClubBalance(away);
    ComputeAttendance(f);
    const int32_t expected = 70 * (31 * (990 + 495 + 70) + 21 * (990 + 490 + 70)) / 100;
    EXPECT_EQ(MatchAttendance, expected);
    EXPECT_EQ(HomeCrowdShare, 0);
    const int32_t gross = 30 * expected;
    const int32_t net = gross - 17 * gross / 100;
    EXPECT_EQ(GetClubBalance(home), homeBalance + net);
    EXPECT_EQ(GetClubBalance(away), awayBalance + net);
    EXPECT_EQ(GetClubGateReceipts(away), gross);

    // The crowd stops at 100,000.
    SetClubRep(home, 63);
    SetClubRep(away, 63);
    ComputeAttendance(f);
    EXPECT_EQ(MatchAttendance, 100000);
}

// Of 100,000 gross under PoolTax 17 a club keeps 83,000 and books 17,000 as outgoings: a cup tie at a
// ground of 10,000 places pays each club 20 x 10,000 / 2. A club of another nation takes nothing.
TEST_F(MatchPrepTest, ThePoolTakesItsTaxAndForeignClubsNoGate) {
    MakeWorld();
    GiveStands(home, 0);
    SetClubCapacity0(home, 4);
    SetClubCapacity1(home, 3);
    SetClubCapacity2(home, 2);
    SetClubCapacity3(home, 1);
    const int32_t homeBalance = GetClubBalance(home);
    const int64_t money = CountLeagueMoney().Total();
    ComputeAttendance(Fixture(CupCode(0, 0, 1)));
    EXPECT_EQ(MatchAttendance, 10000);
    EXPECT_EQ(GetClubGateReceipts(home), 100000);
    EXPECT_EQ(GetClubBalance(home), homeBalance + 83000);
    EXPECT_EQ(GetClubMiscOut(home), 17000);
    EXPECT_EQ(CountLeagueMoney().Total(), money) << "the gate moves money from the pool, it makes none";

    constexpr int16_t kForeign = 200;
    AddClub(kForeign, {.nation = 3, .division = 0});
    const int32_t foreignBalance = GetClubBalance(kForeign);
    InsertFixture(SeasonCalendar.DayNo, CupCode(4, 0, 1), home, kForeign, 0);
    ComputeAttendance(Index(home, kForeign, CupCode(4, 0, 1)));
    EXPECT_GT(MatchAttendance, 0);
    EXPECT_EQ(GetClubBalance(kForeign), foreignBalance);
    EXPECT_EQ(GetClubGateReceipts(kForeign), 0);
}

// Clubs far apart would give negative draws: the local interest's factors stop at 0, so the crowd is
// never negative and the home side's share never above 100.
TEST_F(MatchPrepTest, FarApartClubsNeverGiveANegativeCrowd) {
    MakeWorld();
    SetClubXcoord(home, 0);
    SetClubYcoord(home, 0);
    // 110 squares: L = -80, so L + 100 = 20 and L + 60 is held at 0.
    SetClubXcoord(away, 60);
    SetClubYcoord(away, 50);
    const int16_t f = Fixture(kCompLeague);
    ComputeAttendance(f);
    EXPECT_EQ(HomeCrowdShare, 100);
    EXPECT_EQ(MatchAttendance, 60 * (20 * 33635 / 100) / 100);
    // 300 squares: nobody comes at all.
    SetClubXcoord(away, 200);
    SetClubYcoord(away, 100);
    ComputeAttendance(f);
    EXPECT_EQ(MatchAttendance, 0);
    EXPECT_EQ(HomeCrowdShare, 0);
}

struct RuleCase {
    const char* name;
    int32_t code;
    int extraTime, penalties, goldenGoals, awayGoals, bench;
    int oldHome, oldAway; // the first leg's goals read into OldGoals
};

// The rules of the match by its competition and round, and the first leg's goals of a second leg.
TEST_F(MatchPrepTest, TheRulesOfEachCompetition) {
    const std::vector<RuleCase> cases = {
        {"league, top division", kCompLeague, 0, 0, 0, 0, 5, 0, 0},
        {"play-off first leg", kCompPlayOffFirstLeg, 0, 0, 0, 0, 5, 0, 0},
        {"play-off second leg", kCompPlayOffSecondLeg, 1, 1, 0, 1, 5, 1, 3},
        {"play-off final", kCompPlayOffFinal, 1, 1, 0, 0, 5, 0, 0},
        {"season opener", kCompSeasonOpener, 1, 1, 0, 0, 5, 0, 0},
        {"friendly", kCompFriendly, 0, 0, 0, 0, 5, 0, 0},
        {"first leg of two: no shoot-out", CupCode(1, 0, 0), 0, 0, 0, 0, 5, 0, 0},
        {"its second leg", CupCode(1, 1, 0), 1, 1, 0, 1, 5, 2, 0},
        {"a golden goal round", CupCode(3, 0, 0), 4, 1, 1, 0, 3, 0, 0},
        {"a single match replayed when drawn", CupCode(0, 0, 0), 0, 0, 0, 0, 5, 0, 0},
        {"its replay", CupCode(0, 1, 0), 1, 1, 0, 0, 5, 0, 0},
        {"a final without a second match, asked for one", CupCode(2, 1, 4), 0, 0, 0, 0, 3, 0, 0},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDatabaseState();
        MakeWorld();
        // The first legs, the clubs the other way round: 3-1 for the play-off, 0-2 for the cup.
        InsertFixture(SeasonCalendar.DayNo - 7, kCompPlayOffFirstLeg, away, home, 0);
        Write(FixtureTable[0], FixtureBits::HomeGoals, 3);
        Write(FixtureTable[0], FixtureBits::AwayGoals, 1);
        InsertFixture(SeasonCalendar.DayNo - 6, CupCode(1, 0, 0), away, home, 0);
        Write(FixtureTable[1], FixtureBits::HomeGoals, 0);
        Write(FixtureTable[1], FixtureBits::AwayGoals, 2);
        PrepareMatch(Fixture(c.code), home, away);
        const uint8_t* info = GetEnterGameInfo();
        EXPECT_EQ(info[kInfoExtraTime], c.extraTime);
        EXPECT_EQ(MatchExtraTimeRule, c.extraTime);
        EXPECT_EQ(info[kInfoPenalties], c.penalties);
        EXPECT_EQ(MatchPenaltyRule, c.penalties);
        EXPECT_EQ(info[kInfoGoldenGoals], c.goldenGoals);
        EXPECT_EQ(info[kInfoAwayGoalsRule], c.awayGoals);
        EXPECT_EQ(MatchAggregateRule, c.awayGoals);
        EXPECT_EQ(Field16(info + kInfoNumAvailableSubs), c.bench);
        EXPECT_EQ(Field16(Team(0) + kTeamOldGoals), c.oldHome);
        EXPECT_EQ(Field16(Team(1) + kTeamOldGoals), c.oldAway);
        EXPECT_EQ(FirstLegHomeGoals, c.oldHome);
        EXPECT_EQ(FirstLegAwayGoals, c.oldAway);
        EXPECT_EQ(Field16(info + kInfoNumSubstitutionsAllowed), 3);
        EXPECT_EQ(Field16(info + kInfoDurationMinutes), 5);
        EXPECT_EQ(info[kInfoPitchCondition], 0);
        EXPECT_EQ(info[kInfoOffsides], 0xFF) << "left as reset";
        EXPECT_EQ(info[kInfoWeather], 0xFF);
    }
    // The second division names three substitutes.
    ResetDatabaseState();
    MakeWorld(0, 2);
    const int16_t a = world.divisions[1][0], b = world.divisions[1][1];
    InsertFixture(SeasonCalendar.DayNo, kCompLeague, a, b, 0);
    PrepareMatch(Index(a, b, kCompLeague), a, b);
    EXPECT_EQ(Field16(GetEnterGameInfo() + kInfoNumAvailableSubs), 3);
}

// The home club's stands, entries 1 and 2 swapped; a stand without places is under construction. A
// neutral ground is all level 7.
TEST_F(MatchPrepTest, TheStadiumOfTheHomeClubOrANeutralGround) {
    MakeWorld();
    SetClubStyle0(home, 1);
    SetClubStyle1(home, 2);
    SetClubStyle2(home, 3);
    SetClubStyle3(home, 4);
    SetClubCapacity1(home, 0);
    PrepareMatch(Fixture(kCompLeague), home, away);
    const uint8_t* info = GetEnterGameInfo();
    const int levels[kStands] = {1, 3, 2, 4};
    const int building[kStands] = {0, 0, 1, 0};
    for (int k = 0; k < kStands; ++k) {
        EXPECT_EQ(Field16(info + kInfoStadiumLevel + 2 * static_cast<size_t>(k)), levels[k]) << k;
        EXPECT_EQ(info[kInfoUnderConstruction + static_cast<size_t>(k)], building[k]) << k;
    }
    PrepareMatch(Fixture(CupCode(0, 0, 3), 1), home, away);
    for (int k = 0; k < kStands; ++k) {
        EXPECT_EQ(Field16(info + kInfoStadiumLevel + 2 * static_cast<size_t>(k)), 7) << k;
        EXPECT_EQ(info[kInfoUnderConstruction + static_cast<size_t>(k)], 0) << k;
    }
}

// An international: the nations' teams as picked, a place without a player left empty, shirts by place,
// no stadium and nobody counted in.
TEST_F(MatchPrepTest, AnInternationalOfTwoNationsWithPlacesLeftEmpty) {
    MakeWorld(16);
    // Nation 3's squad: twelve players, so four of the sixteen places stay empty. Nation 5 has nobody.
    NationalSquad[3].fill(-1);
    for (int k = 0; k < 12; ++k)
        NationalSquad[3][static_cast<size_t>(k)] = static_cast<int16_t>(world.firstSquadPlayer + 1 + k);
    NationalSquad[5].fill(-1);
    MatchAttendance = 12345;
    InsertFixture(SeasonCalendar.DayNo, kCompSpecial, 3, 5, 0);
    PrepareSpecialMatch(Index(3, 5, kCompSpecial), 3, 5);
    EXPECT_EQ(MatchAttendance, 0);
    const uint8_t* info = GetEnterGameInfo();
    EXPECT_EQ(Field16(info + kInfoStadiumLevel), -1) << "no stadium is set";
    EXPECT_EQ(Field16(info + kInfoNumAvailableSubs), 5);
    EXPECT_EQ(info[kInfoExtraTime], 0);
    int filled = 0;
    for (int slot = 0; slot < 16; ++slot) {
        EXPECT_EQ(MatchLineUp[0][static_cast<size_t>(slot)], NationalTeam[3][static_cast<size_t>(slot)])
            << slot;
        EXPECT_EQ(MatchLineUp[1][static_cast<size_t>(slot)], -1) << slot;
        if (MatchLineUp[0][static_cast<size_t>(slot)] < 0) continue;
        ++filled;
        EXPECT_EQ(GetPlayerInfoStat(GetPlayerInfo(GetEnterGameInfo(), 0, slot), PlayerStat::Shirt), slot + 1);
    }
    EXPECT_EQ(filled, 12);
    EXPECT_EQ(Team(0)[kTeamHumanManaged], 0);
    EXPECT_EQ(Field16(Team(0) + kTeamTeamwork), 100);
    // The captain and the takers wear their places' shirts.
    const auto& team = NationalTeam[3];
    const int captain = Field16(Team(0) + kTeamCaptain);
    ASSERT_GE(captain, 1);
    ASSERT_LE(captain, 11);
    EXPECT_EQ(team[static_cast<size_t>(captain - 1)], NationalCaptain[3]);
    for (size_t field : {kTeamPenaltyTaker, kTeamFreeKickTaker, kTeamCornerTaker}) {
        const int shirt = Field16(Team(0) + field);
        EXPECT_GE(shirt, 1);
        EXPECT_LE(shirt, 11);
        EXPECT_GE(team[static_cast<size_t>(shirt - 1)], 0);
    }
    EXPECT_EQ(Field16(Team(1) + kTeamCaptain), 1) << "nobody to lead nation 5";
    EXPECT_EQ(MatchLineUp[0][kLineUpManagerSlot], 4) << "a nation has no club manager";
}

// The match-day screen's entry of the screen hooks, in place of the screen: it plays its manager.
void SetMatchDayHook(void (*hook)(int16_t home, int16_t away, int16_t code)) {
    ScreenHooks hooks = GetScreenHooks();
    hooks.matchDayScreen = hook;
    SetScreenHooks(hooks);
}

struct MatchDayCall {
    int16_t home, away, code;
    bool operator==(const MatchDayCall&) const = default;
};
std::vector<MatchDayCall> g_matchDayCalls;

// The launch: names, the match-day screen only for a human club's match outside an international,
// shown the match being launched, and the match simulator playing with TextMatchLive set.
TEST_F(MatchPrepTest, TheLaunchNamesTheSidesAndShowsTheMatchDayScreenToAHumanClub) {
    MakeWorld(16);
    g_matchDayCalls.clear();
    SetMatchDayHook([](int16_t h, int16_t a, int16_t code) {
        g_matchDayCalls.push_back({h, a, code});
        MatchPresentation = kCommentaryScreen;
    });
    const int16_t f = Fixture(kCompLeague);
    PrepareMatch(f, home, away);
    LaunchMatch(home, away, kCompLeague, 0);
    EXPECT_TRUE(g_matchDayCalls.empty());
    EXPECT_EQ(TextMatchLive, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(Team(0) + kTeamName),
                 TBX_GetTeamName(TBX_GetClubTeamNumber(home)));
    EXPECT_STREQ(reinterpret_cast<const char*>(Team(1) + kTeamName),
                 TBX_GetTeamName(TBX_GetClubTeamNumber(away)));
    const int16_t keeper = MatchLineUp[0][0];
    ASSERT_GE(keeper, 0);
    const uint8_t* entry = GetPlayerInfo(GetEnterGameInfo(), 0, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(entry + kPlayerInfoName), TBX_GetPlayerSurnameString(keeper));
    EXPECT_EQ(entry[kPlayerInfoType], GetPlayerPosition(keeper));
    // The home side in its home kit, the away side in one of its own two.
    const auto wears = [](int side, const KitRecord& kit) {
        return std::memcmp(Team(side) + kTeamKit, kit.data(), kTeamKitSize) == 0;
    };
    const size_t homeTeam = size_t(TBX_GetClubTeamNumber(home)),
                 awayTeam = size_t(TBX_GetClubTeamNumber(away));
    EXPECT_TRUE(wears(0, HomeKits[homeTeam]));
    EXPECT_TRUE(wears(1, HomeKits[awayTeam]) || wears(1, AwayKits[awayTeam]));
    EXPECT_NE(HomeKits[homeTeam], KitRecord{});

    // Only the away club is human: the screen is still shown this match, not the first human club's.
    SetClubControl(away, 1);
    PrepareMatch(f, home, away);
    LaunchMatch(home, away, kCompLeague, 1);
    EXPECT_EQ(g_matchDayCalls, (std::vector<MatchDayCall>{{home, away, kCompLeague}}));
    EXPECT_EQ(MatchPresentation, 0);
    EXPECT_FALSE(MatchPlayedIn3D);

    // An international of nations numbered like the human club: no screen, the nations' names.
    SetClubControl(3, 1);
    NationalSquad[3].fill(-1);
    NationalSquad[5].fill(-1);
    InsertFixture(SeasonCalendar.DayNo, kCompSpecial, 3, 5, 0);
    PrepareSpecialMatch(Index(3, 5, kCompSpecial), 3, 5);
    LaunchMatch(3, 5, kCompSpecial, 0);
    EXPECT_EQ(g_matchDayCalls.size(), 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(Team(0) + kTeamName), GetText(304 + 3));
    EXPECT_STREQ(reinterpret_cast<const char*>(Team(1) + kTeamName), GetText(304 + 5));
}

// What the 3D match knew as it started, and how often the post-match screens were entered.
struct Seen3D {
    int16_t code = -2;
    int awayGoalsAfter90 = -1;
    int highlightsOnly = -1;
    int postMatch = 0;
};
Seen3D g_seen3D;
uint16_t g_presentationChosen = 0;

// A 3D match whose periods end at once, goalless, showing nothing.
PresentationTable Instant3DMatch() {
    PresentationTable t = HeadlessPresentation();
    t.GetMocapFrameCount = [](int16_t) { return int32_t{10}; };
    t.StartMatchDisplay = [] {
        g_seen3D.code = MatchState.CompetitionCode;
        g_seen3D.awayGoalsAfter90 = MatchState.AwayGoalsAfter90;
        g_seen3D.highlightsOnly = GetEnterGameInfo()[kInfoHighlightsOnly];
        MatchState.SimulationHold = 1;
    };
    t.EndMatchDisplay = [] {};
    t.PaceAndShowFrame = [] { MatchState.PeriodOver = 1; };
    t.ProcessHighlights = [] { MatchState.PeriodOver = 1; }; // in place of the frame, for highlights only
    return t;
}

struct LaunchRulesCase {
    const char* name;
    int32_t code;
    uint16_t presentation;
    int awayGoalsAfter90, highlightsOnly;
};

// Where the match-day screen chooses the 3D match (a hook in its place sets the choice here), the 3D
// match plays in place of the simulator and is told the competition and whether away goals count after
// 90 minutes: only in a two-legged round of the first cup.
TEST_F(MatchPrepTest, TheThreeDMatchIsToldTheCompetitionAndTheAwayGoalsRule) {
    const std::vector<LaunchRulesCase> cases = {
        {"a league match, highlights", kCompLeague, 1, 0, 1},
        {"the first cup's second leg, the whole match", CupCode(1, 1, 0), 2, 1, 0},
        {"another cup's second leg", CupCode(0, 1, 0), 2, 0, 0},
        {"a play-off second leg", kCompPlayOffSecondLeg, 2, 0, 0},
    };
    for (const LaunchRulesCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDatabaseState();
        MakeWorld(16);
        SetPresentation(Instant3DMatch());
        SetClubControl(home, 1);
        // The first legs, won 2-0 by this home side away, so that a goalless second leg decides the tie.
        InsertFixture(SeasonCalendar.DayNo - 7, kCompPlayOffFirstLeg, away, home, 0);
        InsertFixture(SeasonCalendar.DayNo - 6, CupCode(0, 0, 0), away, home, 0);
        InsertFixture(SeasonCalendar.DayNo - 5, CupCode(1, 0, 0), away, home, 0);
        for (FixtureRecord& first : std::span(FixtureTable).first(3)) {
            Write(first, FixtureBits::HomeGoals, 0);
            Write(first, FixtureBits::AwayGoals, 2);
        }
        g_seen3D = {};
        g_presentationChosen = c.presentation;
        SetMatchDayHook([](int16_t, int16_t, int16_t) { MatchPresentation = g_presentationChosen; });
        ScreenHooks hooks = GetScreenHooks();
        hooks.postMatchScreens = [] { ++g_seen3D.postMatch; };
        SetScreenHooks(hooks);
        PrepareMatch(Fixture(c.code), home, away);
        LaunchMatch(home, away, static_cast<int16_t>(c.code), 1);
        InstallPostMatchScreens();
        EXPECT_TRUE(MatchPlayedIn3D);
        EXPECT_EQ(g_seen3D.code, c.code);
        EXPECT_EQ(g_seen3D.awayGoalsAfter90, c.awayGoalsAfter90);
        EXPECT_EQ(g_seen3D.highlightsOnly, c.highlightsOnly);
        EXPECT_EQ(TextMatchLive, 0) << "the simulator did not play it";
        EXPECT_EQ(g_seen3D.postMatch, 1) << "a 3D match is a shown one";
        EXPECT_EQ(MatchState.MatchOver, 1);
    }
    UseHeadlessPresentation();
}

// Only what is shown draws from the view's generator, and each launch seeds it afresh from the game's:
// however much an earlier match drew from it while watched, this match plays and shows the same.
TEST_F(MatchPrepTest, EachLaunchSeedsTheViewsGeneratorAfresh) {
    MakeWorld(16);
    const int16_t f = Fixture(kCompLeague);
    struct Run {
        std::vector<uint8_t> result;
        uint32_t game;
        std::vector<int> view;
    };
    // The players' reactions to their selection stay with them: each run starts from the same squads.
    const auto players = PlayerRecords;
    const auto play = [&](int drawnBefore) {
        PlayerRecords = players;
        SeedGameRandom(5);
        SeedViewRandom(kViewRandomStartSeed);
        for (int i = 0; i < drawnBefore; ++i) ViewRandom();
        PrepareMatch(f, home, away);
        LaunchMatch(home, away, kCompLeague, 0);
        Run run{{GetMatchResult(), GetMatchResult() + kMatchResultSize}, GameRandomState(), {}};
        for (int i = 0; i < 4; ++i) run.view.push_back(ViewRandom());
        return run;
    };
    const Run unwatched = play(0);
    const Run watched = play(1000);
    EXPECT_EQ(unwatched.result, watched.result);
    EXPECT_EQ(unwatched.game, watched.game);
    EXPECT_EQ(unwatched.view, watched.view);
}

// Headless, with no front end installed: no screen runs and the season goes on.
TEST(PostMatchScreensTest, WithoutTheFrontEndNoScreenRuns) {
    const ScreenHooks installed = GetScreenHooks();
    SetScreenHooks({});
    PostMatchFlags = kPostMatchGraphs;
    MatchPresentation = kWhole3D;
    TBX_RunMatchDayScreen(0, 1, kCompLeague);
    RunPostMatchScreens();
    ShowMessageBox("a box with no screen", 0);
    EXPECT_EQ(PostMatchFlags, kPostMatchGraphs);
    EXPECT_EQ(MatchPresentation, kWhole3D) << "no screen chose";
    SetScreenHooks(installed);
}

// The front end installed but its menu engine down (a tool's run): the post-match loop shows nothing
// and leaves the flags as they were, rather than waiting for a screen that cannot run.
TEST(PostMatchScreensTest, WithoutTheMenuEngineTheLoopShowsNothing) {
    InstallPostMatchScreens();
    PostMatchFlags = kPostMatchGraphs | kPostMatchSideChosen;
    RunPostMatchScreens();
    EXPECT_EQ(PostMatchFlags, kPostMatchGraphs | kPostMatchSideChosen);
    PostMatchFlags = 0;
}

} // namespace
