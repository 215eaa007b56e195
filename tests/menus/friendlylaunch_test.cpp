// The front end's 3D matches over the built game's data. The friendly launch (MenuOption 70): the
// record made from the two exported teams whatever they and the last match held, the kits of the
// played nation's clubs 55 and 23, a whole match played with extra time and penalties, and the friendly
// set-up next with nothing of the match kept in the game. A human club's match chosen in 3D on its
// match day: played through the front end's launch, its result kept by the season.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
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
#include "host/files.h"
#include "host/hostcontrol.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/friendly.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/match3d.h"
#include "menus/screens/matchday.h"
#include "mq/sim/entergame.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/view/matchview.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "platform/startup.h"
#include "platform/timerint.h"
#include "platform/winlib.h"
#include "query/seasonentry.h"
#include "query/statehash.h"
#include "season/fixtures.h"
#include "season/matchday.h"
#include "season/matchprep.h"
#include "season/matchsides.h"
#include "season/screenhooks.h"
#include "support/arena.h"
#include "support/database.h"
#include "support/host.h"
#include "support/world.h"

namespace {

using Bytes = std::vector<uint8_t>;

int16_t Word(const uint8_t* at) {
    return int16_t(LoadU16(at));
}

// An exported team of sixteen named players with the skill, shirts in order, the tactic and the name.
ExportedTeamRecord MakeTeam(const char* name, int16_t teamNumber, int16_t tactic, int16_t skill) {
    ExportedTeamRecord t{};
    for (int k = 0; k < kExportedShirts; ++k) {
        uint8_t* p = t.data() + size_t(k) * kPlayerInfoSize;
        std::snprintf(reinterpret_cast<char*>(p + kPlayerInfoName), kPlayerInfoNameSize, "%s%d", name, k);
        p[kPlayerInfoType] = uint8_t(k == 0 ? 0 : 1 + k % 12);
        for (int s = 0; s < kPlayerStatCount; ++s) StoreU16(p + StatOffset(PlayerStat(s)), uint32_t(skill));
        StoreU16(p + kPlayerInfoShirt, uint32_t(k + 1));
        StoreU16(p + kPlayerInfoId, uint32_t(100 + k));
    }
    t[kExportedTactics + 5] = 0x5A;
    StoreU16(t.data() + kExportedTactic, uint32_t(tactic));
    StoreU16(t.data() + kExportedTacticOption, 3);
    StoreU16(t.data() + kExportedTeamNumber, uint32_t(teamNumber));
    std::snprintf(reinterpret_cast<char*>(t.data() + kExportedTeamName), kExportedTeamNameSize, "%s", name);
    return t;
}

// The record as another match left it: every byte a value of its own.
void FillRecordWithPattern() {
    uint8_t* info = GetEnterGameInfo();
    for (size_t b = 0; b < kEnterGameInfoSize; ++b) info[b] = uint8_t(b * 7 + 3);
}

// The bytes of a side's record that the friendly writes.
bool FriendlyWrites(size_t at) {
    for (int side = 0; side < 2; ++side) {
        const size_t team = kTeamInfoOffsets[side];
        if (at < team || at >= team + kTeamInfoSize) continue;
        const size_t t = at - team;
        return t < kTeamKit || t >= kTeamHumanManaged;
    }
    for (size_t field : {kInfoExtraTime, kInfoPenalties, kInfoGoldenGoals, kInfoAwayGoalsRule, kInfoOffsides,
                         kInfoFouls, kInfoInjuries, kInfoHighlightsOnly})
        if (at == field) return true;
    for (size_t word : {kInfoDurationMinutes, kInfoNumAvailableSubs, kInfoNumSubstitutionsAllowed})
        if (at == word || at == word + 1) return true;
    return false;
}

TEST(FriendlyRecordTest, TheTeamsAndTheFriendlysRulesGoInAndNothingElseOfTheRecordMoves) {
    ExportedTeamSlots = {MakeTeam("Fenmouth", 40, 100, 61), MakeTeam("Harrowgate", 41, 7, 62)};
    FillRecordWithPattern();
    const Bytes before(GetEnterGameInfo(), GetEnterGameInfo() + kEnterGameInfoSize);
    FillFriendlyTeams();
    const uint8_t* info = GetEnterGameInfo();
    for (size_t b = 0; b < kEnterGameInfoSize; ++b)
        if (!FriendlyWrites(b)) {
            ASSERT_EQ(info[b], before[b]) << b;
        }
    // The rules whatever the teams or the last match said.
    struct Rule {
        size_t at;
        int value;
        bool word;
    };
    for (const Rule& r :
         {Rule{kInfoExtraTime, 1, false}, Rule{kInfoPenalties, 1, false}, Rule{kInfoGoldenGoals, 0, false},
          Rule{kInfoDurationMinutes, 5, true}, Rule{kInfoAwayGoalsRule, 0, false},
          Rule{kInfoOffsides, 1, false}, Rule{kInfoFouls, 1, false}, Rule{kInfoInjuries, 1, false},
          Rule{kInfoHighlightsOnly, 0, false}, Rule{kInfoNumAvailableSubs, 5, true},
          Rule{kInfoNumSubstitutionsAllowed, 3, true}})
        EXPECT_EQ(r.word ? Word(info + r.at) : info[r.at], r.value) << r.at;
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const uint8_t* team = GetTeamInfo(info, side);
        const uint8_t* exported = ExportedTeamSlots[size_t(side)].data();
        EXPECT_STREQ(reinterpret_cast<const char*>(team + kTeamName), side == 0 ? "Fenmouth" : "Harrowgate");
        EXPECT_EQ(team[kTeamHumanManaged], 1);
        EXPECT_EQ(Word(team + kTeamTactic), side == 0 ? 100 : 7);
        EXPECT_EQ(Word(team + kTeamTacticOption), 3);
        EXPECT_EQ(std::memcmp(team + kTeamCustomTactics, exported + kExportedTactics,
                              kTeamCustomTacticCount * kTeamTacticSize),
                  0);
        EXPECT_EQ(std::memcmp(team + kTeamPlayerInfo, exported, kTeamPlayers * kPlayerInfoSize), 0);
        EXPECT_EQ(Word(team + kTeamOldGoals), 0);
        EXPECT_EQ(Word(team + kTeamCaptain), 9);
        EXPECT_EQ(Word(team + kTeamCornerTaker), 11);
        EXPECT_EQ(Word(team + kTeamPenaltyTaker), 8);
        EXPECT_EQ(Word(team + kTeamFreeKickTaker), 7);
        for (size_t f : {kTeamSetPieces1, kTeamSetPieces2, kTeamSetPieces3, kTeamTeamwork})
            EXPECT_EQ(Word(team + f), 100);
    }
}

// The platform as the game starts it, over the built game folder, and the front end up.
class FriendlyLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostState();
        HostSetDrive('C', DRIVE_FIXED, TB_GAME_DIR);
        HostSetDrive('D', DRIVE_CDROM, std::string(TB_GAME_DIR) + "/disc");
        WinInit(HostInstance(), "Tarrowby test", WIN_FLAG_WINDOWED);
        ReleaseArena();
        InitMemory(ARENA_KB_HIGH);
        InitMouseDriver();
        GfxInit();
        PakFileInit();
        AddGamePakSets("D:\\");
        PakFileAddDone();
        InitTimerInterrupt();
        InitPoll();
        InitKeyboardInterrupt();
        HostSetPumpHook([] { HostFireTimer(1); });
        ResetBusyPointer();
        ResetDatabaseState();
        // A game in play, which the friendly must leave as it is.
        BuildWorld({.nation = 0, .divisions = 1, .seed = 5});
        InitMenuEngine();
        UseHeadlessPresentation();
    }
    void TearDown() override {
        UninitMenuEngine();
        ClearKeyboardInterrupt();
        UninitPoll();
        ClearTimerInterrupt();
        PakFileUninit();
        GfxUninit();
        UninitMouseDriver();
        ReleaseArena();
        WinUninit();
        ResetHostState();
        ResetDatabaseState();
        ExportedTeamSlots = {};
    }
};

TEST_F(FriendlyLaunchTest, TwoExportedTeamsPlayAWholeFriendlyAndTheSetUpComesBackWithNothingKept) {
    ExportedTeamSlots = {MakeTeam("Fenmouth", 40, 12, 60), MakeTeam("Harrowgate", 41, 30, 60)};
    FriendlySlotLoaded = {1, 1};
    FillRecordWithPattern();
    const uint64_t game = GameStateHash();
    MatchPresentation = 0;
    MenuOption = 70;
    DoMainMenuTurn();
    EXPECT_EQ(MenuOption, 69);
    EXPECT_TRUE(MenuEngineUp());
    EXPECT_EQ(GameStateHash(), game);
    EXPECT_EQ(MatchPresentation, kWhole3D);
    EXPECT_EQ(TextMatchLive, 0);
    const uint8_t* info = GetEnterGameInfo();
    EXPECT_EQ(Word(info + kInfoDurationMinutes), 5);
    EXPECT_EQ(info[kInfoHighlightsOnly], 0);
    // The kits are the played nation's clubs 55 and 23's, not the teams' own.
    const int16_t home = TBX_GetClubTeamNumber(55), away = TBX_GetClubTeamNumber(23);
    ASSERT_NE(*ChooseKit(40, 41, 0), *ChooseKit(home, away, 0));
    for (int16_t side = 0; side < 2; ++side)
        EXPECT_EQ(std::memcmp(GetTeamInfo(info, side) + kTeamKit, ChooseKit(home, away, side)->data(),
                              kTeamKitSize),
                  0)
            << side;
    // The whole match: two halves, and extra time and the shoot-out when it stood level.
    const MatchStateRecord& m = MatchState;
    EXPECT_EQ(m.MatchOver, 1);
    EXPECT_GE(m.Period, 1);
    if (m.ExtraTimePlayed != 0) {
        EXPECT_GE(m.Period, 3);
    }
    const uint8_t* result = GetMatchResult();
    const int16_t goalsA = Word(result + kMatchResultGoals);
    const int16_t goalsB = Word(GetMatchResultSide(1) + kMatchResultGoals);
    EXPECT_EQ(goalsA, m.Goals[0]);
    EXPECT_EQ(goalsB, m.Goals[1]);
    if (goalsA == goalsB) {
        EXPECT_EQ(m.Period, kShootOutPeriod);
        EXPECT_NE(m.ShootOutGoals[0], m.ShootOutGoals[1]);
    }
}

// Two equal teams, the game's generator seeded where the friendly stands level after 90 minutes: extra
// time follows, and when that too ends level the shoot-out decides; the set-up comes next either way,
// and no side makes more than its three substitutions from five.
TEST_F(FriendlyLaunchTest, AFriendlyLevelAfterNinetyMinutesGoesToExtraTimeAndThenPenalties) {
    struct Case {
        uint32_t seed;
        bool shootOut;
    };
    for (const Case& c : {Case{16, false}, Case{14, true}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        ExportedTeamSlots = {MakeTeam("Fenmouth", 40, 12, 60), MakeTeam("Harrowgate", 41, 12, 60)};
        FriendlySlotLoaded = {1, 1};
        SeedGameRandom(c.seed);
        MenuOption = 70;
        DoMainMenuTurn();
        EXPECT_EQ(MenuOption, 69);
        EXPECT_TRUE(MenuEngineUp());
        const MatchStateRecord& m = MatchState;
        EXPECT_EQ(m.MatchOver, 1);
        // Level at 90 minutes by the goals' minutes.
        std::array<int, 2> at90{};
        for (size_t side = 0; side < 2; ++side)
            for (int k = 0; k < m.GoalEventCount[side]; ++k)
                at90[side] += m.GoalEvents[side][size_t(k)].minute <= 90;
        EXPECT_EQ(at90[0], at90[1]);
        EXPECT_EQ(m.ExtraTimePlayed, 1);
        const int16_t goalsA = Word(GetMatchResult() + kMatchResultGoals);
        const int16_t goalsB = Word(GetMatchResultSide(1) + kMatchResultGoals);
        if (c.shootOut) {
            EXPECT_EQ(goalsA, goalsB);
            EXPECT_EQ(m.Period, kShootOutPeriod);
            EXPECT_NE(m.ShootOutGoals[0], m.ShootOutGoals[1]);
        } else {
            EXPECT_NE(goalsA, goalsB) << "extra time decided it";
            EXPECT_EQ(m.Period, 3);
            EXPECT_EQ(m.ShootOutGoals[0] + m.ShootOutGoals[1], 0);
        }
        for (size_t side = 0; side < 2; ++side) EXPECT_LE(m.SubstitutionsMade[side], 3) << side;
        EXPECT_EQ(Word(GetEnterGameInfo() + kInfoNumSubstitutionsAllowed), 3);
        EXPECT_EQ(Word(GetEnterGameInfo() + kInfoNumAvailableSubs), 5);
    }
}

// The match-day screen's full-match choice, made in place of the screen; the post-match screens, which
// would wait for the manager, pass.
void ChooseWholeMatchIn3D(int16_t, int16_t, int16_t) {
    ASSERT_TRUE(ChooseMatchPresentation(kWhole3D));
}

struct Tally {
    int32_t apps = 0, goals = 0;
};
// Each man's tallies as his side was prepared.
std::array<std::array<Tally, kSquadFigures>, 2> g_before{};

TEST_F(FriendlyLaunchTest, TheSeasonKeepsTheResultOfAMatchChosenIn3D) {
    BuildWorld({.nation = 0, .divisions = 1, .seed = 11});
    SeasonCalendar.FirstLeagueDay = 21;
    SeasonCalendar.Finalday = 300;
    SeasonCalendar.DayNo = 40;
    const int16_t human = 0, visitor = 1;
    SetClubControl(human, 1);
    TBX_SelectClubTeam(human, 5);
    InsertFixture(SeasonCalendar.DayNo, kCompLeague, human, visitor, 0);
    const int16_t fixture = int16_t(FindFixture(human, visitor, kCompLeague));
    ASSERT_GE(fixture, 0);
    ScreenHooks hooks = GetScreenHooks();
    ASSERT_NE(hooks.match3D, nullptr) << "the front end's 3D launch";
    hooks.matchDayScreen = ChooseWholeMatchIn3D;
    hooks.postMatchScreens = [] {};
    SetScreenHooks(hooks);
    // The day's news boxes wait for a click: the button goes down and up every few ticks.
    HostSetPumpHook([] {
        static int ticks = 0;
        HostFireTimer(1);
        HostSetMouseButton(VK_LBUTTON, ++ticks % 8 < 4);
    });
    g_before = {};
    SetMatchPreparedHook([](int16_t) {
        for (size_t side = 0; side < 2; ++side)
            for (size_t slot = 0; slot < kSquadFigures; ++slot)
                if (const int16_t p = MatchLineUp[side][slot]; p >= 0)
                    g_before[side][slot] = {GetPlayerApps(p), GetPlayerGoals(p)};
    });
    FindHumanFixtureToday();
    int16_t played = -1;
    while (PlayMatchDay(&played) != 0) {
    }
    SetMatchPreparedHook(nullptr);
    EXPECT_TRUE(MatchPlayedIn3D);
    EXPECT_EQ(TextMatchLive, 0) << "the simulator did not play it";
    EXPECT_EQ(MatchState.MatchOver, 1);
    EXPECT_TRUE(MenuEngineUp()) << "the front end's menus come back after the match";

    const FixtureRecord& f = *GetFixtureRecord(fixture);
    EXPECT_EQ(int(Read(f, FixtureBits::HomeGoals)), std::min<int>(MatchState.Goals[0], kMostStoredGoals));
    EXPECT_EQ(int(Read(f, FixtureBits::AwayGoals)), std::min<int>(MatchState.Goals[1], kMostStoredGoals));
    int scored = 0, substitutesOn = 0;
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < kSquadFigures; ++slot) {
            const int16_t p = MatchLineUp[size_t(side)][size_t(slot)];
            if (p < 0) continue;
            SCOPED_TRACE("side " + std::to_string(side) + " slot " + std::to_string(slot));
            const MatchPlayerRecord& figure = MatchPlayer[size_t(FigureOf(side, slot))];
            // Once the match is over a man who took part holds his rating there, above 0.
            const bool tookPart = figure.Played > 0;
            const Tally& was = g_before[size_t(side)][size_t(slot)];
            EXPECT_EQ(GetPlayerApps(p), was.apps + (tookPart ? 1 : 0));
            // A keeper's tally counts his clean sheets too.
            if (GetPlayerPosition(p) != 0) {
                EXPECT_EQ(GetPlayerGoals(p), was.goals + figure.Stats.Goals);
            }
            scored += figure.Stats.Goals;
            if (tookPart && slot > 10) ++substitutesOn;
        }
    EXPECT_GT(scored, 0) << "a seed whose match has goals";
    EXPECT_GT(substitutesOn, 0) << "a seed whose match brings a substitute on";
}

} // namespace
