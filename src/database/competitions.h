// The rules of the competitions: the rounds of every cup per nation and the shape of every division.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The cups and their rounds.
constexpr int kCupTableCups = 7;
constexpr int kCupRounds = 8;

// The rule of one round of a cup: 13 bytes.
constexpr int kCupRuleSize = 13;
using CupRoundRule = std::array<uint8_t, kCupRuleSize>;
constexpr size_t kRuleDrawDay = 0;    // u16, counted in DaysSinceLeagueStart; kNoCupRound: no such round
constexpr size_t kRuleMatchDay = 2;   // u16, the same count
constexpr size_t kRuleEntryFrom = 4;  // s8: first ClubRankingList position that joins; -1 none; -3/-4 groups
constexpr size_t kRuleEntryTo = 5;    // s8: one past the last; equal to the first when none join
constexpr size_t kRuleClubs = 6;      // s8: clubs from the round before; -3/-4 groups here; 2 the final
constexpr size_t kRuleExtraTime = 7;  // single match or first leg: 0 none, 1 extra time, 4 golden goal
constexpr size_t kRulePenalties = 8;  // 0 replay a draw, 1 shoot-out, 2 two legs, 3 group match
constexpr size_t kRuleExtraTime2 = 9; // second leg or replay; kNoSecondMatch: there is none
constexpr size_t kRulePenalties2 = 10;
constexpr size_t kRuleNeutral = 11; // 1: at a neutral venue
constexpr size_t kRuleBench = 12;   // substitutes on the bench
constexpr uint16_t kNoCupRound = 0xFFFF;
constexpr uint8_t kNoSecondMatch = 0xFF;
constexpr uint8_t kReplayDraws = 0;
constexpr uint8_t kShootOut = 1;
constexpr uint8_t kTwoLegs = 2;
constexpr uint8_t kGroupMatch = 3;
constexpr int8_t kFinalClubs = 2;
constexpr int8_t kGroupsOfThree = -3;
constexpr int8_t kGroupsOfFour = -4;

constexpr int kCupRuleNations = 3;
using CupRules = std::array<std::array<CupRoundRule, kCupRounds>, kCupTableCups>;
extern const std::array<CupRules, kCupRuleNations> CupRoundRules;

// The fields of a rule, bytes taken as the row lays them out.
constexpr uint16_t RuleDrawDay(const CupRoundRule& r) {
    return static_cast<uint16_t>(r[kRuleDrawDay] | r[kRuleDrawDay + 1] << 8);
}
constexpr uint16_t RuleMatchDay(const CupRoundRule& r) {
    return static_cast<uint16_t>(r[kRuleMatchDay] | r[kRuleMatchDay + 1] << 8);
}
constexpr int8_t RuleSigned(const CupRoundRule& r, size_t byte) {
    return static_cast<int8_t>(r[byte]);
}
// The played nation's rule of the cup's round; a round no nation has (a nation, cup or round outside the
// tables) reads as a round the cup lacks.
const CupRoundRule& CupRule(int cup, int round);

// The text of the played nation's competition name n: the cup n for 0 .. 6, 7 the league, 8 .. 10 the
// play-offs' codes 1 .. 3, 11 the season-opening match.
int16_t CompetitionNameTextId(int16_t n);

struct DivisionShape {
    int16_t clubs;        // 0: no such division
    int16_t fourMeetings; // 1: every pair meets four times
};

// Per nation and division 0 .. 4.
constexpr int kFixtureNations = 3;
constexpr std::array<std::array<DivisionShape, 5>, kFixtureNations> ClubsPerDivision = {{
    {{{20, 0}, {24, 0}, {24, 0}, {24, 0}, {22, 0}}},
    {{{10, 1}, {10, 1}, {10, 1}, {10, 1}, {0, 1}}},
    {{{18, 0}, {20, 0}, {18, 0}, {18, 0}, {0, 0}}},
}};
