// The fixture, results, cup and match-day screens' queries of the fixture table, and the friendly tour.
// "Today" is the calendar's day; the table is searched from its first record.
#pragma once

#include <cstdint>

// The first fixture of the day with a competitive code in which the club plays, else -1.
int16_t TBX_FindClubFixtureOnDay(int16_t club, int16_t day);
// The club's first friendly of the day, else -1.
int16_t TBX_FindClubFriendlyOnDay(int16_t club, int16_t day);
// The first fixture of the day (internationals aside) of the lowest-numbered human-controlled club; -1
// when it has none or no club is human-controlled.
int16_t TBX_FindHumanFixtureOnDay(int16_t day);
// The club's first fixture from today on, internationals aside; -1 if none.
int16_t TBX_FindNextClubFixture(int16_t club);
// The other club of that fixture, -1 if none.
int16_t TBX_GetNextOpponent(int16_t club);
// The club's first fixture from today on that is neither a league match, a friendly nor an
// international; -1 if none.
int16_t TBX_FindNextCupFixture(int16_t club);
// The club's fixtures before today, friendlies and internationals not counted.
int16_t TBX_CountClubMatchesPlayed(int16_t club);

// The categories that a day's fixture list shows in turn: 0 internationals, 1 .. 3 the continental cups 6,
// 5 and 4, 4 and 5 cups 0 and 1, 6 the season-opening match, 7 .. 10 the league by its divisions 0 .. 3,
// 11 the play-offs, 12 and 13 cups 3 and 2.
constexpr int16_t kFixtureCategories = 14;
// The first fixture of the day after index `after` in the category; when it has none and stay is 0, the
// next categories in turn (13 wraps to 0) until each was tried once. The category holds the one to start
// with and is left at the one found, else at the last one tried, or -1 when that was 13.
int16_t TBX_FindNextFixtureOnDay(int16_t day, int16_t after, int16_t stay, int16_t* category);

// The match-day screen's fixture: its home club, away club and code.
extern int16_t MatchDayHomeClub;
extern int16_t MatchDayAwayClub;
extern int16_t MatchDayCompetition;
void TBX_SetMatchDayFixture(int16_t fixture);

// The friendly set-up and tour screens.
void TBX_InsertFixture(int16_t day, int16_t code, int16_t home, int16_t away, int16_t neutral);
void TBX_ArrangeFriendlyTour(int16_t club, int16_t nation);
int16_t TBX_CanArrangeFriendlyTour(int16_t club);
