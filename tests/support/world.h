// A small game world of invented clubs with full squads, made through the game's own accessors, and
// what a test needs to play its league seasons (the match day's stand-in is headless/standin.h).
#pragma once

#include <cstdint>
#include <vector>

#include "support/database.h"
#include "support/daywalker.h"

struct WorldShape {
    int8_t nation = 1;      // the played nation
    int divisions = 0;      // its league divisions that get clubs, from the top; 0: all of them
    int squadSize = 20;     // players per club, its manager aside
    bool statTables = true; // draw the stat tables, so that players differ in skill
    uint32_t seed = 1;      // of the game's random generator, which the world leaves seeded
};

struct World {
    // Per division, its clubs in number order; club numbers run on from 0 division by division.
    std::vector<std::vector<int16_t>> divisions;
    std::vector<int16_t> managers; // per club
    int16_t firstSquadPlayer = 0;  // players before it are the human managers' own and player 4
};

// On a clean database: the clubs of the nation's league divisions, each with a manager of its own and a
// squad of two goalkeepers and outfield players of every position, sides and form drawn at random.
World BuildWorld(const WorldShape& shape = {});

// The league tables as the world's divisions list their clubs, so that the clubs rank in number order.
void RankWorldInClubOrder(const World& world);

// The 20-man pattern of positions that every squad repeats.
int32_t SquadPosition(int index);

// A day-walker season start that lays out the first season as a new game does; later seasons are laid
// out by the turn of the season itself.
void LayOutFirstSeason(DayWalker& walker);
