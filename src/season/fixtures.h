// The day-sorted table of every fixture of the season.
#pragma once

#include <array>
#include <cstdint>

constexpr int kFixtureCount = 3400;
constexpr int kFixtureRecordSize = 204;

using FixtureRecord = std::array<uint8_t, kFixtureRecordSize>;
static_assert(sizeof(FixtureRecord) == 204);

extern std::array<FixtureRecord, kFixtureCount> FixtureTable;
