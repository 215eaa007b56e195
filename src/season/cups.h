// The cup competitions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Per cup, round and place: entry 0 the place's club, entries 1 .. 3 the other clubs that may still
// take it while it is not settled; kCupTableEmpty is empty.
constexpr int kCupTableCups = 7;
constexpr int kCupRounds = 8;
constexpr int kCupPlaces = 250;
constexpr int kCupPlaceEntries = 4;
constexpr uint16_t kCupTableEmpty = 0xFFFF;
using CupPlace = std::array<uint16_t, kCupPlaceEntries>;
using CupRound = std::array<CupPlace, kCupPlaces>;
extern std::array<std::array<CupRound, kCupRounds>, kCupTableCups> CupTable;

// Every entry of every cup empty, as the season's fixtures are laid out.
void ClearCupTable();
// Every day after the day number has moved on: the draws and ties due.
void DoDailyCupWork();

// The saved form of the CupTable: 1792 groups of 32 entries (cup, round, 32 groups of 8 places; the last
// group of a round holds places 248 and 249 only). Entry k of place 8g + j is bit 4j + k of a group.
constexpr int kCupGroups = kCupTableCups * kCupRounds * 32;
constexpr int kPackedCupPresenceWords = kCupGroups / 32;
constexpr int kPackedCupMasks = 160;
constexpr int kPackedCupEntries = 800;
struct PackedCupTableRecord {
    std::array<uint8_t, kPackedCupEntries> entries;         // low bytes of the non-empty entries
    std::array<uint32_t, kPackedCupMasks> masks;            // per group with an entry, its mask
    std::array<uint32_t, kPackedCupPresenceWords> presence; // bit i: group i holds an entry
};
extern PackedCupTableRecord PackedCupTable;

// False, leaving the packed form as it was, when the table holds more groups or entries than it has room for.
bool PackCupTable();
// True when unpacking stays inside the packed form and the places of the table.
bool IsPackedCupTableValid(const PackedCupTableRecord& packed);
// The exact reverse of the packing; the packed form must be valid.
void UnpackCupTable();

// Per cup and club: 0 when the club may be drawn in the draw being made. Saved.
extern std::array<std::array<uint8_t, 250>, kCupTableCups> CupDrawFlags;
// The working table of the group being judged: club, points, goal difference, goals for. Saved.
using CupGroupEntry = std::array<uint8_t, 4>;
extern std::array<CupGroupEntry, 4> CupGroupTable;
// The first four groups of a round of groups of four, club numbers in place order. Saved.
extern std::array<std::array<uint16_t, 4>, 4> ChampLeagueGroups;
