#include "database/career.h"

#include <cstring>

#include "database/bitfield.h"
#include "database/player.h"
#include "season/calendar.h"

std::array<CareerHistoryEntry, kCareerHistoryEntries> CareerHistory{};

namespace {

using EntryBits = Field<sizeof(CareerHistoryEntry)>;

constexpr EntryBits kPlayer{0, 0, 16, 2};
constexpr EntryBits kClub{2, 0, 8, 1};
constexpr EntryBits kSeason{3, 0, 8, 1};
constexpr EntryBits kApps{4, 0, 8, 1};
constexpr EntryBits kGoals{5, 0, 7, 1};
constexpr EntryBits kOnLoan{5, 7, 1, 1};
constexpr uint32_t kFree = 0xFFFF;
constexpr int kLast = kCareerHistoryEntries - 1;

uint32_t PlayerOf(int index) {
    return Read(CareerHistory[index], kPlayer);
}

// The season byte holds the low 8 bits of the season number, so seasons compare in 8 bits.
uint32_t SeasonByte() {
    return static_cast<uint32_t>(SeasonCalendar.SeasonNumber) & 0xFF;
}

void FillEntry(int index, int16_t player, int16_t club, int32_t apps, int32_t goals) {
    CareerHistoryEntry& entry = CareerHistory[index];
    Write(entry, kPlayer, static_cast<uint16_t>(player));
    Write(entry, kClub, static_cast<uint32_t>(club));
    Write(entry, kSeason, SeasonByte());
    Write(entry, kApps, static_cast<uint32_t>(apps));
    Write(entry, kGoals, static_cast<uint32_t>(goals));
    Write(entry, kOnLoan, static_cast<uint32_t>(GetPlayerOnLoan(player)));
}

// Adds to the player's entry for this club and season, or makes it. False when the table is full and
// has no place for it.
bool PlaceCareerSeason(int16_t player, int16_t club, int32_t apps, int32_t goals) {
    const uint32_t me = static_cast<uint16_t>(player);
    bool seenMine = false;
    for (int i = 0; i < kCareerHistoryEntries; ++i) {
        uint32_t owner = PlayerOf(i);
        if (owner == me) {
            seenMine = true;
            CareerHistoryEntry& entry = CareerHistory[i];
            if (static_cast<int32_t>(Read(entry, kClub)) == club && Read(entry, kSeason) == SeasonByte()) {
                Write(entry, kApps, Read(entry, kApps) + static_cast<uint32_t>(apps));
                Write(entry, kGoals, Read(entry, kGoals) + static_cast<uint32_t>(goals));
                return true;
            }
            continue;
        }
        if (seenMine) {
            // Directly after his last entry; a full table first gives up its oldest entry.
            if (PlayerOf(kLast) != kFree) return false;
            InsertCareerHistoryEntry(i);
            FillEntry(i, player, club, apps, goals);
            return true;
        }
        if (owner == kFree) {
            FillEntry(i, player, club, apps, goals);
            return true;
        }
    }
    return false;
}

} // namespace

int32_t CareerEntryPlayer(const CareerHistoryEntry& entry) {
    return static_cast<int32_t>(Read(entry, kPlayer));
}
int32_t CareerEntryClub(const CareerHistoryEntry& entry) {
    return static_cast<int32_t>(Read(entry, kClub));
}
int32_t CareerEntrySeason(const CareerHistoryEntry& entry) {
    return static_cast<int32_t>(Read(entry, kSeason));
}
int32_t CareerEntryApps(const CareerHistoryEntry& entry) {
    return static_cast<int32_t>(Read(entry, kApps));
}
int32_t CareerEntryGoals(const CareerHistoryEntry& entry) {
    return static_cast<int32_t>(Read(entry, kGoals));
}
int32_t CareerEntryOnLoan(const CareerHistoryEntry& entry) {
    return static_cast<int32_t>(Read(entry, kOnLoan));
}

void AddPlayerCareerSeason(int16_t player, int16_t club, int32_t apps, int32_t goals) {
    if (GetPlayerWage(player) == 0 || player >= FullPlayerCount) return;
    while (!PlaceCareerSeason(player, club, apps, goals)) EvictOldestCareerEntry();
}

int32_t CollectPlayerCareerHistory(int16_t player, CareerHistoryEntry* buffer) {
    const uint32_t me = static_cast<uint16_t>(player);
    int32_t count = 0;
    for (int i = 0; i < kCareerHistoryEntries && count < kCareerCollectMax; ++i)
        if (PlayerOf(i) == me) buffer[count++] = CareerHistory[i];
    return count;
}

int32_t HasPlayerPlayedForClub(int16_t player, int16_t club) {
    const uint32_t me = static_cast<uint16_t>(player);
    for (int i = 0; i < kCareerHistoryEntries; ++i)
        if (PlayerOf(i) == me && static_cast<int32_t>(Read(CareerHistory[i], kClub)) == club) return 1;
    return 0;
}

void DeletePlayerCareerHistory(int16_t player) {
    // "No player" owns the free entries, which are never removed.
    if (player == -1) return;
    const uint32_t me = static_cast<uint16_t>(player);
    for (int i = 0; i < kCareerHistoryEntries;) {
        if (PlayerOf(i) == me)
            DeleteCareerHistoryEntry(i);
        else
            ++i;
    }
}

void DeleteCareerHistoryEntry(int32_t index) {
    if (index < 0 || index > kLast) return;
    std::memmove(CareerHistory.data() + index, CareerHistory.data() + index + 1,
                 sizeof(CareerHistoryEntry) * static_cast<size_t>(kLast - index));
    CareerHistory[kLast] = {};
    Write(CareerHistory[kLast], kPlayer, kFree);
}

void InsertCareerHistoryEntry(int32_t index) {
    if (index < 0 || index > kLast) return;
    std::memmove(CareerHistory.data() + index + 1, CareerHistory.data() + index,
                 sizeof(CareerHistoryEntry) * static_cast<size_t>(kLast - index));
}

void EvictOldestCareerEntry() {
    // Oldest by seasons gone by, counted in 8 bits like the season byte itself.
    int oldest = -1;
    uint32_t oldestAge = 0;
    for (int i = 0; i < kCareerHistoryEntries; ++i) {
        if (PlayerOf(i) == kFree) continue;
        uint32_t age = (SeasonByte() - Read(CareerHistory[i], kSeason)) & 0xFF;
        if (oldest < 0 || age > oldestAge) {
            oldest = i;
            oldestAge = age;
        }
    }
    if (oldest >= 0) DeleteCareerHistoryEntry(oldest);
}
