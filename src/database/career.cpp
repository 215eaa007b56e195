#include "database/career.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "database/bitfield.h"
#include "database/gamedate.h"
#include "database/player.h"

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
constexpr size_t kPlayerNumbers = 0x10000;

// Where each player's entries start. The table's own routines keep the used entries packed from 0 and
// each player's entries together; while that holds, a player's entries are found at his start.
struct CareerIndex {
    bool built = false;
    bool ordered = false; // packed and grouped: the starts may be used
    int32_t used = 0;     // entries 0 .. used - 1 are the used ones
    size_t owners = 0;    // every player with a start is below this number
    std::array<int32_t, kPlayerNumbers> start{};
};
CareerIndex g_index;

uint32_t PlayerOf(int index) {
    return Read(CareerHistory[index], kPlayer);
}

void RebuildIndex() {
    g_index.start.fill(-1);
    g_index.ordered = true;
    g_index.owners = 0;
    int32_t used = 0;
    uint32_t previous = kFree;
    for (int i = 0; i < kCareerHistoryEntries; ++i) {
        const uint32_t owner = PlayerOf(i);
        if (owner != kFree) {
            if (used != i) g_index.ordered = false; // a used entry after a free one
            used = i + 1;
            if (owner != previous) {
                if (g_index.start[owner] >= 0)
                    g_index.ordered = false; // a second group of his
                else
                    g_index.start[owner] = i;
                g_index.owners = std::max<size_t>(g_index.owners, owner + 1);
            }
        }
        previous = owner;
    }
    g_index.used = used;
    g_index.built = true;
}

bool Indexed() {
    if (!g_index.built) RebuildIndex();
    return g_index.ordered;
}

// The entries that stood at `from` and behind it have moved by `by` places: so have their groups' starts.
// A pass over the players rather than the entries, which are many more.
void ShiftStartsFrom(int32_t from, int32_t by) {
    for (size_t p = 0; p < g_index.owners; ++p) {
        const int32_t start = g_index.start[p];
        g_index.start[p] = start + (start >= from ? by : 0);
    }
}

struct Group {
    int32_t first;
    int32_t end;
};
// The player's entries of an indexed table; first == end for none.
Group GroupOf(uint32_t player) {
    const int32_t first = g_index.start[player];
    if (first < 0) return {0, 0};
    int32_t end = first;
    while (end < g_index.used && PlayerOf(end) == player) ++end;
    return {first, end};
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

bool IsThisSeasonAt(const CareerHistoryEntry& entry, int16_t club) {
    return static_cast<int32_t>(Read(entry, kClub)) == club && Read(entry, kSeason) == SeasonByte();
}

void AddTo(CareerHistoryEntry& entry, int32_t apps, int32_t goals) {
    Write(entry, kApps, Read(entry, kApps) + static_cast<uint32_t>(apps));
    Write(entry, kGoals, Read(entry, kGoals) + static_cast<uint32_t>(goals));
}

void MoveUp(int32_t index) {
    std::memmove(CareerHistory.data() + index + 1, CareerHistory.data() + index,
                 sizeof(CareerHistoryEntry) * static_cast<size_t>(kLast - index));
}

void MoveDown(int32_t index, int32_t count) {
    std::memmove(CareerHistory.data() + index, CareerHistory.data() + index + count,
                 sizeof(CareerHistoryEntry) * static_cast<size_t>(kCareerHistoryEntries - index - count));
    for (int32_t i = kCareerHistoryEntries - count; i < kCareerHistoryEntries; ++i) {
        CareerHistory[i] = {};
        Write(CareerHistory[i], kPlayer, kFree);
    }
}

// An indexed table: his entry for this club and season, else a new one directly after his last entry,
// else at the first free entry. False when the table is full.
bool PlaceIndexed(int16_t player, int16_t club, int32_t apps, int32_t goals) {
    const auto me = static_cast<uint16_t>(player);
    const Group mine = GroupOf(me);
    for (int32_t i = mine.first; i < mine.end; ++i)
        if (IsThisSeasonAt(CareerHistory[i], club)) {
            AddTo(CareerHistory[i], apps, goals);
            return true;
        }
    if (g_index.used == kCareerHistoryEntries) return false;
    if (mine.first == mine.end) {
        FillEntry(g_index.used, player, club, apps, goals);
        g_index.start[me] = g_index.used++;
        g_index.owners = std::max<size_t>(g_index.owners, size_t{me} + 1);
        return true;
    }
    MoveUp(mine.end);
    FillEntry(mine.end, player, club, apps, goals);
    ++g_index.used;
    ShiftStartsFrom(mine.end, 1);
    return true;
}

// The same over a table in any order: the first of his entries, walking from the start.
bool PlaceScanning(int16_t player, int16_t club, int32_t apps, int32_t goals) {
    const uint32_t me = static_cast<uint16_t>(player);
    bool seenMine = false;
    for (int i = 0; i < kCareerHistoryEntries; ++i) {
        uint32_t owner = PlayerOf(i);
        if (owner == me) {
            seenMine = true;
            if (IsThisSeasonAt(CareerHistory[i], club)) {
                AddTo(CareerHistory[i], apps, goals);
                return true;
            }
            continue;
        }
        if (seenMine) {
            // Directly after his last entry; a full table first gives up its oldest entry.
            if (PlayerOf(kLast) != kFree) return false;
            MoveUp(i);
            FillEntry(i, player, club, apps, goals);
            g_index.built = false;
            return true;
        }
        if (owner == kFree) {
            FillEntry(i, player, club, apps, goals);
            g_index.built = false;
            return true;
        }
    }
    return false;
}

bool PlaceCareerSeason(int16_t player, int16_t club, int32_t apps, int32_t goals) {
    return Indexed() ? PlaceIndexed(player, club, apps, goals) : PlaceScanning(player, club, apps, goals);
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
    if (Indexed()) {
        const Group mine = GroupOf(me);
        for (int32_t i = mine.first; i < mine.end && count < kCareerCollectMax; ++i)
            buffer[count++] = CareerHistory[i];
        return count;
    }
    for (int i = 0; i < kCareerHistoryEntries && count < kCareerCollectMax; ++i)
        if (PlayerOf(i) == me) buffer[count++] = CareerHistory[i];
    return count;
}

int32_t HasPlayerPlayedForClub(int16_t player, int16_t club) {
    const uint32_t me = static_cast<uint16_t>(player);
    Group range{0, kCareerHistoryEntries};
    if (Indexed()) range = GroupOf(me);
    for (int32_t i = range.first; i < range.end; ++i)
        if (PlayerOf(i) == me && static_cast<int32_t>(Read(CareerHistory[i], kClub)) == club) return 1;
    return 0;
}

void DeletePlayerCareerHistory(int16_t player) {
    // "No player" owns the free entries, which are never removed.
    if (player == -1) return;
    const uint32_t me = static_cast<uint16_t>(player);
    if (Indexed()) {
        const Group mine = GroupOf(me);
        if (mine.first == mine.end) return;
        MoveDown(mine.first, mine.end - mine.first);
        g_index.used -= mine.end - mine.first;
        g_index.start[me] = -1;
        ShiftStartsFrom(mine.end, mine.first - mine.end);
        return;
    }
    for (int i = 0; i < kCareerHistoryEntries;) {
        if (PlayerOf(i) == me)
            DeleteCareerHistoryEntry(i);
        else
            ++i;
    }
}

void DeleteCareerHistoryEntry(int32_t index) {
    if (index < 0 || index > kLast) return;
    MoveDown(index, 1);
    g_index.built = false;
}

void InsertCareerHistoryEntry(int32_t index) {
    if (index < 0 || index > kLast) return;
    MoveUp(index);
    g_index.built = false;
}

void EvictOldestCareerEntry() {
    // Oldest by seasons gone by, counted in 8 bits like the season byte itself.
    const int32_t end = Indexed() ? g_index.used : kCareerHistoryEntries;
    int oldest = -1;
    uint32_t oldestAge = 0;
    for (int i = 0; i < end; ++i) {
        if (PlayerOf(i) == kFree) continue;
        uint32_t age = (SeasonByte() - Read(CareerHistory[i], kSeason)) & 0xFF;
        if (oldest < 0 || age > oldestAge) {
            oldest = i;
            oldestAge = age;
        }
    }
    if (oldest >= 0) DeleteCareerHistoryEntry(oldest);
}

void ClearCareerHistory() {
    for (CareerHistoryEntry& entry : CareerHistory) {
        entry = {};
        Write(entry, kPlayer, kFree);
    }
    g_index.built = false;
}

void CareerHistoryChanged() {
    g_index.built = false;
}

void PackCareerHistory() {
    // Each player's entries in table order, the players in the order of their first entries.
    std::vector<int32_t> firstOf(kPlayerNumbers, -1);
    std::vector<std::vector<int32_t>> groups;
    for (int i = 0; i < kCareerHistoryEntries; ++i) {
        const uint32_t owner = PlayerOf(i);
        if (owner == kFree) continue;
        if (firstOf[owner] < 0) {
            firstOf[owner] = static_cast<int32_t>(groups.size());
            groups.emplace_back();
        }
        groups[static_cast<size_t>(firstOf[owner])].push_back(i);
    }
    std::vector<CareerHistoryEntry> packed;
    packed.reserve(kCareerHistoryEntries);
    for (const std::vector<int32_t>& group : groups)
        for (int32_t i : group) packed.push_back(CareerHistory[i]);
    ClearCareerHistory();
    std::memcpy(CareerHistory.data(), packed.data(), sizeof(CareerHistoryEntry) * packed.size());
}
