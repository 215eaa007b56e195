// What the season's match day calls of the query layer: the match-day screen before a match, and the
// records it writes after a played match.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/club.h"
#include "database/handover.h"
#include "season/fixtures.h"

// Before a human manager's match: menu background 0 shown and kept, and the match-day screen, which
// chooses how the match is played.
void TBX_ShowBlankBackground();
void TBX_RunMatchDayScreen();

// After a played match, for one side; the callers guarantee a valid record and a side of 0 or 1.
void TBX_ClearFixturePlayerReports(FixtureRecord* fixture, int16_t side);
void TBX_SetFixturePlayerReport(FixtureRecord* fixture, int16_t side, int16_t player, int16_t slot,
                                const uint8_t* sideResult);
void TBX_AddMatchGoals(ClubRecord* club, const uint8_t* sideResult, int16_t side, const uint8_t* matchResult);
void TBX_AddMatchBookings(ClubRecord* club, const uint8_t* sideResult);
void TBX_AddMatchMiscStats(ClubRecord* club, const uint8_t* sideResult, int16_t column);
