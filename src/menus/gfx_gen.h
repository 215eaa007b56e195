// The standard tactics.
#pragma once

#include <cstdint>

#include "menus/screendata.h"

// TacticRecord entries: 11 of 20 bytes, entry k for team-sheet place k (shirt k + 1).
constexpr size_t kTacticEntrySize = 20;
constexpr int kTacticEntries = 11;
constexpr size_t kTacticColumnBand = 0; // Column / 3
constexpr size_t kTacticRowBand = 1;    // low 4 bits Row / 3
constexpr size_t kTacticRow = 5;        // i16, across 0 .. 14 from the left touchline as the side attacks
constexpr size_t kTacticColumn = 7;     // i16, depth 0 .. 17 from the own goal
constexpr size_t kTacticRunRow = 9;
constexpr size_t kTacticRunColumn = 11;
constexpr size_t kTacticFeed = 13; // u32, bits 0-4 the place fed (signed), 31 none
constexpr size_t kTacticShootOnSight = 17;
constexpr size_t kTacticLongBall = 18;
constexpr size_t kTacticCross = 19;
static_assert(kTacticEntries * kTacticEntrySize == kTacticRecordSize);
constexpr uint8_t kTacticNoFeed = 31;
constexpr int kFormationCount = 8;
constexpr int kTacticStyles = 12;

// Standard tactic n (formation n / 12, style n mod 12) into the record. A number outside 0 .. 95 ends
// the run with "Invalid formation requested in GetComputerTactics()".
void GetComputerTactics(TacticRecord& destination, int16_t tactic);
