#include "season/cups.h"

#include <bit>

std::array<std::array<CupRound, kCupRounds>, kCupTableCups> CupTable{};

void ClearCupTable() {
    for (auto& cup : CupTable)
        for (CupRound& round : cup)
            for (CupPlace& place : round) place.fill(kCupTableEmpty);
}

// Each body is filled in with the rest of its module.

void DoDailyCupWork() {}

PackedCupTableRecord PackedCupTable{};
std::array<std::array<uint8_t, 250>, kCupTableCups> CupDrawFlags{};
std::array<CupGroupEntry, 4> CupGroupTable{};
std::array<std::array<uint16_t, 4>, 4> ChampLeagueGroups{};

namespace {

constexpr int kGroupsPerRound = 32;
constexpr int kPlacesPerGroup = 8;

uint16_t& CupEntry(int group, int bit) {
    int cup = group / (kCupRounds * kGroupsPerRound);
    int round = group / kGroupsPerRound % kCupRounds;
    int place = group % kGroupsPerRound * kPlacesPerGroup + bit / kCupPlaceEntries;
    return CupTable[static_cast<size_t>(cup)][static_cast<size_t>(round)][static_cast<size_t>(place)]
                   [static_cast<size_t>(bit % kCupPlaceEntries)];
}

// The bits of a group that name places the table has.
uint32_t GroupRoom(int group) {
    int first = group % kGroupsPerRound * kPlacesPerGroup;
    int places = kCupPlaces - first < kPlacesPerGroup ? kCupPlaces - first : kPlacesPerGroup;
    return places >= kPlacesPerGroup ? 0xFFFFFFFFu : (1u << (places * kCupPlaceEntries)) - 1u;
}

} // namespace

bool PackCupTable() {
    PackedCupTableRecord packed{};
    int masks = 0;
    int entries = 0;
    for (int group = 0; group < kCupGroups; ++group) {
        uint32_t mask = 0;
        uint32_t room = GroupRoom(group);
        for (int bit = 0; bit < 32; ++bit) {
            if (!(room >> bit & 1u) || CupEntry(group, bit) == kCupTableEmpty) continue;
            if (entries == kPackedCupEntries) return false;
            mask |= 1u << bit;
            packed.entries[static_cast<size_t>(entries++)] = static_cast<uint8_t>(CupEntry(group, bit));
        }
        if (mask == 0) continue;
        if (masks == kPackedCupMasks) return false;
        packed.masks[static_cast<size_t>(masks++)] = mask;
        packed.presence[static_cast<size_t>(group / 32)] |= 1u << (group % 32);
    }
    PackedCupTable = packed;
    return true;
}

bool IsPackedCupTableValid(const PackedCupTableRecord& packed) {
    int masks = 0;
    int entries = 0;
    for (int group = 0; group < kCupGroups; ++group) {
        if (!(packed.presence[static_cast<size_t>(group / 32)] >> (group % 32) & 1u)) continue;
        if (masks == kPackedCupMasks) return false;
        uint32_t mask = packed.masks[static_cast<size_t>(masks++)];
        if (mask & ~GroupRoom(group)) return false;
        entries += std::popcount(mask);
        if (entries > kPackedCupEntries) return false;
    }
    return true;
}

void UnpackCupTable() {
    ClearCupTable();
    int masks = 0;
    int entries = 0;
    for (int group = 0; group < kCupGroups; ++group) {
        if (!(PackedCupTable.presence[static_cast<size_t>(group / 32)] >> (group % 32) & 1u)) continue;
        if (masks == kPackedCupMasks) return;
        uint32_t mask = PackedCupTable.masks[static_cast<size_t>(masks++)] & GroupRoom(group);
        for (int bit = 0; bit < 32; ++bit) {
            if (!(mask >> bit & 1u)) continue;
            if (entries == kPackedCupEntries) return;
            CupEntry(group, bit) = PackedCupTable.entries[static_cast<size_t>(entries++)];
        }
    }
}
