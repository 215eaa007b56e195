// Inserting, removing and finding the fixtures of the season's table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "database/fixturetable.h"

// An empty record: no day, unplayed, no attendance and every player report empty.
FixtureRecord EmptyFixtureRecord();

// Inserts an unplayed fixture after the others of its day; the home club's friendlies of that day
// make way for it. A code above kCompSpecial, or a table with no empty record left, ends the run.
void InsertFixture(int32_t day, int32_t comp, int32_t home, int32_t away, int32_t neutral);
// A fixture to be inserted, as InsertFixture takes it.
struct NewFixture {
    int32_t day;
    int32_t comp;
    int32_t home;
    int32_t away;
    int32_t neutral;
};
// Inserts the fixtures, none of them a friendly, in one pass: the table ends as after InsertFixture of
// each in turn, with the same errors.
void InsertFixtures(const NewFixture* fixtures, size_t count);
// Removes record i; the records after it move down whole and the last record becomes empty.
void DeleteFixture(int32_t i);
// Moves records i .. 3398 up whole and empties record i. Ends the run when record 3399 is in use.
void OpenFixtureGap(int32_t i);
// The first record of the clubs and code; ends the run with a dump of the table when there is none.
int32_t FindFixture(int32_t home, int32_t away, int32_t comp);
// The first record of the day with kCompFriendly in which the club plays, else -1.
int32_t FindFriendlyOnDay(int32_t club, int32_t day);
// The same for the competitive codes.
int32_t FindCompetitiveFixtureOnDay(int32_t club, int32_t day);
// The first record whose day is day or later (kFixtureCount when none is): the table is day-sorted,
// so a search by day may start there instead of at record 0.
int32_t FirstFixtureFrom(int32_t day);
// One line per record on standard output.
void DumpFixtures();
// Empties the table and every club's league standing (not its place) and average attendance.
void ClearFixturesAndStandings();
