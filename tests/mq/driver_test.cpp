// The match driver over whole matches whose periods are scripted through the presentation (each period
// is one pass of the frame loop that adds its goals), the set-up of the periods, the player of the
// match, the entry and its check of the record.
#include <gtest/gtest.h>
#include <optional>

#include <array>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/handover.h"
#include "database/tactics.h"
#include "headless/matchbuilder.h"
#include "mq/sim/driver.h"
#include "mq/sim/entergame.h"
#include "mq/sim/marking.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/view/captions.h"
#include "mqtest.h"
#include "platform/memory.h"
#include "platform/random.h"
#include "support/arena.h"
#include "support/host.h"
#include "support/tactics.h"
#include "support/world.h"

namespace {

// Goals that one scripted period adds: a goes to side 0, b to side 1. The defaults make an empty
// entry a goalless period.
struct PeriodGoals {
    int16_t a = 0, b = 0;
};

// Read by the count of periods already played, not by period number. With {{}, {}, {4, 3}} and
// neither extra time nor golden goals, the third entry falls to period 4, the shoot-out. Periods
// past the end of the script are goalless.
std::vector<PeriodGoals> g_script;
// Period numbers in the order they were played. Its size is also the index into g_script, so it
// has to be cleared before each scripted match, or the next match would go on reading where the
// last one stopped.
std::vector<int> g_periods;
std::vector<int> g_openingSides;

// Builds two clubs and a match between them, then swaps the frame loop's display for hooks that
// script the goals. The hooks capture nothing, so what they read and record lives in the variables
// above rather than in the fixture.
class DriverTest : public SeasonTest {
protected:
    // Optional so that its lifetime can be set by hand: it is built after InitMemory has run and
    // dropped before TearDown releases the arena.
    std::optional<StandardTacticsScope> tactics;
    void SetUp() override {
        SeasonTest::SetUp();
        // Room for the replay ring that every match takes.
        ReleaseArena();
        InitMemory(1024);
        tactics.emplace();
        const World world = BuildWorld({.nation = 0, .divisions = 1, .seed = 7});
        home = world.divisions[0][0];
        away = world.divisions[0][1];
        BuildMatch(home, away);
        g_script.clear();
        g_periods.clear();
        g_openingSides.clear();
        Reports = ReportLog{};
        TestClipFrames = 10;
        PresentationTable t = CountingPresentation();
        t.StartMatchDisplay = [] { MatchState.SimulationHold = 1; };
        // One call stands for a whole period: it notes the period, adds the scripted goals and
        // ends it.
        t.PaceAndShowFrame = [] {
            // Taken before the push below, so the first period of a match reads entry 0.
            const size_t n = g_periods.size();
            g_periods.push_back(MatchState.Period);
            g_openingSides.push_back(MatchState.OpeningSide);
            const PeriodGoals goals = n < g_script.size() ? g_script[n] : PeriodGoals{};
            // Period 4 is the shoot-out, which keeps its own score. Adding its kicks to Goals
            // would change the result of the match itself.
            int16_t* score =
                MatchState.Period == 4 ? MatchState.ShootOutGoals.data() : MatchState.Goals.data();
            score[0] = static_cast<int16_t>(score[0] + goals.a);
            score[1] = static_cast<int16_t>(score[1] + goals.b);
            // Ends the period after this single pass. Without it the loop would call the hook
            // again and the same period would be recorded twice.
            MatchState.PeriodOver = 1;
        };
        SetPresentation(t);
    }
    void TearDown() override {
        // Drops any scripted draws a test has left over, so that they cannot feed the next test.
        // The replay mode below is cleared for the same reason, should a replay test stop early.
        ScriptGameRandom({});
        ReplayViewMode = 0;
        ResetMatchStatics();
        tactics.reset();
        ReleaseArena();
        SeasonTest::TearDown();
    }
    // Writes the rules into the record the entry reads. oldA and oldB are the goals of sides 0 and
    // 1 in the first leg, and count only when awayGoalsRule marks the match as a second leg. The
    // choice of away goals after 90 minutes is not in this record; it goes through SetLaunchRules.
    static void Rules(uint8_t extraTime, uint8_t penalties, uint8_t goldenGoals, uint8_t awayGoalsRule,
                      int16_t oldA, int16_t oldB) {
        uint8_t* info = GetEnterGameInfo();
        info[kInfoExtraTime] = extraTime;
        info[kInfoPenalties] = penalties;
        info[kInfoGoldenGoals] = goldenGoals;
        info[kInfoAwayGoalsRule] = awayGoalsRule;
        StoreU16(GetTeamInfo(info, 0) + kTeamOldGoals, static_cast<uint16_t>(oldA));
        StoreU16(GetTeamInfo(info, 1) + kTeamOldGoals, static_cast<uint16_t>(oldB));
    }
    // Reads a 16-bit field of one side's result as signed, so that a stored 0xFFFF compares equal
    // to -1, the mark for nobody.
    static int16_t ResultWord(int side, size_t at) {
        return static_cast<int16_t>(LoadU16(GetMatchResultSide(side) + at));
    }
    int16_t home = 0, away = 0;
};

// One match: the rules, the first leg's score, the goals to script, and what must come out of it.
struct DriverCase {
    const char* what;
    uint8_t extraTime, penalties, goldenGoals, awayGoalsRule, awayGoalsAfter90;
    int16_t oldA, oldB;
    std::vector<PeriodGoals> goals; // per period played
    // Expected periods in order: 0 and 1 are the halves, 2 and 3 extra time, 4 the shoot-out.
    std::vector<int> periods;
    // Expected match goals, extra time included and the shoot-out left out.
    int16_t finalA, finalB;
};

// Each row's rules and score must lead to exactly the listed periods. Take the 0-1 at home after a
// 2-1 win away: the aggregate is 2-2, with two away goals against one. Extra time is still played,
// and only then do the away goals decide, so there is no period 4. With the rule applied after 90
// minutes the same score ends the match after period 1.
TEST_F(DriverTest, ThePeriodsTheRulesAndTheScoreCallFor) {
    const DriverCase cases[] = {
        {"a single match drawn without extra time", 0, 0, 0, 0, 0, 0, 0, {}, {0, 1}, 0, 0},
        {"a win needs nothing more", 1, 1, 0, 0, 0, 0, 0, {{1, 0}}, {0, 1}, 1, 0},
        {"level: extra time, then the shoot-out",
         1,
         1,
         0,
         0,
         0,
         0,
         0,
         {{1, 0}, {0, 1}},
         {0, 1, 2, 3, 4},
         1,
         1},
        {"the shoot-out's goals are not the match's", 0, 1, 0, 0, 0, 0, 0, {{}, {}, {4, 3}}, {0, 1, 4}, 0, 0},
        {"level on aggregate: 1-0 after losing 1-2 away", 1, 1, 0, 1, 0, 1, 2, {{1, 0}}, {0, 1, 2, 3}, 1, 0},
        {"golden goal in extra time", 1, 1, 1, 0, 0, 0, 0, {{}, {}, {0, 1}}, {0, 1, 2}, 0, 1},
        {"golden goals without extra time, still level", 0, 0, 1, 0, 0, 0, 0, {}, {0, 1, 2, 3}, 0, 0},
        {"golden goals without extra time, decided in the first half",
         0,
         0,
         1,
         0,
         0,
         0,
         0,
         {{}, {}, {1, 0}},
         {0, 1, 2},
         1,
         0},
        {"lost 0-1 at home after winning 2-1 away: extra time",
         1,
         1,
         0,
         1,
         0,
         2,
         1,
         {{0, 1}},
         {0, 1, 2, 3},
         0,
         1},
        {"the same with away goals after 90 minutes: over", 1, 1, 0, 1, 1, 2, 1, {{0, 1}}, {0, 1}, 0, 1},
        {"away goals level too: extra time and penalties even so",
         1,
         1,
         0,
         1,
         1,
         1,
         1,
         {{1, 1}},
         {0, 1, 2, 3, 4},
         1,
         1},
        {"away goals after 90 minutes in a single match mean nothing",
         1,
         0,
         0,
         0,
         1,
         0,
         0,
         {},
         {0, 1, 2, 3},
         0,
         0},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(c.what);
        Rules(c.extraTime, c.penalties, c.goldenGoals, c.awayGoalsRule, c.oldA, c.oldB);
        // Has to be repeated for each row, because the launch's rules are used up by one match.
        // The 5 is the competition code.
        SetLaunchRules(5, c.awayGoalsAfter90 != 0);
        g_script = c.goals;
        g_periods.clear();
        g_openingSides.clear();
        RunEnterGame();
        EXPECT_EQ(g_periods, c.periods);
        std::vector<int> sides;
        // Side 1 opens the second period of each pair, 1 and 3. Side 0 opens the others, the
        // shoot-out among them.
        for (int p : c.periods) sides.push_back(p == 1 || p == 3 ? 1 : 0);
        EXPECT_EQ(g_openingSides, sides);
        EXPECT_EQ(ResultWord(0, kMatchResultGoals), c.finalA);
        EXPECT_EQ(ResultWord(1, kMatchResultGoals), c.finalB);
        EXPECT_EQ(MatchState.MatchOver, 1);
    }
    // The last row had no shoot-out, so the 4-3 of an earlier row must not have survived in the
    // result.
    EXPECT_EQ(ResultWord(0, kMatchResultShootOutGoals), 0);
    // The shoot-out row's goals came back as shoot-out goals only.
    Rules(0, 1, 0, 0, 0, 0);
    g_script = {{}, {}, {4, 3}};
    g_periods.clear();
    RunEnterGame();
    EXPECT_EQ(ResultWord(0, kMatchResultShootOutGoals), 4);
    EXPECT_EQ(ResultWord(1, kMatchResultShootOutGoals), 3);
}

// Nothing of an earlier match stays in the result; with nobody rated there is no player of the match.
TEST_F(DriverTest, TheEntryClearsTheResultFirst) {
    // The filler is neither 0 nor 0xFF, so both the fields expected to be 0 and those expected to
    // be -1 pass only if the entry really writes them.
    std::memset(GetMatchResult(), 0x5A, kMatchResultSize);
    Rules(0, 0, 0, 0, 0, 0);
    // The entry hands back the shared result block itself, which is why the checks can read it
    // through GetMatchResultSide.
    EXPECT_EQ(RunEnterGame(), GetMatchResult());
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(ResultWord(side, kMatchResultPlayerOfMatch), -1);
        // An unused slot in the goal list is marked by scorer -1, and one in the booking list by
        // 0xFF in its second byte. A zero would not do, as it could be read as player 0.
        EXPECT_EQ(ResultWord(side, kMatchResultGoalList + kGoalEventScorer), -1);
        EXPECT_EQ(GetMatchResultSide(side)[kMatchResultBookingList + 1], 0xFF);
        EXPECT_EQ(ResultWord(side, kMatchResultGoals), 0);
        EXPECT_EQ(ResultWord(side, kMatchResultCounters), 0);
    }
    EXPECT_EQ(TextMatchLive, 0);
}

// A highlight armed in a period's last steps (a golden goal, the shoot-out's deciding kick) has nothing
// left to replay once the ring is emptied: every period starts with none pending, so it can never fire
// over the next period's first seconds or in the next match.
int32_t g_pendingDelay = 0;
// The delay still pending when each period's first frame comes, one entry per period.
std::vector<int32_t> g_pendingAtPeriodStart;

// Starts from the fixture's hooks and replaces two of them. The match is goalless with extra time
// and penalties allowed, so it runs through all five periods and checks every change from one
// period to the next.
TEST_F(DriverTest, EveryPeriodStartsWithNoHighlightPending) {
    PresentationTable t = Presentation();
    // Models the pending highlight: HL_NONE cancels it and any other type arms it with the given
    // delay. The test therefore sees a zero only if the driver cancels explicitly.
    t.ActivateHighLight = [](int16_t type, int32_t delay) { g_pendingDelay = type == HL_NONE ? 0 : delay; };
    t.PaceAndShowFrame = [] {
        g_periods.push_back(MatchState.Period);
        // Noted before the next line arms a new highlight, so the value shows what the driver left
        // behind and not what this frame does.
        g_pendingAtPeriodStart.push_back(g_pendingDelay);
        Presentation().ActivateHighLight(HL_GOAL, 200); // armed on the period's last frame
        MatchState.PeriodOver = 1;
    };
    SetPresentation(t);
    Rules(1, 1, 0, 0, 0, 0);
    // Stands for a highlight left over from an earlier match, so the first period is put to the
    // test as well.
    g_pendingDelay = 200;
    g_pendingAtPeriodStart.clear();
    RunEnterGame();
    EXPECT_EQ(g_periods, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(g_pendingAtPeriodStart, (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

// The first MatchSetUp takes the launch's rules and uses them up. The second finds none and falls
// back to code -1 with away goals after 90 minutes off, so a cup's rules cannot leak into the next
// match.
TEST_F(DriverTest, TheLaunchsRulesServeOneMatch) {
    SetLaunchRules(41, true);
    MatchSetUp();
    EXPECT_EQ(MatchState.CompetitionCode, 41);
    EXPECT_EQ(MatchState.AwayGoalsAfter90, 1);
    MatchSetUp();
    EXPECT_EQ(MatchState.CompetitionCode, -1);
    EXPECT_EQ(MatchState.AwayGoalsAfter90, 0);
}

// This test leaves the fixture's LoadReplayFile as it is, and the load fails. The entry must then
// return without a single frame, and still clear the mode, or the next match would be taken for a
// replay too.
TEST_F(DriverTest, AReplayFileThatCannotBeLoadedPlaysNothing) {
    ReplayViewMode = 3;
    RunEnterGame();
    EXPECT_TRUE(g_periods.empty());
    EXPECT_EQ(ReplayViewMode, 0u) << "the next match is no replay";
}

// A replay file plays back as the period its frames were recorded in, so its clock is that period's:
// 67:30 for a second half's 7,500th step of 15,000, not the first half's 22:30.
uint8_t g_filePeriod = 0;
std::vector<uint32_t> g_clocks;

// Only the recorded period is played, with that period's opening side. Step 7,500 of 15,000 is
// halfway: 1350 s into a half of 45 minutes, 450 s into an extra-time half of 15. Period 1 gives
// 2700 + 1350 = 4050, period 2 gives 5400 + 450 = 5850 and period 3 gives 6300 + 450 = 6750. In
// the shoot-out the clock stands at the end of play, 5400 or, after extra time, 7200.
TEST_F(DriverTest, AReplayFilePlaysBackInThePeriodItWasRecordedIn) {
    PresentationTable t = Presentation();
    t.LoadReplayFile = [] {
        MatchState.ReplayFrameCount = 0;
        MatchState.ReplayFilePeriodLength = 15000;
        MatchState.ReplayFilePeriod = g_filePeriod;
        // Returning 0 reports the file as loaded, so playback goes ahead.
        return int32_t(0);
    };
    t.PaceAndShowFrame = [] {
        g_periods.push_back(MatchState.Period);
        g_openingSides.push_back(MatchState.OpeningSide);
        // Read during the frame, while the replay's period and length are in force.
        g_clocks.push_back(GetMatchClockSeconds(7500));
        MatchState.PeriodOver = 1;
    };
    SetPresentation(t);
    struct Case {
        uint8_t period, extraTime, openingSide;
        uint32_t seconds;
    };
    for (const Case& c : {Case{0, 0, 0, 1350}, Case{1, 0, 1, 4050}, Case{2, 1, 0, 5850}, Case{3, 1, 1, 6750},
                          Case{4, 0, 0, 5400}, Case{4, 1, 0, 7200}}) {
        Rules(c.extraTime, 1, 0, 0, 0, 0);
        g_filePeriod = c.period;
        g_periods.clear();
        g_openingSides.clear();
        g_clocks.clear();
        // Set anew for each case, since the entry clears the mode after each match.
        ReplayViewMode = 3;
        RunEnterGame();
        EXPECT_EQ(g_periods, std::vector<int>{c.period}) << int(c.period);
        EXPECT_EQ(g_openingSides, std::vector<int>{c.openingSide}) << int(c.period);
        EXPECT_EQ(g_clocks, std::vector<uint32_t>{c.seconds}) << int(c.period) << " " << int(c.extraTime);
    }
}

// Follows the set-up in the driver's order: MatchSetUp, TakeMatchRules, then PeriodSetUp. After
// that it calls PeriodSetUp alone for later periods, to show what is done once a match and what
// once a period.
TEST_F(DriverTest, TheFirstPeriodsSetUp) {
    uint8_t* info = GetEnterGameInfo();
    // Three substitutes make places 11 to 13 available and leave 14 and 15 out, which the Played
    // checks below tell apart.
    StoreU16(info + kInfoNumAvailableSubs, 3);
    info[kInfoPitchCondition] = 2;
    // Takers are stored as shirt numbers counted from 1, but used as figures counted from 0 across
    // both teams: figure = 16 * side + shirt - 1. Shirt 1 of side 1 is figure 16, and shirt 16 of
    // side 0 is figure 15.
    StoreU16(GetTeamInfo(info, 1) + kTeamPenaltyTaker, 1);
    StoreU16(GetTeamInfo(info, 0) + kTeamCornerTaker, 16);
    // Used in this order for the foul threshold, the card threshold and the linesmen's accuracy,
    // which come to 70, 57 and 39. A draw added or moved in the set-up would shift them all.
    const int draws[] = {120, 7, 99};
    ScriptGameRandom(draws);
    MatchSetUp();
    TakeMatchRules();
    PeriodSetUp();
    // The set-up draws these three numbers and no more.
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    const MatchStateRecord& m = MatchState;
    EXPECT_EQ(m.FoulThreshold, 120 % 50 + 50);
    EXPECT_EQ(m.CardThreshold, 57);
    EXPECT_EQ(m.LinesmanAccuracy, 99 % 80 + 20);
    EXPECT_EQ(m.PenaltyTakerFig[1], 16) << "shirt 1 of team B is figure 16";
    EXPECT_EQ(m.CornerTakerFig[0], 15);
    EXPECT_FLOAT_EQ(m.BallRoll, 0.96f);
    EXPECT_FLOAT_EQ(m.BallBounce, 0.40f);
    // Five minutes at 50 steps a second: 15,000 steps.
    EXPECT_EQ(m.PeriodLength, 5u * 60 * 50);
    EXPECT_EQ(m.MatchPhase, kPhasePeriodStart);
    EXPECT_EQ(m.PhaseSteps, 200);
    EXPECT_EQ(m.CurrentTeam, 1) << "team B takes the first centre kick";
    // The first figure of each side, 0 and 16.
    EXPECT_EQ(m.LastTeamToucher, (PerSide<int16_t>{0, 16}));
    for (int side = 0; side < 2; ++side)
        for (int index = 0; index < kSquadFigures; ++index) {
            const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(FigureOf(side, index))];
            const uint8_t* p = GetPlayerInfo(info, side, index);
            SCOPED_TRACE(testing::Message() << side << "/" << index);
            EXPECT_EQ(f.Y, 1082);
            // The keeper stands apart and the others queue up beside the pitch, 15 units between
            // neighbours: place 1 at -465, place 15 at -675.
            EXPECT_EQ(f.X, index == 0 ? -110 : -450 - 15 * index);
            // The same position in fixed point. The two forms have to agree from the start.
            EXPECT_EQ(f.Y16, 1082 * kFixedOne);
            EXPECT_EQ(f.Frame, -1);
            EXPECT_EQ(f.State, index == 0 ? kStateKeeperReady : 0);
            // Played does two jobs: 50 is the starting rating of a man on the pitch, 0 marks a
            // substitute who may still come on, and -1 one who may not.
            EXPECT_EQ(f.Played, index < 11 ? 50 : index < 14 ? 0 : -1);
            EXPECT_EQ(f.OffPitch, index < 11 ? 0 : 1);
            EXPECT_EQ(f.OnBench, index < 11 ? 0 : 1);
            EXPECT_EQ(f.Passing, GetPlayerInfoStat(p, PlayerStat::Passing));
            // Pace and Control go through HalveSkill, while Passing above is taken over unchanged.
            EXPECT_EQ(f.Pace, HalveSkill(GetPlayerInfoStat(p, PlayerStat::Pace)));
            EXPECT_EQ(f.Control, HalveSkill(GetPlayerInfoStat(p, PlayerStat::Control)));
            EXPECT_EQ(f.PlayerId, static_cast<int16_t>(LoadU16(p + kPlayerInfoId)));
            EXPECT_STREQ(f.Name, reinterpret_cast<const char*>(p + kPlayerInfoName));
        }
    EXPECT_EQ(MatchPlayer[kReferee].State, 1);
    EXPECT_EQ(MatchPlayer[kReferee].Pace, 80);
    EXPECT_EQ(MatchPlayer[kLinesmanB].Pace, 60);
    EXPECT_EQ(MatchPlayer[kBallFigure].X, 796);
    EXPECT_EQ(MatchPlayer[kMarkerFigure].Y, 3042);

    // Extra time is a third as long; the shoot-out starts with both goalkeepers ready.
    MatchState.Period = 2;
    PeriodSetUp();
    // 5,000 steps, a third of the 15,000 of a normal half.
    EXPECT_EQ(MatchState.PeriodLength, 5u * 20 * 50);
    EXPECT_EQ(MatchState.LinesmanAccuracy, 99 % 80 + 20) << "drawn once a match";
    MatchState.Period = 4;
    // A leftover value, so that the zero checked below proves that the set-up clears it.
    MatchPlayer[0].StateAux = 9;
    PeriodSetUp();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseShootOut);
    EXPECT_EQ(MatchPlayer[0].State, kStateKeeperReady);
    EXPECT_EQ(MatchPlayer[0].StateAux, 0);
    // Figure 16 is the other side's goalkeeper. In the first period's set-up his Frame was -1; for
    // the shoot-out it is 0.
    EXPECT_EQ(MatchPlayer[16].Frame, 0);
}

// A side short of players: the line-up leaves a starter's place and an available substitute's empty
// (every byte 0xFF, PlayerId -1). Nobody is made up for them: the place stays off the pitch and the
// substitute cannot come on, and the record's check passes them without a word. So does an empty
// keeper's place.
TEST_F(DriverTest, TheEmptyPlacesOfASideShortOfPlayersHoldNobody) {
    uint8_t* info = GetEnterGameInfo();
    StoreU16(info + kInfoNumAvailableSubs, 3);
    // Place 7 is a starter. Place 12 is one of the three available substitutes, so only its
    // emptiness can keep it off.
    for (int k : {7, 12}) std::memset(GetPlayerInfo(info, 1, k), 0xFF, kPlayerInfoSize);
    EXPECT_EQ(CaptureOutput([info] { CheckEnterGameInfo(info); }), "");
    MatchSetUp();
    TakeMatchRules();
    PeriodSetUp();
    const MatchPlayerRecord& starter = MatchPlayer[static_cast<size_t>(FigureOf(1, 7))];
    const MatchPlayerRecord& sub = MatchPlayer[static_cast<size_t>(FigureOf(1, 12))];
    EXPECT_EQ(starter.OffPitch, 1);
    // A missing starter is off the pitch but not on the bench, unlike a substitute, who is both.
    EXPECT_EQ(starter.OnBench, 0);
    EXPECT_EQ(sub.OffPitch, 1);
    EXPECT_EQ(sub.Played, -1) << "not available";
    EXPECT_EQ(MatchPlayer[static_cast<size_t>(FigureOf(1, 11))].Played, 0) << "his neighbour is";
    EXPECT_EQ(MatchPlayer[static_cast<size_t>(FigureOf(1, 6))].OffPitch, 0);
    EXPECT_EQ(MatchPlayer[static_cast<size_t>(FigureOf(0, 7))].OffPitch, 0) << "team A is whole";
    // With every other substitute used up the bench has nobody for the empty place.
    for (int k : {11, 13}) MatchPlayer[static_cast<size_t>(FigureOf(1, k))].Played = 50;
    // Places 11 and 13 are used, 12 is empty, and 14 and 15 lie beyond the three available, so the
    // search must come back with -1 rather than offer the empty place.
    EXPECT_EQ(mq::PickSubstitute(1, static_cast<int16_t>(FigureOf(1, 5))), -1);
    // An empty goalkeeper's place holds nobody either: the side plays with nobody in goal.
    EXPECT_TRUE(GoalkeeperOnPitch(0));
    // The record is wiped after a normal set-up, so the whole set-up has to run again before the
    // figures show it.
    std::memset(GetPlayerInfo(info, 0, 0), 0xFF, kPlayerInfoSize);
    MatchSetUp();
    TakeMatchRules();
    PeriodSetUp();
    EXPECT_EQ(MatchPlayer[0].OffPitch, 1);
    // GoalkeeperOf still names figure 0 although nobody stands there. Code that needs a real
    // keeper has to ask GoalkeeperOnPitch as well.
    EXPECT_EQ(GoalkeeperOf(0), 0);
    EXPECT_FALSE(GoalkeeperOnPitch(0));
    EXPECT_TRUE(GoalkeeperOnPitch(1));
}

// Half the skill plus 50, capped at 100. The division rounds towards zero: 99 gives 49 + 50 = 99,
// and -3 gives -1 + 50 = 49, where a right shift would give 48.
TEST(HalveSkill, HalfAndFiftyAtMostAHundred) {
    const std::array<std::array<int16_t, 2>, 6> cases = {
        {{0, 50}, {1, 50}, {99, 99}, {100, 100}, {200, 100}, {-3, 49}}};
    for (const auto& c : cases) EXPECT_EQ(HalveSkill(c[0]), c[1]) << c[0];
}

// Gives each player the starting rating of 50 and marks the starters as having played outfield, so
// a test only has to add the statistics it is about. Tests call SetUp again partway through to
// start afresh, because picking changes the ratings in Played.
class PlayerOfTheMatchTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        TextMatchLive = 0;
        for (int k = 0; k < kPlayerFigures; ++k) {
            MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
            f.Played = 50;
            f.PlayedOutfield = SquadIndexOf(k) < 11 ? 1 : 0;
        }
    }
    using Choice = std::pair<int16_t, int16_t>;
    // Side and place, with the casts written once so that the expected pairs have the same type as
    // the picked ones.
    static Choice Chosen(int side, int index) {
        return {static_cast<int16_t>(side), static_cast<int16_t>(index)};
    }
    static Choice Pick() {
        int16_t side = 0, index = 0;
        PickPlayerOfTheMatch(&side, &index);
        return {side, index};
    }
};

TEST_F(PlayerOfTheMatchTest, TheBestRatedStarterAndTheTieBreaks) {
    // Figure 20 is place 4 of side 1, since 20 - 16 = 4.
    MatchPlayer[20].Stats.Goals = 1; // 53
    EXPECT_EQ(Pick(), Chosen(1, 4));
    EXPECT_EQ(MatchPlayer[20].Played, 54) << "his rating, and one more for being chosen";
    EXPECT_EQ(MatchPlayer[3].Played, 45);

    // Level at 53: a hat-trick counts 100 a goal, assists 50, saves 20.
    SetUp();
    // All four men below reach 53, so the tie-break score decides: four assists at 50 make 200,
    // against 20 for the catch or the parry. A single goal is no hat-trick and scores 0.
    MatchPlayer[2].Stats.Assists = 4;     // 53, score 200
    MatchPlayer[7].Stats.Goals = 1;       // 53, score 0
    MatchPlayer[17].Stats.Catches = 1;    // 53, score 20
    MatchPlayer[19].Stats.Parries = 1;    // 50
    MatchPlayer[19].Stats.Clearances = 3; // 53, score 20
    EXPECT_EQ(Pick(), Chosen(0, 2));
    SetUp();
    MatchPlayer[7].Stats.Goals = 1;
    MatchPlayer[17].Stats.Catches = 1;
    MatchPlayer[19].Stats.Parries = 1;
    MatchPlayer[19].Stats.Clearances = 3;
    // Figures 17 and 19 both score 20. The earlier one, place 1 of side 1, keeps the choice, so
    // only a strictly higher score may replace it.
    EXPECT_EQ(Pick(), Chosen(1, 1)) << "the first of the equal scores";
    // No positive score: the first choice stands.
    SetUp();
    EXPECT_EQ(Pick(), Chosen(0, 0));
    // A substitute is never chosen; a starter who took no part is not rated.
    SetUp();
    // Place 13 is on the bench, and even five goals and a part in play do not make him eligible.
    MatchPlayer[13].Stats.Goals = 5;
    MatchPlayer[13].PlayedOutfield = 1;
    MatchPlayer[4].PlayedOutfield = 0;
    MatchPlayer[4].Stats.Goals = 5;
    MatchPlayer[5].PlayedOutfield = 0;
    // Time in goal counts as taking part, so figure 5 is rated although he never played outfield.
    MatchPlayer[5].Stats.PlayedInGoal = 1;
    MatchPlayer[5].Stats.Goals = 1;
    EXPECT_EQ(Pick(), Chosen(0, 5));
    // Still the starting 50: his five goals were not rated because he took no part.
    EXPECT_EQ(MatchPlayer[4].Played, 50);
}

// With nobody rated, both outputs become -1, so a caller has to check before using them as an
// index.
TEST_F(PlayerOfTheMatchTest, NobodyWhoPlayedNobodyChosen) {
    for (auto& f : MatchPlayer) f.PlayedOutfield = 0;
    EXPECT_EQ(Pick(), Chosen(-1, -1));
}

// A record with every range broken is mended field by field, each fix said once.
TEST_F(DriverTest, TheCheckMendsEveryBrokenRangeWithAWarningEach) {
    uint8_t* info = GetEnterGameInfo();
    // Read as signed this is -1, so it is raised to the lower limit of 1 rather than cut to 10.
    StoreU16(info + kInfoDurationMinutes, 0xFFFF);
    StoreU16(info + kInfoNumAvailableSubs, 9);
    // Four bytes on is the third 16-bit entry, reported as StadiumLevel[2].
    StoreU16(info + kInfoStadiumLevel + 4, 8);
    uint8_t* a = GetTeamInfo(info, 0);
    uint8_t* b = GetTeamInfo(info, 1);
    // Fills the field to its last byte and leaves no terminator. The check has to give up the last
    // character for it.
    std::memset(a + kTeamName, 'A', kTeamNameSize);
    StoreU16(b + kTeamTactic, 108);
    StoreU16(a + kTeamCaptain, 0xFFFF);
    StoreU16(b + kTeamCornerTaker, 0); // the match day's "nobody named": picked quietly
    StoreU16(b + kTeamFreeKickTaker, 17);
    uint8_t* p = GetPlayerInfo(info, 1, 15);
    std::memset(p + kPlayerInfoName, 'Z', kPlayerInfoNameSize);
    SetPlayerInfoStat(p, PlayerStat::Pace, 0);
    SetPlayerInfoStat(GetPlayerInfo(info, 0, 3), PlayerStat::Outlook, 101);
    // The captain's pick: the first of the best Leadership in places 0 .. 9.
    for (int k = 0; k < 10; ++k) SetPlayerInfoStat(GetPlayerInfo(info, 0, k), PlayerStat::Leadership, 40);
    // Places 6 and 8 tie at 70, and the first wins: place 6 is shirt 7.
    SetPlayerInfoStat(GetPlayerInfo(info, 0, 6), PlayerStat::Leadership, 70);
    SetPlayerInfoStat(GetPlayerInfo(info, 0, 8), PlayerStat::Leadership, 70);
    SetPlayerInfoStat(GetPlayerInfo(info, 0, 10), PlayerStat::Leadership, 99); // place 10 is not looked at
    // Works out the expected taker for side 1 by the captain's rule, applied to Passing: the first
    // of the best among places 0 to 9. The strict comparison keeps the earlier place on a tie.
    int bestPassing = 0, bestPlace = 0;
    for (int k = 0; k < 10; ++k) {
        const int v = GetPlayerInfoStat(GetPlayerInfo(info, 1, k), PlayerStat::Passing);
        if (v > bestPassing) {
            bestPassing = v;
            bestPlace = k;
        }
    }
    const std::string out = CaptureOutput([info] { CheckEnterGameInfo(info); });
    const std::string want =
        "Warning: RunEnterGame(): DurationMinutes -1 out of 1..10, 1 used\n"
        "Warning: RunEnterGame(): NumAvailableSubs 9 out of 0..5, 5 used\n"
        "Warning: RunEnterGame(): StadiumLevel[2] 8 out of 0..7, 7 used\n"
        "Warning: RunEnterGame(): team 0 Name not terminated, cut to 39 characters\n"
        "Warning: RunEnterGame(): team 0 player 3 Outlook 101 out of 1..100, 100 used\n"
        "Warning: RunEnterGame(): team 0 Captain shirt -1 out of 1..16, shirt 7 picked\n"
        "Warning: RunEnterGame(): team 1 Tactic 108 out of 0..107, 0 used\n"
        "Warning: RunEnterGame(): team 1 player 15 Name not terminated, cut to 19 characters\n"
        "Warning: RunEnterGame(): team 1 player 15 Pace 0 out of 1..100, 1 used\n"
        "Warning: RunEnterGame(): team 1 FreeKickTaker shirt 17 out of 1..16, shirt " +
        std::to_string(bestPlace + 1) + " picked\n";
    EXPECT_EQ(out, want);
    EXPECT_EQ(LoadU16(info + kInfoDurationMinutes), 1u);
    EXPECT_EQ(LoadU16(info + kInfoNumAvailableSubs), 5u);
    EXPECT_EQ(LoadU16(info + kInfoStadiumLevel + 4), 7u);
    EXPECT_EQ(a[kTeamName + kTeamNameSize - 1], 0);
    EXPECT_EQ(LoadU16(b + kTeamTactic), 0u);
    // Mending the number is not enough: the tactic already loaded for side 1 must be replaced by
    // tactic 0 as well, or the record and the play would disagree.
    TacticRecord standard{};
    GetComputerTactics(standard, 0);
    EXPECT_EQ(MatchTactics[1], standard) << "the side's tactic reloaded";
    EXPECT_EQ(LoadU16(a + kTeamCaptain), 7u);
    EXPECT_EQ(LoadU16(b + kTeamCornerTaker), static_cast<uint32_t>(bestPlace + 1)) << "the best passer";
    EXPECT_EQ(p[kPlayerInfoName + kPlayerInfoNameSize - 1], 0);
    EXPECT_EQ(GetPlayerInfoStat(p, PlayerStat::Pace), 1);
    // A mended record passes without a word.
    EXPECT_EQ(CaptureOutput([info] { CheckEnterGameInfo(info); }), "");
}

// The bench beyond the substitutes who may come on is left as the writer's reset leaves it (every
// byte 0xFF): those slots are brought into range without a word, while a used slot is still reported.
TEST_F(DriverTest, TheSlotsBeyondTheAvailableSubstitutesAreMendedQuietly) {
    uint8_t* info = GetEnterGameInfo();
    StoreU16(info + kInfoNumAvailableSubs, 3);
    for (int side = 0; side < 2; ++side)
        for (int k = 14; k < 16; ++k) std::memset(GetPlayerInfo(info, side, k), 0xFF, kPlayerInfoSize);
    // Place 13 is the last of the three available substitutes, so its broken value must still be
    // reported.
    SetPlayerInfoStat(GetPlayerInfo(info, 1, 13), PlayerStat::Vision, 0);
    const std::string out = CaptureOutput([info] { CheckEnterGameInfo(info); });
    EXPECT_EQ(out, "Warning: RunEnterGame(): team 1 player 13 Vision 0 out of 1..100, 1 used\n");
    for (int side = 0; side < 2; ++side)
        for (int k = 14; k < 16; ++k) {
            const uint8_t* p = GetPlayerInfo(info, side, k);
            EXPECT_EQ(GetPlayerInfoStat(p, PlayerStat::Pace), 1) << side << " " << k;
            EXPECT_EQ(GetPlayerInfoStat(p, PlayerStat::Outlook), 1) << side << " " << k;
            EXPECT_EQ(p[kPlayerInfoName + kPlayerInfoNameSize - 1], 0) << side << " " << k;
        }
    // With no substitutes at all only the starters are reported.
    StoreU16(info + kInfoNumAvailableSubs, 0);
    SetPlayerInfoStat(GetPlayerInfo(info, 0, 10), PlayerStat::Pace, 101);
    SetPlayerInfoStat(GetPlayerInfo(info, 0, 11), PlayerStat::Pace, 101);
    EXPECT_EQ(CaptureOutput([info] { CheckEnterGameInfo(info); }),
              "Warning: RunEnterGame(): team 0 player 10 Pace 101 out of 1..100, 100 used\n");
    EXPECT_EQ(GetPlayerInfoStat(GetPlayerInfo(info, 0, 11), PlayerStat::Pace), 100);
}

} // namespace
