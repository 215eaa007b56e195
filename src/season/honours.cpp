#include "season/honours.h"

#include <algorithm>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/dataerror.h"
#include "season/calendar.h"
#include "season/clubnumbers.h"

std::array<std::array<uint8_t, kPlayOffEntries>, kPlayOffRows> PlayOffEntrants{};

std::array<HonoursEntry, kHonoursSeasons> HonoursRoll{};

// Each body is filled in with the rest of its module.

void EndOfSeason() {}
void CreatePlayOffFinals() {}
// A nation without a seed table starts its first season with an empty previous entry.
void SeedHonoursRoll() {
    const int nation = SeasonCalendar.PlayedNation;
    if (nation < 0 || nation >= kTeamTableNations) return;
    SeedHonoursEntry(HonoursSeed[static_cast<size_t>(nation)].data());
}

namespace {

constexpr int kUnplaced = 31;
constexpr int kTitleBytes = 2 * kHonoursTitleSlots + 1; // with the season opener's winner

ClubRecord& SlotRecord(int16_t slot, const char* list) {
    if (slot < 0 || slot >= kClubRecordSlots) DataError("Trying to clear %s of club slot : '%d'", list, slot);
    return ClubRecords[static_cast<size_t>(slot)];
}

uint8_t SeedClub(int16_t team) {
    const int16_t club = FindClubByTeamNumber(team);
    return club < 0 || club > 255 ? kNoHonour : static_cast<uint8_t>(club);
}

} // namespace

void SeedHonoursEntry(const int16_t* seed) {
    HonoursEntry& entry = HonoursRoll[0];
    for (int b = 0; b < kTitleBytes; ++b) entry[static_cast<size_t>(b)] = SeedClub(seed[b]);
    for (int d = 0; d < 5; ++d) {
        StoreU32(entry.data() + 28 + 4 * d, SeedClub(seed[25 + d]));
        StoreU32(entry.data() + 48 + 4 * d, static_cast<uint32_t>(int32_t{seed[30 + d]}));
        StoreU32(entry.data() + 68 + 4 * d, static_cast<uint32_t>(int32_t{seed[35 + d]}));
        StoreU32(entry.data() + 88 + 4 * d, SeedClub(seed[40 + d]));
        StoreU32(entry.data() + 108 + 4 * d, static_cast<uint32_t>(int32_t{seed[45 + d]}));
        StoreU32(entry.data() + 128 + 4 * d, SeedClub(seed[50 + d]));
        StoreU32(entry.data() + 148 + 4 * d, static_cast<uint32_t>(int32_t{seed[55 + d]}));
        entry[static_cast<size_t>(168 + d)] = SeedClub(seed[60 + d]);
        entry[static_cast<size_t>(173 + d)] = static_cast<uint8_t>(seed[65 + d] & 0xFF);
    }
}

uint8_t SeedCupWinner(const int16_t* seed, int cup) {
    return SeedClub(seed[HonoursWinnerByte(cup)]);
}

namespace {

void EmptyHonoursEntry(HonoursEntry& entry) {
    entry.fill(0);
    for (int b = 0; b < kTitleBytes; ++b) entry[static_cast<size_t>(b)] = kNoHonour;
    // Award clubs 255, surname ids -1, Golden Boot clubs 255 and goals 0.
    for (int d = 0; d < 5; ++d) {
        StoreU32(entry.data() + 28 + 4 * d, kNoHonour);
        StoreU32(entry.data() + 48 + 4 * d, 0xFFFFFFFFu);
        StoreU32(entry.data() + 68 + 4 * d, 0xFFFFFFFFu);
        StoreU32(entry.data() + 88 + 4 * d, kNoHonour);
        StoreU32(entry.data() + 108 + 4 * d, 0xFFFFFFFFu);
        StoreU32(entry.data() + 128 + 4 * d, kNoHonour);
        StoreU32(entry.data() + 148 + 4 * d, 0xFFFFFFFFu);
        entry[static_cast<size_t>(168 + d)] = kNoHonour;
        entry[static_cast<size_t>(173 + d)] = 0;
    }
}

} // namespace

void ResetHonoursRoll() {
    for (HonoursEntry& entry : HonoursRoll) EmptyHonoursEntry(entry);
}

void ShiftHonoursRoll() {
    for (int e = kHonoursSeasons - 1; e > 0; --e)
        HonoursRoll[static_cast<size_t>(e)] = HonoursRoll[static_cast<size_t>(e - 1)];
    EmptyHonoursEntry(HonoursRoll[0]);
}

void InitClubHistories() {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        for (int32_t row = 0; row < kClubHistoryRows; ++row) {
            SetClubHistoryRank(club, row, kUnplaced);
            SetClubHistoryAvgAtt(club, row, -1);
        }
    }
    for (int16_t slot = 0; slot < kClubRecordSlots; ++slot) {
        ClearClubGoalList(slot);
        ClearClubBookings(slot);
        ClearClubMiscStats(slot);
    }
}

void ClearClubGoalList(int16_t slot) {
    uint8_t* list = SlotRecord(slot, "goals").data() + kSeasonGoalListOffset;
    for (int half = 0; half < 2 * kSeasonGoalRows; ++half) {
        uint8_t* goal = list + 8 * half;
        StoreU16(goal, 0xFFFF);
        goal[2] = 0xFF;
        goal[3] = static_cast<uint8_t>(goal[3] | 0x7F);
        goal[7] = 0xFF;
    }
}

void ClearClubBookings(int16_t slot) {
    uint8_t* list = SlotRecord(slot, "bookings").data() + kSeasonBookingListOffset;
    std::fill(list, list + 2 * kSeasonBookings, uint8_t{0xFF});
}

void ClearClubMiscStats(int16_t slot) {
    uint8_t* counters = SlotRecord(slot, "misc stats").data() + kSeasonMatchCountersOffset;
    std::fill(counters, counters + 2 * 10 * 2, uint8_t{0});
}
