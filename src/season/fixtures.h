// The day-sorted table of every fixture of the season and the codes of the competitions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "database/bitfield.h"

constexpr int kFixtureCount = 3400;
constexpr int kFixtureRecordSize = 204;

using FixtureRecord = std::array<uint8_t, kFixtureRecordSize>;
static_assert(sizeof(FixtureRecord) == 204);

// Non-decreasing days; every empty record (day kEmptyFixtureDay) after the last used one.
extern std::array<FixtureRecord, kFixtureCount> FixtureTable;

constexpr int32_t kEmptyFixtureDay = 511;
constexpr int32_t kUnplayedGoals = 15;

// The bits of a FixtureRecord.
namespace FixtureBits {
using F = Field<kFixtureRecordSize>;
inline constexpr F DayNo{0, 0, 9};
inline constexpr F Comp{0, 9, 7};
inline constexpr F Home{0, 16, 8}; // a nation number for kCompSpecial
inline constexpr F Away{0, 24, 8};
inline constexpr F HomeGoals{4, 0, 4};
inline constexpr F AwayGoals{4, 4, 4};
inline constexpr F Neutral{4, 8, 1};
inline constexpr F Reserved{4, 9, 1};
inline constexpr F Penalties{4, 10, 1};
inline constexpr F Attendance{8, 0, 24};
} // namespace FixtureBits

// The player reports of each side: 16 entries of 6 bytes.
constexpr int kFixtureHomeReports = 12;
constexpr int kFixtureAwayReports = 108;
constexpr int kFixtureReportSize = 6;
constexpr int kFixtureReportsPerSide = 16;
static_assert(kFixtureAwayReports + kFixtureReportsPerSide * kFixtureReportSize == kFixtureRecordSize);

// CompetitionCode: cup c (0 .. 6) owns 5 + 16c .. 20 + 16c, round r and leg l (1 = second leg) at
// 5 + 16c + 8l + r. Codes below kCompFriendly are the competitive ones.
constexpr int32_t kCompLeague = 0;
constexpr int32_t kCompPlayOffFirstLeg = 1;
constexpr int32_t kCompPlayOffSecondLeg = 2;
constexpr int32_t kCompPlayOffFinal = 3;
constexpr int32_t kCompSeasonOpener = 4;
constexpr int32_t kCompFriendly = 117;
constexpr int32_t kCompSpecial = 118;
constexpr int kCups = 7;

constexpr int32_t CupCode(int cup, int leg, int round) {
    return 5 + 16 * cup + 8 * leg + round;
}
// The cup of a code, or -1.
constexpr int CupOfCode(int32_t code) {
    return code >= CupCode(0, 0, 0) && code < kCompFriendly ? (code - 5) / 16 : -1;
}
constexpr bool IsCompetitiveCode(int32_t code) {
    return code < kCompFriendly;
}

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
