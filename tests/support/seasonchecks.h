// What must hold of a season in play after every day, as day-walker invariants.
#pragma once

#include <cstdint>
#include <string>

#include "support/daywalker.h"

// No fixture of a day before today is unplayed, and none of today or later has a result.
bool FixturesPlayedBeforeToday(std::string* why = nullptr);
// Each club's standing equals the one counted afresh from the played league fixtures of the table.
bool StandingsMatchPlayedFixtures(std::string* why = nullptr);
// Each club's standing (its place aside) equals the one a load rebuilds from the fixtures.
bool StandingsMatchALoadsRebuild(std::string* why = nullptr);
// Each division of the played nation holds as many clubs as the division has (after Finalday once the
// play-offs are over); up to Finalday its list names them, each in that division.
bool DivisionSizesKept(std::string* why = nullptr);
// The season's league fixtures, however they were moved since they were laid out: each division's
// clubs (its list of this season) meet every other club of it once at each ground, twice where the
// division's clubs meet four times, and nobody else, so each club plays as often at home as away.
bool LeagueFixturesBalanced(std::string* why = nullptr);
// Fixtures of the table with a result.
int CountPlayedFixtures();
// The money pool and the balances of the played nation's league clubs with a club record: money
// moves between them only, so the sum changes only where money enters or leaves the game.
int64_t MoneyInPlay();

// The checks above as the walker's invariants, and: every played fixture was played once, by the match
// day or its stand-in, in this season; the money in play is the same after every day within a season
// (the turn of the season sets the pool afresh).
void AddSeasonChecks(DayWalker& walker);
