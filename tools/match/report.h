// What the match tool prints of a played match, read from MatchResult and, for the quiet engine, the
// simulator's records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The engine that played the match: the quiet match simulator's records give the cards, the 3D match's
// result its own.
enum class MatchEngine { Quiet, ThreeD };

// "Score: ...", the goals in minute order, the cards in minute order.
std::vector<std::string> MatchLines(int16_t home, int16_t away, MatchEngine engine);
// "MatchResult hash: <16 hex digits>".
std::string HashLine();

// What a run of matches counts of each: both sides together unless named.
struct MatchFigures {
    int homeGoals = 0, awayGoals = 0;
    int shots = 0, corners = 0, yellows = 0, reds = 0;
    int penaltyGoals = 0, ownGoals = 0; // among the goals
};
// The figures of the match last played by the engine.
MatchFigures FiguresOfLastMatch(MatchEngine engine);

// The per-match means of a run of matches.
class MatchSummary {
public:
    void Add(MatchEngine engine);
    std::string Line() const;

private:
    int matches_ = 0;
    int64_t goals_ = 0, homeWins_ = 0, draws_ = 0, awayWins_ = 0;
    int64_t shots_ = 0, corners_ = 0, yellows_ = 0, reds_ = 0;
    int64_t homeGoals_ = 0, awayGoals_ = 0, penaltyGoals_ = 0, ownGoals_ = 0;
};
