// The screens' honours: the titles and award winners of the honours roll's 50 seasons (0 the current
// one), the monthly awards and the Champions League groups. An index outside its range (season 0 .. 49,
// division 0 .. 4, slot 0 .. 11, place and group 0 .. 3) gives -1 in the result and every out-parameter.
#pragma once

#include <cstdint>

// The division's latest Manager of the Month (his surname id) and his club.
int16_t TBX_GetManagerOfTheMonth(int16_t division, int16_t* club);
int16_t TBX_GetChampLeagueGroupClub(int16_t place, int16_t group);
// The season's award winners of the division: the person (a surname id) and his club.
int16_t TBX_GetManagerOfTheYear(int16_t season, int16_t division, int16_t* club);
int16_t TBX_GetPlayerOfTheYear(int16_t season, int16_t division, int16_t* club);
int16_t TBX_GetYoungPlayerOfTheYear(int16_t season, int16_t division, int16_t* club);
int16_t TBX_GetGoldenBootWinner(int16_t season, int16_t division, int16_t* club, int16_t* goals);
// The winner of title slot 0 .. 11 (the cups, then the divisions) and its runner-up; -1 in both for a slot
// without a title that season.
int16_t TBX_GetHonoursWinner(int16_t season, int16_t slot, int16_t* runnerUp);
// 1 when the club won cup 0 .. 6 in the season, else 0 (also for a cup above 6).
int16_t TBX_DidClubWinCup(int16_t club, int16_t cup, int16_t season);
