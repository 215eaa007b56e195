// Stands in for the match day until the match engines exist: today's unplayed fixtures get random
// results, stored where the match day stores them.
#pragma once

#include <cstdint>

// As TBX_PlayMatchDay: plays the first unplayed fixture of today, of any competition, puts its index
// into the out-parameter and returns 1; returns 0 when none is left. The goals go into the fixture, a
// league result into both clubs' standings, and the after-match records (player reports, the clubs'
// season goal, booking and counter lists) are written when both sides fielded their eleven, for a side
// whose club has a ClubRecord.
int16_t StandInPlayMatchDay(int16_t* fixture);
// Every fixture of today that is still unplayed.
void StandInPlayToday();

// Fixtures that the stand-in has played since the count was last cleared.
int32_t StandInPlayedCount();
void ClearStandInPlayedCount();
