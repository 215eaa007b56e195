// The records the season's match day writes after a played match: the fixture's player reports and the
// clubs' goals, bookings and match figures.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/handover.h"

// After a played match, for one side; the callers guarantee a valid record and a side of 0 or 1.
void TBX_ClearFixturePlayerReports(FixtureRecord* fixture, int16_t side);
void TBX_SetFixturePlayerReport(FixtureRecord* fixture, int16_t side, int16_t player, int16_t slot,
                                const uint8_t* sideResult);
void TBX_AddMatchGoals(ClubRecord* club, const uint8_t* sideResult, int16_t side, const uint8_t* matchResult);
void TBX_AddMatchBookings(ClubRecord* club, const uint8_t* sideResult);
void TBX_AddMatchMiscStats(ClubRecord* club, const uint8_t* sideResult, int16_t column);
