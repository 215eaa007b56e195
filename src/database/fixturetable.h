// The day-sorted table of every fixture of the season, one accessor per field, and the codes of the
// competitions.
#pragma once

#include <array>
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

// Fields of FixtureTable entry 0 .. 3399.
int32_t GetFixtureDayNo(int16_t fixture); // 511: empty entry
int32_t GetFixtureComp(int16_t fixture);
int32_t GetFixtureHome(int16_t fixture);
int32_t GetFixtureAway(int16_t fixture);
int32_t GetFixtureHomeGoals(int16_t fixture); // 15: not played
int32_t GetFixtureAwayGoals(int16_t fixture);
int32_t GetFixtureNeutral(int16_t fixture);
FixtureRecord* GetFixtureRecord(int32_t fixture); // null outside the table
