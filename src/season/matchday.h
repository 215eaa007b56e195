// The match day: today's fixtures played one after another, each prepared, launched and stored with its
// standings, news, play-offs and cup ties.
#pragma once

#include <cstdint>

// The match just played, as the cup ties read it: the goals and shoot-out goals (0 without a shoot-out) of
// the home and away side, and for the second leg of a two-legged tie (MatchAggregateRule 1) the goals
// this match's home and away side scored in the first leg. After a play-off second leg the goals are the
// aggregates, away goals counting double when the totals are level.
extern int16_t MatchHomeGoals;
extern int16_t MatchAwayGoals;
extern int16_t MatchHomeShootOutGoals;
extern int16_t MatchAwayShootOutGoals;
extern int16_t FirstLegHomeGoals;
extern int16_t FirstLegAwayGoals;
extern int16_t MatchAggregateRule;
// The rules of the match being prepared: extra time (0 none, 1 extra time, 4 with a golden goal) and a
// shoot-out for a match still level (1).
extern int16_t MatchExtraTimeRule;
extern int16_t MatchPenaltyRule;
// The attendance of the match being prepared.
extern int32_t MatchAttendance;

// The competition and league division of the human club's fixture today; -1 for none.
extern int16_t HumanFixtureCompetition;
extern int16_t HumanFixtureDivision;

// A fixture's goals hold 4 bits and 15 against 15 marks it unplayed: a side's goals are kept to 14.
constexpr int16_t kMostStoredGoals = 14;

// From the first human-controlled club's first fixture of today other than a special match.
void FindHumanFixtureToday();
// Plays the next unplayed fixture of today and stores its index; 1 for a played fixture, 1000 for
// one of the human club's competition, 0 when today is done (the national-duty step has then run).
// The first match of a cup round that does not decide it is followed by the next fixture in the table
// when that is one of today's unplayed ones, in the same call: the result then counts both (1000 when
// either is of the human club's competition), and the index is the last one's.
int16_t PlayMatchDay(int16_t* fixture);
// Before kick-off, six skills of both prepared sides stretched (ScaleMatchSkills) in this order: Keeping,
// Passing, Heading, Shooting, Tackling, Control.
void ScaleMatchDaySkills();
// What the match just played left in MatchResult, stored for the fixture: its goals (each kept to 14)
// and shoot-out goals in the match globals, the players' records, the home club's record crowd, the
// fixture's scores and shoot-out flag, the human managers' result news, then the league standings, the
// play-off or the cup tie. False for the first match of a cup round that decides nothing yet.
bool StoreMatchResult(int16_t fixture);
// After the day's last match: for each international, both nations' squads are named 14 days ahead,
// called up 4 days ahead and released the day after.
void UpdateNationalDuty();

// Tests follow the match day through the hook: it sees each fixture's index once its result is stored.
// Null removes it.
using MatchPlayedHook = void (*)(int16_t fixture);
void SetMatchPlayedHook(MatchPlayedHook hook);
// The same once both sides of the fixture are prepared, before the match is played.
void SetMatchPreparedHook(MatchPlayedHook hook);
