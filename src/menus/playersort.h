// The order of the screens' player lists (arrays of PlayerNumbers, -1 in empty places): up to five
// keys from a table of 31 comparisons, the first key the most significant.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "database/player.h"

constexpr int kSortKeys = 5;
constexpr uint16_t kSortKeyCount = 31;
constexpr uint16_t kNoSortKey = 30; // always equal

enum SortKey : uint16_t {
    kSortPlayerNumber = 0,
    kSortCustomScore = 1,
    kSortAge = 2,
    kSortSearchMarks = 3,
    kSortValue = 4,
    kSortSide = 5,
    kSortPositionType = 6,
    kSortFirstSkill = 7, // 7 .. 21: ability and physical skill key - 7
    kSortAggression = 22,
    kSortIntelligence = 23,
    kSortLeadership = 24,
    kSortShirt = 25,
    kSortClub = 26,
    kSortWage = 27,
    kSortContract = 28,
    kSortPerformance = 29,
};

extern std::array<uint16_t, kSortKeys> SortKeyList;

// What the Search List's scan leaves per full player for keys 1 and 3: the Tactical Search score of a
// found player (-1 for a search of the criteria screen), and the value read once per visit of the
// skill player search (bit 31 set once read).
extern std::array<int32_t, kMaxFullPlayers> CustomScore;
extern std::array<uint32_t, kMaxFullPlayers> SearchMarks;
constexpr uint32_t kSearchMarkRead = 0x80000000u;
void ClearSearchMarks();

// -1 when a goes first by the key, 1 when b does, 0 when they are equal for it.
int16_t ComparePlayersByKey(uint16_t key, int16_t a, int16_t b);
// Every key to 30, then k1 .. k5 added in order; a duplicate or no free place fails the add and stops
// the sequence: 0, else 1. Adding 30 always succeeds and changes nothing.
int16_t SetSortKeys(uint16_t k1, uint16_t k2, uint16_t k3, uint16_t k4, uint16_t k5);
// The quicksort's comparison over the keys set; empty places (-1) go last.
int ComparePlayersByKeys(const void* a, const void* b);
// The list sorted by the keys set.
void SortPlayerList(std::span<int16_t> players);
