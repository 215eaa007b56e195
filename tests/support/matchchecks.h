// What must hold of every match the simulator has played, quiet or watched, read from MatchResult and
// the simulator's records after the final whistle.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

// The rules the match was played under.
struct MatchRules {
    bool extraTime = false;
    bool penalties = false;
    bool goldenGoal = false;
    bool secondLeg = false;
    // The watched engine: nine steps a minute, and the last half runs on by its added minutes.
    bool watched = false;
};

// Every broken rule, one line each; empty when the match holds: the steps and the last minute, the
// goals (count, list, order, minutes), penalties, injuries and substitutions within their limits,
// possession, ratings, one player of the match, a shoot-out only after a level result, and the men
// on the pitch in their places with the goalkeeper in goal.
std::vector<std::string> MatchFaults(const MatchRules& rules = {});
// MatchFaults as one text, for a test's message.
std::string MatchFaultText(const MatchRules& rules = {});

// Figures of one match, both sides together.
enum Figure {
    kFigGoals,
    kFigHomeWin,
    kFigDraw,
    kFigShots,
    kFigShotsOnTarget,
    kFigCorners,
    kFigFreeKicks,
    kFigYellows,
    kFigReds,
    kFigPenaltiesGiven,
    kFigPenaltiesScored,
    kFigCarriedOff,
    kFigSubstitutions,
    kFigures
};
inline constexpr const char* kFigureNames[kFigures] = {
    "goals",        "home wins", "draws", "shots",           "shots on target",  "corners",
    "free kicks",   "yellows",   "reds",  "penalties given", "penalties scored", "carried off",
    "substitutions"};

// The figures of the match last played, from its MatchResult and the simulator's records.
std::array<double, kFigures> FiguresOfMatch();

// A run's sums of the figures, for their means and the means' standard errors.
struct RunFigures {
    std::array<double, kFigures> sum{}, squares{};
    int matches = 0;
    int homeWins = 0;
    int awayWins = 0;
    int fifteen = 0; // matches in which a side reached 15 goals
    double Mean(int f) const { return sum[static_cast<size_t>(f)] / matches; }
    double StandardError(int f) const {
        const double mean = Mean(f);
        const double variance = squares[static_cast<size_t>(f)] / matches - mean * mean;
        return std::sqrt(std::max(0.0, variance) / matches);
    }
    // The match last played added in.
    void AddMatch();
    // Each figure's mean and standard error, and the results, a line each.
    void Print() const;
};
