// Winter postponements of league matches and the search for a later day for a match.
#pragma once

#include <cstdint>

// Today's league matches on waterlogged pitches, from November to February, go to a later day.
void PostponeWaterloggedFixtures();
// Inserts a copy of fixture i (code, clubs and Neutral flag) on a day after postdate and up to
// Finalday on which neither club has a competitive fixture: the middle of the latest run of five such
// days, else of three, else the latest one. Fixture i stays; no such day ends the run.
void RescheduleFixture(int32_t postdate, int32_t i);
