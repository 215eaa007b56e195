// Whole 3D matches headless: 200 seeded matches of one-minute halves between clubs of new games of both
// nations, under league and cup rules in turn (extra time, golden goal, penalties, second legs with and
// without away goals at 90 minutes). Every match ends within four times its clock's steps and keeps the
// rules of the result, its men in goal have conceded the goals against, and in highlights-only play
// every goal but one that ends its period would keep its replay; the run's figures stay within the
// bands of the run they were first recorded from. The bands pin this engine, not real football. And
// the same match plays the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/fixturetable.h"
#include "database/handover.h"
#include "database/texts.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/matchbuilder.h"
#include "mq/sim/clock.h"
#include "mq/sim/entergame.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/phases.h"
#include "mq/sim/presentation.h"
#include "mq/view/highlite.h"
#include "mq/view/matchview.h"
#include "platform/random.h"
#include "query/statehash.h"
#include "support/database.h"
#include "support/host.h"

namespace {

constexpr int kMatches = 200;
constexpr uint32_t kFirstMatchSeed = 5000;
constexpr int16_t kMinutes = 1;
constexpr int kStepsPerSecond = 50;
constexpr int kCupCode = 16;               // a domestic cup's first round, for the goal list
constexpr size_t kStatsGoalsConceded = 58; // of a player's statistics block, "GLC"

// What one match's frames and reports were, kept by the presentation the suite installs.
struct Watch {
    int frames = 0;
    int budget = 0;
    bool hung = false;
    std::string faults;
    // The period and minute of each goal reported, in the order of the scoring side's list.
    std::array<std::vector<uint8_t>, 2> goalPeriods;
    std::array<std::vector<uint8_t>, 2> goalMinutes;
    std::array<int, 2> intoEmptyGoal{};      // per side, the goals it conceded with nobody in its goal
    std::array<bool, kPlayerFigures> left{}; // taken off or sent off
    // The period in which each booking was recorded: a figure's first caution, and each side's
    // sendings-off in the order they came, as the result's booking list has them.
    std::array<int, kPlayerFigures> cautionPeriod = Unset();
    std::array<std::vector<uint8_t>, 2> dismissalPeriods;
    // Highlights-only play as the analysis screen's default options play it: the highlight pending
    // (a later one replaces it, a chance only cancels it), the goals whose replay was asked for, the
    // goals that ended their period before it could be (a golden goal, a goal once time was up), and
    // what took the replay of any other.
    int16_t pendingType = HL_NONE;
    int32_t pendingDelay = 0, armedDelay = 0;
    int pendingPeriod = 0;
    int goalReplays = 0;
    int goalsEndingPeriod = 0;
    std::string goalsLost;
    static std::array<int, kPlayerFigures> Unset() {
        std::array<int, kPlayerFigures> a{};
        a.fill(-1);
        return a;
    }
};
Watch g_watch;

void Fault(const std::string& text) {
    g_watch.faults += text + "; ";
}

// The clock's minute of an event belongs to its period: 1 .. 45, 46 .. 90, 91 .. 105, 106 .. 120.
bool MinuteInPeriod(int minute, int period) {
    static constexpr int kFirst[4] = {1, 46, 91, 106};
    static constexpr int kLast[4] = {45, 90, 105, 120};
    return period >= 0 && period < 4 && minute >= kFirst[period] && minute <= kLast[period];
}

void Report(int16_t kind, int16_t a, int16_t b) {
    const MatchStateRecord& m = MatchState;
    const uint8_t minute = MatchClockMinute();
    if (kind == INFOBAR_GOAL || kind == INFOBAR_OWNGOAL) {
        const int side = kind == INFOBAR_GOAL ? SideOf(a) : 1 - SideOf(a);
        g_watch.goalPeriods[static_cast<size_t>(side)].push_back(m.Period);
        g_watch.goalMinutes[static_cast<size_t>(side)].push_back(minute);
        if (!GoalkeeperOnPitch(1 - side)) ++g_watch.intoEmptyGoal[static_cast<size_t>(1 - side)];
        if (m.Period >= kShootOutPeriod) Fault("a goal reported in the shoot-out");
    }
    if ((kind == INFOBAR_YELLOW || kind == INFOBAR_RED) && !MinuteInPeriod(minute, m.Period))
        Fault("a card at minute " + std::to_string(minute) + " of period " + std::to_string(m.Period));
    if (kind == INFOBAR_RED && a >= 0 && a < kPlayerFigures) g_watch.left[static_cast<size_t>(a)] = true;
    if (kind == INFOBAR_SUBSTITUTION) {
        for (int16_t f : {a, b})
            if (f < 0 || f >= kPlayerFigures) Fault("a substitution of figure " + std::to_string(f));
        if (a >= 0 && a < kPlayerFigures && g_watch.left[static_cast<size_t>(a)])
            Fault("a player who left came back on");
        if (b >= 0 && b < kPlayerFigures && g_watch.left[static_cast<size_t>(b)])
            Fault("a player already off was taken off");
        if (b >= 0 && b < kPlayerFigures) g_watch.left[static_cast<size_t>(b)] = true;
    }
}

// The bookings recorded in the step just played, with the period they were recorded in.
void WatchBookings() {
    const MatchStateRecord& m = MatchState;
    for (size_t k = 0; k < kPlayerFigures; ++k)
        if (g_watch.cautionPeriod[k] < 0 && m.CautionMinute[k] != kNoMinute)
            g_watch.cautionPeriod[k] = m.Period;
    for (size_t side = 0; side < 2; ++side)
        while (g_watch.dismissalPeriods[side].size() < static_cast<size_t>(m.DismissalCount[side]))
            g_watch.dismissalPeriods[side].push_back(m.Period);
}

// A highlight raised, taken as the analysis screen's options take it: it cancels the one pending and
// arms itself unless its kind is skipped. The goals of the shoot-out are not the match's.
bool GoalPending() {
    return g_watch.pendingDelay > 0 && g_watch.pendingType == HL_GOAL &&
           g_watch.pendingPeriod < kShootOutPeriod;
}
void Highlight(int16_t type, int32_t delay) {
    HeadlessPresentation().ActivateHighLight(type, delay);
    const MatchStateRecord& m = MatchState;
    if (GoalPending()) {
        // The cancel at the next period's start, the last one's end phase still standing.
        if (type == HL_NONE && m.MatchPhase == kPhaseEndOfPeriod)
            ++g_watch.goalsEndingPeriod;
        else
            g_watch.goalsLost += "highlight " + std::to_string(type) + " " +
                                 std::to_string(g_watch.armedDelay - g_watch.pendingDelay) +
                                 " steps after, phase " + std::to_string(m.MatchPhase) + ", ball out " +
                                 std::to_string(m.BallOutState) + "; ";
    }
    g_watch.pendingType = HL_NONE;
    g_watch.pendingDelay = 0;
    const AnalysisOptionsRecord& o = AnalysisOptions;
    const int16_t skip[4] = {o.SkipGoals, o.SkipChances, o.SkipInjuries, o.SkipCards};
    if (type < HL_NONE && skip[type] == 0) {
        g_watch.pendingType = type;
        g_watch.pendingDelay = g_watch.armedDelay = delay;
        g_watch.pendingPeriod = m.Period;
    }
}

// The countdown of the step's captions, which asks for the pending highlight's replay.
void Captions(const uint8_t*) {
    if (g_watch.pendingDelay <= 0) return;
    const bool goal = GoalPending();
    if (--g_watch.pendingDelay == 0 && goal) ++g_watch.goalReplays;
}

// One frame more; past the budget the period is ended, and the match counts as hung.
void Frame() {
    WatchBookings();
    if (++g_watch.frames <= g_watch.budget) return;
    g_watch.hung = true;
    MatchState.PeriodOver = 1;
}

PresentationTable SuitePresentation() {
    PresentationTable t = HeadlessPresentation();
    t.InfoBar = Report;
    t.PaceAndShowFrame = Frame;
    t.ActivateHighLight = Highlight;
    t.UpdateFrameCaptions = Captions;
    return t;
}

struct Rules {
    MatchOptions options;
    bool awayGoalsAfter90 = false;
};

// League and cup rules in turn.
Rules RulesOf(int i) {
    Rules r;
    switch (i % 6) {
        case 0: break; // a league match
        case 1: r.options = {.code = kCupCode, .extraTime = 1, .penalties = 1}; break;
        case 2: r.options = {.code = kCupCode, .penalties = 1, .goldenGoals = 1}; break;
        case 3: r.options = {.code = kCupCode, .penalties = 1}; break;
        case 4:
            r.options = {.code = kCupCode,
                         .extraTime = 1,
                         .penalties = 1,
                         .awayGoalsRule = 1,
                         .firstLegGoals = {1, 1}};
            break;
        default:
            r.options = {.code = kCupCode,
                         .extraTime = 1,
                         .penalties = 1,
                         .awayGoalsRule = 1,
                         .firstLegGoals = {0, 1}};
            r.awayGoalsAfter90 = true;
            break;
    }
    return r;
}

uint32_t Word(const uint8_t* at) {
    return LoadU16(at);
}
int16_t Signed(const uint8_t* at) {
    return static_cast<int16_t>(LoadU16(at));
}
const uint8_t* PlayerResultOf(int side, int index) {
    return GetMatchResultSide(side) + kMatchResultPlayerResults +
           kPlayerResultSize * static_cast<size_t>(index);
}

// The figures the bands hold, per match.
enum Figure { kFigGoals, kFigShots, kFigCorners, kFigFouls, kFigCards, kFigSubstitutions, kFigureCount };
constexpr const char* kFigureNames[kFigureCount] = {"goals", "shots", "corners",
                                                    "fouls", "cards", "substitutions"};

struct RunFigures {
    std::array<double, kFigureCount> sum{}, squares{};
    int matches = 0;
    void Add(const std::array<double, kFigureCount>& match) {
        for (int k = 0; k < kFigureCount; ++k) {
            sum[static_cast<size_t>(k)] += match[static_cast<size_t>(k)];
            squares[static_cast<size_t>(k)] += match[static_cast<size_t>(k)] * match[static_cast<size_t>(k)];
        }
        ++matches;
    }
    double Mean(int k) const { return sum[static_cast<size_t>(k)] / matches; }
    double StandardError(int k) const {
        const double mean = Mean(k);
        const double variance = squares[static_cast<size_t>(k)] / matches - mean * mean;
        return std::sqrt(std::max(variance, 0.0) / matches);
    }
    void Print() const {
        for (int k = 0; k < kFigureCount; ++k)
            std::printf("%s per match: mean %.4f, standard error %.4f\n", kFigureNames[k], Mean(k),
                        StandardError(k));
    }
};

class MatchSuiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostState();
        HeadlessStartUp(TB_GAME_DIR);
    }
    void TearDown() override {
        ResetDatabaseState();
        HeadlessShutDown();
        ResetHostState();
    }
    // A new game of the nation, its clubs' teams picked.
    static void NewGame(int8_t nation) {
        ResetDatabaseState();
        HeadlessNewGame(nation, 3);
        HeadlessStartOfPlay();
        LoadSurnameTable();
    }
    // The match of the clubs under the rules, its generator seeded, played through RunEnterGame.
    static void Play(int16_t home, int16_t away, const Rules& rules, uint32_t seed) {
        BuildMatch(home, away, rules.options);
        StoreU16(GetEnterGameInfo() + kInfoDurationMinutes, kMinutes);
        SeedGameRandom(seed);
        const int viewSeed = GameRandom();
        SeedViewRandom(static_cast<uint32_t>(viewSeed));
        g_watch = Watch{};
        // Two halves, extra time and a shoot-out of one-minute periods.
        g_watch.budget = 4 * kStepsPerSecond * kMinutes * (60 + 60 + 20 + 20 + 20);
        SetPresentation(SuitePresentation());
        SetLaunchRules(static_cast<int16_t>(rules.options.code), rules.awayGoalsAfter90);
        RunEnterGame();
    }
    static uint64_t ResultHash() {
        return Fnv1a64(std::span<const uint8_t>(GetMatchResult(), kMatchResultSize));
    }
};

// The clock's steps of the periods the match played.
int ClockSteps() {
    const MatchStateRecord& m = MatchState;
    int seconds = 120 * kMinutes;
    if (m.ExtraTimePlayed != 0) seconds += 20 * kMinutes * (m.Period >= 3 ? 2 : 1);
    if (m.Period == kShootOutPeriod) seconds += 20 * kMinutes;
    return kStepsPerSecond * seconds;
}

bool Level(const Rules& r) {
    const MatchStateRecord& m = MatchState;
    const bool aggregate = m.Goals[0] + m.OldGoals[0] == m.Goals[1] + m.OldGoals[1];
    const bool away = m.Goals[0] + 2 * m.OldGoals[0] == 2 * m.Goals[1] + m.OldGoals[1];
    return r.options.awayGoalsRule != 0 ? aggregate && away : aggregate;
}

// Every rule of one played match, as faults.
std::array<double, kFigureCount> CheckMatch(const Rules& rules) {
    const MatchStateRecord& m = MatchState;
    if (g_watch.hung) Fault("the match did not end within four times its clock's steps");
    if (g_watch.frames > 4 * ClockSteps())
        Fault(std::to_string(g_watch.frames) + " steps for " + std::to_string(ClockSteps()) +
              " of the clock");
    std::array<double, kFigureCount> figures{};
    int possession = 0;
    for (int side = 0; side < 2; ++side) {
        const uint8_t* block = GetMatchResultSide(side);
        const std::string s = side == 0 ? "home " : "away ";
        const int goals = Signed(block + kMatchResultGoals);
        int listed = 0;
        while (listed < kMatchResultGoalEvents &&
               Word(block + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(listed)) != 0xFFFF)
            ++listed;
        int scored = 0, ownGoalsGiven = 0;
        for (int index = 0; index < kSquadFigures; ++index) {
            scored += Signed(PlayerResultOf(side, index) + kPlayerResultGoals);
            ownGoalsGiven += MatchPlayer[static_cast<size_t>(FigureOf(1 - side, index))].Stats.OwnGoals;
        }
        if (goals != listed)
            Fault(s + std::to_string(goals) + " goals, " + std::to_string(listed) + " listed");
        if (goals != scored + ownGoalsGiven)
            Fault(s + std::to_string(goals) + " goals, its players " + std::to_string(scored) +
                  " and own goals " + std::to_string(ownGoalsGiven));
        // Each listed goal at the minute and in the period it was reported in.
        const auto& periods = g_watch.goalPeriods[static_cast<size_t>(side)];
        for (int g = 0; g < listed; ++g) {
            const int minute = GetMatchResultSide(
                side)[kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(g) + kGoalEventMinute];
            if (static_cast<size_t>(g) >= periods.size() ||
                !MinuteInPeriod(minute, periods[static_cast<size_t>(g)]) ||
                minute != g_watch.goalMinutes[static_cast<size_t>(side)][static_cast<size_t>(g)])
                Fault(s + "goal " + std::to_string(g) + " at minute " + std::to_string(minute) +
                      " out of its period");
        }
        // Discipline, and each red card once in the booking list; every booking minute within a period.
        int reds = 0, yellows = 0, redEntries = 0;
        for (int index = 0; index < kSquadFigures; ++index) {
            const int d = Signed(PlayerResultOf(side, index) + kPlayerResultCards);
            if (d < 0 || d > 3) Fault(s + "discipline " + std::to_string(d));
            reds += d >= 2 ? 1 : 0;
            yellows += d == 1 || d == 2 ? 1 : 0;
        }
        // The periods of the list's entries: the players booked once and not sent off in squad order,
        // then the sendings-off as they came.
        std::vector<int> bookingPeriods;
        for (int index = 0; index < kSquadFigures; ++index) {
            const auto figure = static_cast<size_t>(FigureOf(side, index));
            if (m.CautionMinute[figure] != kNoMinute && MatchPlayer[figure].SentOff == 0)
                bookingPeriods.push_back(g_watch.cautionPeriod[figure]);
        }
        for (uint8_t period : g_watch.dismissalPeriods[static_cast<size_t>(side)])
            bookingPeriods.push_back(period);
        const int lastMinute = m.ExtraTimePlayed != 0 ? 120 : 90;
        int entries = 0;
        for (int k = 0; k < kMatchResultBookings; ++k) {
            const uint8_t* entry = block + kMatchResultBookingList + 2 * static_cast<size_t>(k);
            if (static_cast<int8_t>(entry[1]) <= 0) break;
            ++entries;
            redEntries += entry[1] == 3 ? 1 : 0;
            if (entry[0] < 1 || entry[0] > lastMinute)
                Fault(s + "a booking at minute " + std::to_string(entry[0]));
            if (static_cast<size_t>(k) >= bookingPeriods.size() ||
                !MinuteInPeriod(entry[0], bookingPeriods[static_cast<size_t>(k)]))
                Fault(s + "booking " + std::to_string(k) + " at minute " + std::to_string(entry[0]) +
                      " out of its period");
        }
        if (static_cast<size_t>(entries) != std::min<size_t>(bookingPeriods.size(), kMatchResultBookings))
            Fault(s + std::to_string(entries) + " bookings listed, " + std::to_string(bookingPeriods.size()) +
                  " recorded");
        if (reds != redEntries)
            Fault(s + std::to_string(reds) + " sent off, " + std::to_string(redEntries) +
                  " in the booking list");
        const int subs = m.SubstitutionsMade[static_cast<size_t>(side)];
        if (subs < 0 || subs > 3) Fault(s + std::to_string(subs) + " substitutions");
        for (int index = 0; index < kSquadFigures; ++index)
            if (MatchPlayer[static_cast<size_t>(FigureOf(side, index))].TakenOff > 1)
                Fault(s + "a player taken off twice");
        // The Keeping tab's goals conceded: the other side's goals, but for those into an empty goal.
        int conceded = 0;
        for (int index = 0; index < kSquadFigures; ++index)
            conceded += PlayerResultOf(side, index)[kPlayerResultStats + kStatsGoalsConceded];
        const int against = Signed(GetMatchResultSide(1 - side) + kMatchResultGoals);
        if (conceded != against - g_watch.intoEmptyGoal[static_cast<size_t>(side)])
            Fault(s + std::to_string(conceded) + " goals conceded for " + std::to_string(against) +
                  " against, " + std::to_string(g_watch.intoEmptyGoal[static_cast<size_t>(side)]) +
                  " into an empty goal");
        possession += Signed(block + kMatchResultPossession);
        figures[kFigGoals] += goals;
        figures[kFigShots] +=
            Word(block + kMatchResultShotsOnTarget) + Word(block + kMatchResultShotsOffTarget);
        figures[kFigCorners] += Word(block + kMatchResultCorners);
        figures[kFigFouls] += Word(block + kMatchResultFouls);
        figures[kFigCards] += yellows + reds;
        figures[kFigSubstitutions] += subs;
    }
    if (possession < 99 || possession > 101) Fault("possession sums to " + std::to_string(possession));
    // Each goal kept its replay: nothing raised within its delay took it.
    if (GoalPending()) ++g_watch.goalsEndingPeriod; // the match over first
    if (g_watch.goalReplays + g_watch.goalsEndingPeriod != figures[kFigGoals] || !g_watch.goalsLost.empty())
        Fault(std::to_string(static_cast<int>(figures[kFigGoals])) + " goals, " +
              std::to_string(g_watch.goalReplays) + " replayed, " +
              std::to_string(g_watch.goalsEndingPeriod) + " ending their period: " + g_watch.goalsLost);
    // The score after 90 minutes: the goals of the first two periods.
    std::array<int, 2> at90{};
    for (size_t side = 0; side < 2; ++side)
        for (uint8_t period : g_watch.goalPeriods[side]) at90[side] += period < 2 ? 1 : 0;
    const bool level90 = at90[0] + m.OldGoals[0] == at90[1] + m.OldGoals[1];
    const bool awayLevel90 = m.OldGoals[0] == at90[1];
    if (m.ExtraTimePlayed != 0 && !level90) Fault("extra time after a tie not level at 90 minutes");
    if (rules.awayGoalsAfter90 && level90 && !awayLevel90 &&
        (m.ExtraTimePlayed != 0 || m.Period == kShootOutPeriod))
        Fault("extra time or a shoot-out in a second leg away goals decided at 90 minutes");
    const bool shootOut = m.Period == kShootOutPeriod;
    if (shootOut && !Level(rules)) Fault("a shoot-out after an aggregate that was not level");
    if (shootOut && m.ShootOutGoals[0] == m.ShootOutGoals[1]) Fault("a shoot-out that ended level");
    if (rules.options.penalties != 0 && rules.options.code != kCompLeague && !shootOut && Level(rules) &&
        !(rules.awayGoalsAfter90 && m.ExtraTimePlayed == 0))
        Fault("a level cup tie with no shoot-out");
    return figures;
}

// The run the bands come from: new games of nation 0 and 1 (seed 3), 100 matches each with seeds 5000
// .. 5199, the pairings and rules below. Per figure its mean per match and the mean's standard error in
// that run; a run passes within 4 standard errors of it.
struct RecordedFigure {
    Figure figure;
    double mean;
    double standardError;
};
constexpr RecordedFigure kRecorded[] = {
    {kFigGoals, 0.4050, 0.0425}, {kFigShots, 7.1300, 0.4095}, {kFigCorners, 0.5100, 0.0524},
    {kFigFouls, 5.7500, 0.1664}, {kFigCards, 1.3500, 0.0799}, {kFigSubstitutions, 0.2400, 0.0326},
};

TEST_F(MatchSuiteTest, TwoHundredMatchesKeepTheirRulesAndTheRecordedFigures) {
    RunFigures run;
    int shootOuts = 0, extraTimes = 0, goalReplays = 0, goalsEndingPeriod = 0;
    for (int8_t nation = 0; nation < 2; ++nation) {
        NewGame(nation);
        const std::vector<int16_t> clubs = LeagueClubs();
        ASSERT_GE(clubs.size(), 40u);
        for (int k = 0; k < kMatches / 2; ++k) {
            const int i = nation * kMatches / 2 + k;
            const int16_t home = clubs[static_cast<size_t>((2 * k) % 40)];
            const int16_t away = clubs[static_cast<size_t>((2 * k + 1 + k / 20) % 40)];
            const Rules rules = RulesOf(i);
            Play(home, away, rules, kFirstMatchSeed + static_cast<uint32_t>(i));
            const auto figures = CheckMatch(rules);
            ASSERT_EQ(g_watch.faults, "") << "match " << i << ": nation " << int{nation} << ", " << home
                                          << " v " << away << ", rules " << i % 6;
            run.Add(figures);
            goalReplays += g_watch.goalReplays;
            goalsEndingPeriod += g_watch.goalsEndingPeriod;
            shootOuts += MatchState.Period == kShootOutPeriod ? 1 : 0;
            extraTimes += MatchState.ExtraTimePlayed;
        }
    }
    run.Print();
    std::printf("shoot-outs %d, extra time %d\n", shootOuts, extraTimes);
    std::printf("goal replays %d, goals ending their period first %d\n", goalReplays, goalsEndingPeriod);
    EXPECT_GT(shootOuts, 0);
    EXPECT_GT(extraTimes, 0);
    for (const RecordedFigure& r : kRecorded)
        EXPECT_NEAR(run.Mean(r.figure), r.mean, 4 * r.standardError) << kFigureNames[r.figure];
}

// A second leg with away goals at 90 minutes, after a first leg of the given score. Seeds are tried
// in turn until one ends its 90 minutes level on aggregate and, as asked, level or not on away goals;
// that match must keep the rules, and go to extra time only when away goals leave it level.
TEST_F(MatchSuiteTest, ASecondLegThatAwayGoalsDecideAtNinetyMinutesPlaysNoExtraTime) {
    NewGame(0);
    const std::vector<int16_t> clubs = LeagueClubs();
    struct Case {
        const char* what;
        std::array<int16_t, 2> firstLeg;
        bool awayLevel;
        uint8_t extraTime;
    };
    const Case cases[] = {
        {"decided on away goals", {1, 1}, false, 0},
        {"level on away goals too", {0, 0}, true, 1},
    };
    for (const Case& c : cases) {
        Rules rules;
        rules.options = {.code = kCupCode,
                         .extraTime = 1,
                         .penalties = 1,
                         .awayGoalsRule = 1,
                         .firstLegGoals = c.firstLeg};
        rules.awayGoalsAfter90 = true;
        bool found = false;
        for (uint32_t seed = 1; seed <= 20 && !found; ++seed) {
            Play(clubs[2], clubs[3], rules, seed);
            CheckMatch(rules);
            ASSERT_EQ(g_watch.faults, "") << c.what << ", seed " << seed;
            std::array<int, 2> at90{};
            for (size_t side = 0; side < 2; ++side)
                for (uint8_t period : g_watch.goalPeriods[side]) at90[side] += period < 2 ? 1 : 0;
            const MatchStateRecord& m = MatchState;
            if (at90[0] + m.OldGoals[0] != at90[1] + m.OldGoals[1]) continue;
            if ((m.OldGoals[0] == at90[1]) != c.awayLevel) continue;
            found = true;
            EXPECT_EQ(m.ExtraTimePlayed, c.extraTime) << c.what << ", seed " << seed;
            if (c.extraTime == 0) {
                EXPECT_EQ(m.Period, 1) << c.what << ": over at 90 minutes";
            }
        }
        EXPECT_TRUE(found) << c.what;
    }
}

TEST_F(MatchSuiteTest, TheSameMatchPlaysTheSameAndAnotherSeedAnother) {
    NewGame(0);
    const std::vector<int16_t> clubs = LeagueClubs();
    const Rules league;
    Play(clubs[0], clubs[1], league, 77);
    const uint64_t first = ResultHash();
    ASSERT_FALSE(g_watch.hung);
    Play(clubs[0], clubs[1], league, 77);
    EXPECT_EQ(ResultHash(), first) << "the same match twice in one run";
    Play(clubs[0], clubs[1], league, 78);
    EXPECT_NE(ResultHash(), first);
}

} // namespace
