// The cup competitions.
#pragma once

#include <array>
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
