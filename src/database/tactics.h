// The tactics: the standard ones of the tactics file, the human manager's custom ones and the two
// sides' live tactics of the running match. TextMatchLive says which engine plays: the match
// simulator's records while it is set, the 3D match's figures while it is 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "database/handover.h"

// Tactics: 96 standard ones, then the human manager's 12 custom ones.
constexpr size_t kTacticRecordSize = 220;
using TacticRecord = std::array<uint8_t, kTacticRecordSize>;
static_assert(sizeof(TacticRecord) == kTeamTacticSize);
constexpr int kStandardTactics = 96;
constexpr int kCustomTacticCount = 12;
constexpr int16_t kLastTacticNumber = kStandardTactics + kCustomTacticCount - 1;
extern std::array<TacticRecord, kCustomTacticCount> CustomTactics;
extern int16_t HumanTacticNumber;
extern int16_t HumanTacticOption;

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

constexpr int16_t kTacticGridRows = 15;    // across
constexpr int16_t kTacticGridColumns = 18; // deep

// The standard tactics: 96 records back to back, tactic n at n x 220.
constexpr const char* kTacticsFileName = "tactics\\tactics.dat";
constexpr uint32_t kTacticsFileSize = kStandardTactics * kTacticRecordSize;

// What of the record no engine can play (a place or a run off the grid, a band outside it, a feed to no
// team-mate, a habit other than 0 or 1), with its entry; nullptr when there is nothing.
const char* TacticRecordFault(const TacticRecord& tactic, int* entry);

// Standard tactic n (formation n / 12, style n mod 12) read from the tactics file into the record. A
// number outside 0 .. 95 ends the run with "Invalid formation requested in GetComputerTactics()"; a
// missing file, one of another size or a record that TacticRecordFault refuses ends it naming the file.
void GetComputerTactics(TacticRecord& destination, int16_t tactic);

// TacticNumber: 0 .. 95 standard (formation x 12 + style), 96 .. 107 custom tactic 1 .. 12. A number
// outside 0 .. 107 ends the run: the name tables and the custom tactics end there.
constexpr int16_t kFirstCustomTactic = 96;
// Below 96 the formation's name ("4-4-2" ...); from 96 "Custom 1" .. "Custom 12".
int16_t FormationName(int16_t tactic);
// Below 96 the style's name; -1 for a custom tactic.
int16_t TacticName(int16_t tactic);
// A standard tactic read into the shared buffer (each call overwrites it), or the custom tactic itself.
TacticRecord* GetTactic(int16_t tactic);
// True when the custom tactic is empty.
bool CustomTacticEmpty(const TacticRecord& tactic);

// The live tactics of the two sides of the running match.
extern std::array<TacticRecord, 2> MatchTactics;
extern uint16_t TextMatchLive;

// The side's TeamInfo tactic into its MatchTactics: a standard one from GetComputerTactics, a custom one
// (96 .. 107) copied from the TeamInfo's custom tactics. Another number ends the run with
// "Football_LoadTeamTactic(): invalid tactic %d".
void Football_LoadTeamTactic(int16_t side);
// A copy of the side's tactic in one shared buffer, overwritten by the next call.
TacticRecord* Football_CopyTeamTactic(int16_t side);
// The side's live tactic: changes through it reach the match.
TacticRecord* Football_GetTeamTactic(int16_t side);
