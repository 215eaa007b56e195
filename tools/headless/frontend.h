// The front end's orders of calls into the season for a new game, the start of play and a day, without
// its screens, for a game with no human manager or with one who takes charge of a club.
#pragma once

#include <cstdint>
#include <vector>

// A new game of the nation from the game folder's data files, the random generator seeded first.
void HeadlessNewGame(int8_t nation, uint32_t seed);
// A human manager (1 to 4) takes charge of the club, as accepting its contract in a new game does: his
// record stands in for the club's manager, every squad is managed again, his tactic is the club's and
// his standing comes up to three quarters of the club's.
void HeadlessTakeCharge(int16_t manager, int16_t club);
// The start of play: the clubs' staff and squads, then the team of manager 1's club picked, or every
// league club's when nobody manages one.
void HeadlessStartOfPlay();
// One day: the human managers' daily transfer lists cleared, today's matches, then the day step
// (TBX_DoDay).
void HeadlessPlayDay();
// Today's fixtures in the order the day advance plays them: shuffled, then the human club's competition
// first, his own match last of it.
void HeadlessOrderTodaysFixtures();
// Today's matches as the day screen plays them: the day's score flashes and ticker cleared, the human
// fixture's competition, then the match day until it is done.
void HeadlessPlayTodaysMatches();

// The clubs of the played nation's league divisions, in club-number order.
std::vector<int16_t> LeagueClubs();

// The substitutes a team is picked with at the start of play, as the front end picks its own.
constexpr int16_t kStartOfPlaySubstitutes = 5;
