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
#include "database/handover.h"
#include "database/humanclub.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/matchbuilder.h"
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

constexpr uint32_t kGameSeed = 1;
constexpr uint32_t kFirstMatchSeed = 1000;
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

class WatchedStatisticsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ResetHostState();
        HeadlessStartUp(TB_GAME_DIR);
        ResetDatabaseState();
        HeadlessNewGame(0, kGameSeed);
        HeadlessStartOfPlay();
        for (int16_t club : LeagueClubs()) {
            const auto division = static_cast<size_t>(GetClubDivision(club));
            if (divisions_.size() <= division) divisions_.resize(division + 1);
            divisions_[division].push_back(club);
        }
        SetMatchMenuCalls(QuietDisplay());
        WatchedStepCall = CheckedStep;
        CurrentManager = kHumanManager;
    }
    static void TearDownTestSuite() {
        WatchedStepCall = WatchedStep;
        SetMatchMenuCalls({});
        ResetDatabaseState();
        HeadlessShutDown();
        ResetHostState();
    }

    // Pairing j of a division, home and away as given; each pairing is played both ways round.
    static std::array<int16_t, 2> Pairing(int j) {
        const std::vector<int16_t>& clubs = divisions_[static_cast<size_t>(j) % divisions_.size()];
        const int n = static_cast<int>(clubs.size());
        const int a = (j * 7) % n;
        const int b = (a + 1 + (j * 13) % (n - 1)) % n;
        return {clubs[static_cast<size_t>(a)], clubs[static_cast<size_t>(b)]};
    }

    // The match watched by the home club's manager; the faults of its steps and of its whole.
    static std::string Watch(int16_t home, int16_t away, const MatchOptions& options = {},
                             const MatchRules& rules = {.watched = true}) {
        StepFault().clear();
        SetClubControl(home, kHumanManager);
        WatchedStepsPlayed = 0;
        PlayBuiltMatch(home, away, options);
        SetClubControl(home, 0);
        std::string faults = StepFault().empty() ? "" : StepFault() + "\n";
        if (WatchedStepsPlayed == 0) faults += "the match was not watched\n";
        return faults + MatchFaultText(rules);
    }

    static std::vector<std::vector<int16_t>> divisions_;
};
std::vector<std::vector<int16_t>> WatchedStatisticsTest::divisions_;

// The run of the engine that the bands come from: nation 0, game seed 1, 1,000 matches with seeds
// 1000 .. 1999, the pairings below, each played both ways round. Per figure its mean per match and the
// mean's standard error in that run; a run passes within 4 standard errors of it.
struct RecordedFigure {
    Figure figure;
    double mean;
    double standardError;
};
constexpr RecordedFigure kRecorded[] = {
    {kFigGoals, 2.7420, 0.0539},
    {kFigHomeWin, 0.3900, 0.0154},
    {kFigDraw, 0.2030, 0.0127},
    {kFigShots, 23.5550, 0.2008},
    {kFigShotsOnTarget, 14.3390, 0.1579},
    {kFigCorners, 8.7490, 0.1305},
    {kFigFreeKicks, 17.6270, 0.2788},
    {kFigYellows, 1.6070, 0.0498},
    {kFigReds, 0.1540, 0.0124},
    {kFigPenaltiesGiven, 0.5400, 0.0256},
    {kFigPenaltiesScored, 0.4440, 0.0230},
    {kFigCarriedOff, 0.0830, 0.0091},
    {kFigSubstitutions, 0.1530, 0.0119},
};

TEST_F(WatchedStatisticsTest, LeagueMatchesHoldTheRulesAfterEveryStepAndTheRecordedFigures) {
    RunFigures run;
    for (int i = 0; i < kMatches; ++i) {
        const std::array<int16_t, 2> pair = Pairing(i / 2);
        const int16_t home = pair[static_cast<size_t>(i % 2)];
        const int16_t away = pair[static_cast<size_t>(1 - i % 2)];
        SeedGameRandom(kFirstMatchSeed + static_cast<uint32_t>(i));
        const std::string faults = Watch(home, away);
        ASSERT_EQ(faults, "") << "match " << i << ": " << home << " v " << away;
        run.AddMatch();
    }
    run.Print();

    EXPECT_LE(std::abs(run.homeWins - run.awayWins), 3.0 * std::sqrt(run.homeWins + run.awayWins));
    for (const RecordedFigure& r : kRecorded)
        EXPECT_NEAR(run.Mean(r.figure), r.mean, 4 * r.standardError) << kFigureNames[r.figure];
}

// Raising one side's skills (every player, every skill the match uses, by 20) makes it win more often
// than the same pairings and seeds played as they are.
TEST_F(WatchedStatisticsTest, ASideWithRaisedSkillsWinsMore) {
    constexpr int kRuns = 300;
    constexpr PlayerStat kRaised[] = {PlayerStat::Pace,     PlayerStat::Power,     PlayerStat::Agility,
                                      PlayerStat::Vision,   PlayerStat::Composure, PlayerStat::Keeping,
                                      PlayerStat::Heading,  PlayerStat::Tackling,  PlayerStat::Passing,
                                      PlayerStat::Shooting, PlayerStat::Dribble,   PlayerStat::Deadball,
                                      PlayerStat::Control};
    std::array<int, 2> margin{}; // wins less losses of the home side, as built and raised
    for (int raised = 0; raised < 2; ++raised)
        for (int i = 0; i < kRuns; ++i) {
            const std::array<int16_t, 2> pair = Pairing(i);
            SeedGameRandom(kFirstMatchSeed + static_cast<uint32_t>(i));
            StepFault().clear();
            SetClubControl(pair[0], kHumanManager);
            BuildMatch(pair[0], pair[1]);
            for (int slot = 0; slot < 16 && raised == 1; ++slot) {
                uint8_t* info = GetPlayerInfo(GetEnterGameInfo(), 0, slot);
                for (PlayerStat stat : kRaised)
                    SetPlayerInfoStat(info, stat,
                                      static_cast<int16_t>(std::min(99, GetPlayerInfoStat(info, stat) + 20)));
            }
            PlayMatch(pair[0], pair[1], static_cast<int16_t>(kCompLeague), 0, 0, 0, 0);
            SetClubControl(pair[0], 0);
            ASSERT_EQ(StepFault() + MatchFaultText({.watched = true}), "") << i;
            const int h = static_cast<int>(LoadU16(GetMatchResultSide(0) + kMatchResultGoals));
            const int a = static_cast<int>(LoadU16(GetMatchResultSide(1) + kMatchResultGoals));
            margin[static_cast<size_t>(raised)] += h > a ? 1 : (h < a ? -1 : 0);
        }
    std::printf("home margin as built %d, raised %d, of %d matches\n", margin[0], margin[1], kRuns);
    EXPECT_GT(margin[1] - margin[0], 3.0 * std::sqrt(2.0 * kRuns));
}

// Cup ties with extra time and penalties, and cup-3 ties of nation 0 with their golden goals: every
// one holds the match rules after every step, some go to extra time and some to a shoot-out, and a
// golden goal ends extra time where it falls.
TEST_F(WatchedStatisticsTest, CupTiesHoldTheRulesOfExtraTimeGoldenGoalsAndShootOuts) {
    constexpr int kTies = 200;
    for (const bool goldenGoal : {false, true}) {
        SCOPED_TRACE(goldenGoal ? "golden goal" : "extra time");
        const auto code = static_cast<int16_t>(CupCode(goldenGoal ? 3 : 0, 0, 2));
        int extraTime = 0, shootOuts = 0, goldenGoals = 0;
        for (int i = 0; i < kTies; ++i) {
            const std::array<int16_t, 2> pair = Pairing(i);
            SeedGameRandom(kFirstMatchSeed + static_cast<uint32_t>(i));
            const std::string faults =
                Watch(pair[0], pair[1], {.code = code, .extraTime = 1, .penalties = 1},
                      {.extraTime = true, .penalties = true, .goldenGoal = goldenGoal, .watched = true});
            ASSERT_EQ(faults, "") << i;
            const uint8_t* home = GetMatchResultSide(0);
            const uint8_t* away = GetMatchResultSide(1);
            const bool decided =
                LoadU16(home + kMatchResultGoals) != LoadU16(away + kMatchResultGoals) ||
                LoadU16(home + kMatchResultShootOutGoals) != LoadU16(away + kMatchResultShootOutGoals);
            EXPECT_TRUE(decided) << i;
            const bool extra = SecondHalfEnd == 121;
            extraTime += extra ? 1 : 0;
            shootOuts +=
                LoadU16(home + kMatchResultShootOutGoals) + LoadU16(away + kMatchResultShootOutGoals) > 0;
            goldenGoals += extra && MatchMinute < 121 ? 1 : 0;
        }
        std::printf("%d ties: %d to extra time, %d shoot-outs, %d golden goals\n", kTies, extraTime,
                    shootOuts, goldenGoals);
        EXPECT_GT(extraTime, 0);
        EXPECT_GT(shootOuts, 0);
        if (goldenGoal)
            EXPECT_GT(goldenGoals, 0);
        else
            EXPECT_EQ(goldenGoals, 0);
    }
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
