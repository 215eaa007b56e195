// Stands in for the match day until the match engines exist: today's unplayed fixtures get random
// results, stored where the match day stores them.
#pragma once

#include <cstdint>

// As TBX_PlayMatchDay: plays the first unplayed fixture of today, of any competition, puts its index
// into the out-parameter and returns 1; returns 0 when none is left. The goals go into the fixture, a
// league result into both clubs' standings. Both sides are picked as the match preparation picks them
// (an international's from the nations' squads), and when both field their eleven the match leaves a
// MatchResult as a match engine would (ratings, goals, some bookings, sendings-off and reported
// injuries, tiredness) for the after-match update of each side: the players' records, the reports, the
// clubs' season lists and records. The play-offs are decided as the match day decides them: a
// semi-final tie by its one match or by both legs (away goals counting double when the goals are
// level), the final and the season-opening match by their goals, each with a shoot-out (and the
// fixture's shoot-out flag) when those leave it level. A cup match that can decide its tie leaves the
// match day's result globals (with the first leg's goals after a second leg) and settles the tie, a
// shoot-out played and flagged when the round's rules allow one and the tie is otherwise level. When no
// fixture of today is left, the match day is called, which then finds nothing to play and runs the
// national squads' duty step.
int16_t StandInPlayMatchDay(int16_t* fixture);
// The play-off rules on a played fixture of codes 1 to 4, from its goals: who goes through a semi-final
// tie that the match decides, who wins the final or the season-opening match.
void StandInDecidePlayOff(int16_t fixture);
// Every fixture of today that is still unplayed.
void StandInPlayToday();

// Fixtures that the stand-in has played since the count was last cleared.
int32_t StandInPlayedCount();
void ClearStandInPlayedCount();
