// The query layer's league table, division, form and club rating queries, as the league table screens,
// the manager's office and the day screens call them.
#pragma once

#include <array>
#include <cstdint>

#include "season/leaguetable.h"

// A club's standing: played, points and its 1-based place in the division's table.
void TBX_GetLeagueStanding(int16_t club, int16_t* played, int16_t* points, int16_t* position);
// The home and the away halves of the standing.
void TBX_GetLeagueHomeRecord(int16_t club, int16_t* won, int16_t* drawn, int16_t* lost, int16_t* goalsFor,
                             int16_t* goalsAgainst);
void TBX_GetLeagueAwayRecord(int16_t club, int16_t* won, int16_t* drawn, int16_t* lost, int16_t* goalsFor,
                             int16_t* goalsAgainst);
// The club at the 0-based place of the division's table; 255 for an empty place or one outside the
// division.
int16_t TBX_GetClubAtTablePos(int16_t division, int16_t position);
// 1-based through all divisions of the nation, as the season engine counts it.
int16_t TBX_GetClubLeagueRank(int16_t club);
// The club's 0-based place in its division's table; a club in no table ends the run.
int16_t TBX_GetLeaguePlace(int16_t club);
// The club's 1-based place in the division as an ordinal ("3rd"); a club not in it ends the run.
const char* TBX_GetLeaguePosTextForTeam(int16_t club, int16_t division);
// The last five league results before today, latest first, as "W", "D" and "L"; "-" where there
// are fewer. Its own buffer, overwritten by the next call.
const char* TBX_GetClubFormText(int16_t club);

// The club's ratings: form (0 .. 60), finance (0 .. 16), league position (0 .. 24), and the three
// added up (0 .. 100).
int16_t TBX_GetClubFormRating(int16_t club);
int16_t TBX_GetClubFinanceRating(int16_t club);
int16_t TBX_GetClubLeaguePosRating(int16_t club);
int16_t TBX_GetClubOverallRating(int16_t club);

// The league-history screen's rows, one per place of a division, read as club numbers.
extern std::array<uint16_t, kTableRowSize> LeagueHistoryRows;
// Each of the division's places a random number below 100, drawn from the view generator so that a
// screen never changes the game.
void TBX_FillRandomClubList(int16_t division);
