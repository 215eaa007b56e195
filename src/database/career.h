// Every full player's season-by-season record at each club, in one shared table grouped by player.
#pragma once

#include <array>
#include <cstdint>

constexpr int kCareerHistoryEntries = 100000;
constexpr int kCareerCollectMax = 100;

// u16 player (0xFFFF: free), u8 club, u8 season (low 8 bits), u8 apps, goals in bits 0-6 and the
// on-loan flag in bit 7 of the last byte.
using CareerHistoryEntry = std::array<uint8_t, 6>;
static_assert(sizeof(CareerHistoryEntry) == 6);

extern std::array<CareerHistoryEntry, kCareerHistoryEntries> CareerHistory;

// Field readers for a copied entry.
int32_t CareerEntryPlayer(const CareerHistoryEntry& entry); // 0 .. 65535
int32_t CareerEntryClub(const CareerHistoryEntry& entry);
int32_t CareerEntrySeason(const CareerHistoryEntry& entry);
int32_t CareerEntryApps(const CareerHistoryEntry& entry);
int32_t CareerEntryGoals(const CareerHistoryEntry& entry);
int32_t CareerEntryOnLoan(const CareerHistoryEntry& entry);

// The table keeps its used entries packed from entry 0 and each player's entries together, in the
// order they were made; its own routines keep it so, and a player's entries are then found directly.
// Code that writes the table itself says so with CareerHistoryChanged.

void AddPlayerCareerSeason(int16_t player, int16_t club, int32_t apps, int32_t goals);
// Copies up to 100 of the player's entries in table order; returns their count.
int32_t CollectPlayerCareerHistory(int16_t player, CareerHistoryEntry* buffer);
int32_t HasPlayerPlayedForClub(int16_t player, int16_t club);
void DeletePlayerCareerHistory(int16_t player);
void DeleteCareerHistoryEntry(int32_t index);
void InsertCareerHistoryEntry(int32_t index);
void EvictOldestCareerEntry();
// Every entry free.
void ClearCareerHistory();
// The table was written from outside its routines (a test, a load): what was found out about it is
// forgotten.
void CareerHistoryChanged();
// A table from outside (a load) packed from entry 0 and grouped by player, each player's entries in
// their order and the players in the order of their first entries; nothing is lost.
void PackCareerHistory();
