// What must hold of every match the quiet simulator has played, read from MatchResult and the
// simulator's records after the final whistle.
#pragma once

#include <string>
#include <vector>

// The rules the match was played under.
struct MatchRules {
    bool extraTime = false;
    bool penalties = false;
    bool goldenGoal = false;
    bool secondLeg = false;
};

// Every broken rule, one line each; empty when the match holds: the steps and the last minute, the
// goals (count, list, order, minutes), penalties, injuries and substitutions within their limits,
// possession, ratings, one player of the match, a shoot-out only after a level result, and the men
// on the pitch in their places with the goalkeeper in goal.
std::vector<std::string> MatchFaults(const MatchRules& rules = {});
// MatchFaults as one text, for a test's message.
std::string MatchFaultText(const MatchRules& rules = {});
