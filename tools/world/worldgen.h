// The world generator: each nation's player, team and surnames files and the tables of the game
// that must agree with them, made from data/teams.txt and data/world/ with fixed seeds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/worldfiles.h"

struct WorldTeam {
    int team = 0;
    int country = -1;  // -1: none (the overseas code)
    int division = -1; // -1: none given
    std::array<int, kWorldNations> club{-1, -1};
    std::string name;
};

struct WorldHonours {
    std::array<int, 14> cups{};      // winner and runner-up of cups 0 to 6
    std::array<int, 10> divisions{}; // champion and runner-up of divisions 0 to 4
    int opening = kNoTeamNumber;
    std::array<int, 5> manager{}, player{}, young{}, boot{}, bootGoals{};
    std::array<int, kCupEntryTeams> cupEntry{};
};

// Surnames of a group of nationalities, joined from two lists of parts (Latin-1).
struct SurnameGroup {
    std::string name;
    std::vector<int> nationalities;
    std::vector<std::string> firstParts, lastParts;
};

struct WorldSources {
    std::vector<WorldTeam> teams;
    std::vector<SurnameGroup> surnameGroups; // the first also serves every nationality in no group
    std::vector<std::string> neverNames;     // joins that are not made
    std::array<WorldHonours, kWorldNations> honours{};
};

// Reads teams.txt and world/ below the data folder. False, with the file and line, when a source
// is missing or malformed.
bool LoadWorldSources(const std::string& dataDir, WorldSources& sources, std::string* error);

struct WorldFiles {
    std::vector<uint8_t> players, teams, names;
    HonoursSeedValues honoursSeed{};
    CupEntryValues cupEntry{};
};

// One nation's world; the same sources always give the same bytes. False, with the reason, when
// the sources cannot make a world that keeps its rules (an honours club missing from the nation).
bool MakeWorld(const WorldSources& sources, int nation, WorldFiles& files, std::string* error);

// The C++ source of the tables that the game holds for both nations' worlds.
std::string WorldTablesSource(const std::array<WorldFiles, kWorldNations>& worlds);
