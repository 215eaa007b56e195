// The match day: today's fixtures played one after another.
#pragma once

#include <cstdint>

// The match just played, as the cup ties read it: the goals and shoot-out goals (0 without a shoot-out) of
// the home and away side, and for the second leg of a two-legged tie (MatchAggregateRule 1) the goals
// this match's home and away side scored in the first leg.
extern int16_t MatchHomeGoals;
extern int16_t MatchAwayGoals;
extern int16_t MatchHomeShootOutGoals;
extern int16_t MatchAwayShootOutGoals;
extern int16_t FirstLegHomeGoals;
extern int16_t FirstLegAwayGoals;
extern int16_t MatchAggregateRule;

// The competition and league division of the human club's fixture today; -1 for none.
extern int16_t HumanFixtureCompetition;
extern int16_t HumanFixtureDivision;

// From the first human-controlled club's first fixture of today other than a special match.
void FindHumanFixtureToday();
// Plays the next unplayed fixture of today and stores its index; 1 for a played fixture, 1000 for
// one of the human club's competition, 0 when today is done.
int16_t PlayMatchDay(int16_t* fixture);
// After the day's last match: for each international, both nations' squads are named 14 days ahead,
// called up 4 days ahead and released the day after.
void UpdateNationalDuty();
