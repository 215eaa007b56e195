// The watched match over many matches of the generated nation-0 clubs, the home club in human manager
// 1's charge, on the manual timer with nothing drawn: after every step the ball, the players and the
// sides stay sound and every line shown is whole; every match holds the match rules, home and away are
// alike, skill wins, and the engine's figures stay within the bands of the run they were first
// recorded from. The bands pin this engine, not real football.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/handover.h"
#include "database/humanclub.h"
#include "database/tactics.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/matchbuilder.h"
#include "leaguestatistics.h"
#include "platform/random.h"
#include "platform/timerint.h"
#include "predict/matchscreen.h"
#include "predict/menucalls.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/watchedmatch.h"
#include "predict/watchedstep.h"
#include "support/database.h"
#include "support/host.h"
#include "support/matchchecks.h"

namespace {

constexpr int kMatches = 1000;
constexpr int16_t kHumanManager = 1;

// The first fault a step or a shown line left, empty while there is none.
std::string& StepFault() {
    static std::string fault;
    return fault;
}

// The ball state the step began in.
std::string g_before;
void Fault(const std::string& what) {
    if (StepFault().empty())
        StepFault() = "minute " + std::to_string(MatchMinute) + ", ball state " + std::to_string(BallState) +
                      ": " + g_before + what;
}

bool OnGrid(int x, int y) {
    return x >= 0 && x <= 50 && y >= 0 && y <= 60;
}

void CheckedStep() {
    const int before = BallState;
    const int restartBefore = RestartType;
    WatchedStep();
    if (StepFault().empty()) StepFault().clear();
    g_before = "from state " + std::to_string(before) + " restart " + std::to_string(restartBefore) +
               " to restart " + std::to_string(RestartType) + ": ";
    const int state = BallState;
    if (!(state <= 8 || (state >= 12 && state <= 14))) Fault("no such ball state");
    if (!OnGrid(BallX, BallY))
        Fault("the ball off the grid at " + std::to_string(BallX) + "," + std::to_string(BallY));
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < PlayersPerSide; ++slot)
            if (IsOnPitch(side, slot) &&
                !OnGrid(SimPlayer(side, slot).Get(PP::PosX), SimPlayer(side, slot).Get(PP::PosY)))
                Fault("a man off the grid at " + std::to_string(SimPlayer(side, slot).Get(PP::PosX)) + "," +
                      std::to_string(SimPlayer(side, slot).Get(PP::PosY)) + " (side " + std::to_string(side) +
                      " slot " + std::to_string(slot) + ")");
    const int possession = MatchFlag(MF::PossessionSide);
    if ((state == 0 || state == 1) && !IsOnPitch(possession, BallHolder))
        Fault("the holder " + std::to_string(BallHolder) + " is not on the pitch for the side on the ball");
    if (MatchFlag(MF::AttackingSide) == MatchFlag(MF::DefendingSide))
        Fault("one side both attacks and defends");
}

// The commentary line is drawn at (320, 36); a sentence missing from the file would draw it empty.
void CheckedText(int16_t x, int16_t y, const char* text, uint16_t) {
    const std::string line = text != nullptr ? text : "";
    if (line.find("<1>") != std::string::npos || line.find("<2>") != std::string::npos)
        Fault("a name left out of \"" + line + "\"");
    if (x == 320 && y == 36 && line.empty()) Fault("an empty sentence shown");
}

// A match-screen button the pointer holds down from its tick until the screen has answered it (not
// every pointer frame looks at the buttons); none when the value is 0.
struct Press {
    int16_t value = 0;
    uint32_t tick = 0;
};
Press& PendingPress() {
    static Press press;
    return press;
}

bool Answered(int16_t value) {
    if (value == kPanelButton) return MatchFlag2(MF2::PlayerInfoView) != 0;
    return MinutePace() == value - kNormalButton + 1;
}

void ReadPointer(int16_t* x, int16_t* y, int32_t* buttons) {
    *x = *y = 0, *buttons = 0;
    Press& press = PendingPress();
    if (press.value == 0 || TickCount < press.tick) return;
    if (Answered(press.value)) {
        press.value = 0;
        return;
    }
    for (const MatchButton& b : MatchScreenButtons)
        if (b.id != 0 && b.value == press.value) {
            *x = int16_t(b.x + b.width / 2);
            *y = int16_t(b.y + b.height / 2);
            *buttons = 1;
        }
}

// A display that draws nothing, on a clock that moves one tick at each wait.
MatchMenuCalls QuietDisplay() {
    return {[] { ++TickCount; },
            [] {},
            [] {},
            ReadPointer,
            [] {},
            [] {},
            [](int16_t, int16_t, int16_t, int16_t, uint16_t) {},
            [](int16_t, int32_t) {},
            [](int16_t) {},
            [](int16_t, int16_t, int16_t, int16_t) {},
            CheckedText,
            [](int16_t, int16_t, int16_t, uint16_t) {},
            [](int16_t, int16_t, int16_t, uint16_t) {},
            [](int16_t) {},
            [](int16_t, int16_t, int16_t, int16_t, int16_t, const uint8_t*, int16_t, int16_t, int16_t) {}};
}

// The home club put in the human manager's charge with its own manager's tactic: the team is picked
// for that formation, and the human's tactic of a new game (0) would field it in another one, a
// handicap no computer side has (321 home wins against 439 away on the generated world).
void HandToHuman(int16_t home) {
    SetClubControl(home, kHumanManager);
    HumanTacticNumber =
        static_cast<int16_t>(TBX_GetFormation(home) * kTacticStyles + TBX_GetClubManagerStyle(home));
}

class WatchedStatisticsTest : public LeagueStatisticsTest {
protected:
    static void SetUpTestSuite() {
        LeagueStatisticsTest::SetUpTestSuite();
        SetMatchMenuCalls(QuietDisplay());
        WatchedStepCall = CheckedStep;
        CurrentManager = kHumanManager;
    }
    static void TearDownTestSuite() {
        WatchedStepCall = WatchedStep;
        HumanTacticNumber = 0;
        SetMatchMenuCalls({});
        LeagueStatisticsTest::TearDownTestSuite();
    }

    // The match watched by the home club's manager; the faults of its steps and of its whole.
    static std::string Watch(int16_t home, int16_t away, const MatchOptions& options = {},
                             const MatchRules& rules = {.watched = true}) {
        StepFault().clear();
        HandToHuman(home);
        WatchedStepsPlayed = 0;
        PlayBuiltMatch(home, away, options);
        SetClubControl(home, 0);
        std::string faults = StepFault().empty() ? "" : StepFault() + "\n";
        if (WatchedStepsPlayed == 0) faults += "the match was not watched\n";
        return faults + MatchFaultText(rules);
    }
};

// The run of the engine that the bands come from: nation 0, game seed 1, 1,000 matches with seeds
// 1000 .. 1999, the pairings below, each played both ways round. Per figure its mean per match and the
// mean's standard error in that run; a run passes within 4 standard errors of it.
constexpr RecordedFigure kRecorded[] = {
    {kFigGoals, 2.5500, 0.0556},
    {kFigHomeWin, 0.3700, 0.0153},
    {kFigDraw, 0.2410, 0.0135},
    {kFigShots, 23.8630, 0.2007},
    {kFigShotsOnTarget, 14.3520, 0.1615},
    {kFigCorners, 8.5710, 0.1238},
    {kFigFreeKicks, 16.7150, 0.2687},
    {kFigYellows, 1.4380, 0.0458},
    {kFigReds, 0.1000, 0.0101},
    {kFigPenaltiesGiven, 0.4700, 0.0237},
    {kFigPenaltiesScored, 0.3760, 0.0208},
    {kFigCarriedOff, 0.1070, 0.0104},
    {kFigSubstitutions, 0.1600, 0.0126},
};

TEST_F(WatchedStatisticsTest, LeagueMatchesHoldTheRulesAfterEveryStepAndTheRecordedFigures) {
    RunFigures run;
    PlayLeagueRun(kMatches, run, [](int16_t home, int16_t away) { return Watch(home, away); });
    if (HasFatalFailure()) return;
    run.Print();

    ExpectRecordedFigures(run, kRecorded);
}

// Raising one side's skills (every player, every skill the match uses, by 20) makes it win more often
// than the same pairings and seeds played as they are.
TEST_F(WatchedStatisticsTest, ASideWithRaisedSkillsWinsMore) {
    constexpr int kRuns = 300;
    std::array<int, 2> margin{}; // wins less losses of the home side, as built and raised
    RaisedMargins(
        kRuns, margin,
        [](int16_t home) {
            StepFault().clear();
            HandToHuman(home);
        },
        [](int16_t home) {
            SetClubControl(home, 0);
            return StepFault() + MatchFaultText({.watched = true});
        });
    if (HasFatalFailure()) return;
    std::printf("home margin as built %d, raised %d, of %d matches\n", margin[0], margin[1], kRuns);
    EXPECT_GT(margin[1] - margin[0], 3.0 * std::sqrt(2.0 * kRuns));
}

// Cup ties with extra time and penalties, and cup-3 ties of nation 0 with their golden goals: every
// one holds the match rules after every step, some go to extra time and some to a shoot-out, and a
// golden goal ends extra time where it falls.
TEST_F(WatchedStatisticsTest, CupTiesHoldTheRulesOfExtraTimeGoldenGoalsAndShootOuts) {
    PlayCupTies(
        200,
        [](int16_t home, int16_t away, int16_t code, bool goldenGoal) {
            return Watch(home, away, {.code = code, .extraTime = 1, .penalties = 1},
                         {.extraTime = true, .penalties = true, .goldenGoal = goldenGoal, .watched = true});
        },
        [] {
            const bool extra = SecondHalfEnd == 121;
            return TieEnd{.extraTime = extra, .goldenGoal = extra && MatchMinute < 121};
        });
}

// What is shown never changes the match: the same seed gives the same MatchResult at Normal, Fast
// and Frantic, and with the latest scores switched to the player panel, each chosen early in the match.
TEST_F(WatchedStatisticsTest, ThePaceAndThePanelChangeNothingOfTheResult) {
    const std::array<int16_t, 2> pair = Pairing(3);
    std::vector<std::vector<uint8_t>> results;
    const int16_t buttons[] = {0, kFastButton, kFranticButton, kPanelButton};
    std::vector<uint32_t> ticks;
    for (size_t k = 0; k < std::size(buttons); ++k) {
        SCOPED_TRACE(buttons[k]);
        SeedGameRandom(kFirstMatchSeed);
        SeedViewRandom(kFirstMatchSeed + uint32_t(k));
        // With the day's other scores to show the match opens on them, and the switch is live.
        TickerMatchCount = buttons[k] == kPanelButton ? 1 : 0;
        PendingPress() = {buttons[k], TickCount + 500};
        const uint32_t start = TickCount;
        ASSERT_EQ(Watch(pair[0], pair[1]), "");
        ticks.push_back(TickCount - start);
        TickerMatchCount = 0;
        EXPECT_EQ(PendingPress().value, 0) << "the screen answered the button";
        results.emplace_back(GetMatchResult(), GetMatchResult() + kMatchResultSize);
    }
    // The faster paces made shorter matches on the clock.
    EXPECT_LT(ticks[1], ticks[0]);
    EXPECT_LT(ticks[2], ticks[1]);
    EXPECT_EQ(MatchFlag2(MF2::PlayerInfoView), 1) << "the last match ended on the player panel";
    for (size_t k = 1; k < results.size(); ++k) EXPECT_EQ(results[k], results[0]) << k;
}

} // namespace
