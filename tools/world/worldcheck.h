// The rules a nation's player, team and surnames files keep, and the agreement of the game's own
// tables with them. Every broken rule is one message naming the file, the record and the rule.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "world/worldfiles.h"

// What the game holds for the nation: its club-to-team table, its ranking seed (in order, up to
// where two consecutive entries are equal), its honours seed and its first-season cup candidates.
struct WorldTables {
    std::array<uint16_t, kWorldClubs> teamTable{};
    std::vector<uint16_t> rankingSeed;
    HonoursSeedValues honoursSeed{};
    CupEntryValues cupEntry{};
};

std::vector<std::string> CheckWorld(int nation, const WorldTables& tables, std::span<const uint8_t> players,
                                    std::span<const uint8_t> teams, std::span<const uint8_t> names);
