// The 3D match's stadium, drawn in code: the horizon, the stands of every level (0 .. 7, built and
// under construction) for each side and corner, the universal corners, the goal pieces, the corner
// flag and the ball, as NOD01 models; their textures, the grass and the line pattern. The stands are
// authored before the loader's quarter turn, their back walls on the stadium's limits, and the goal
// pieces so that, once scaled as the world does, their posts, bar and net meet the simulation's goal
// frame.
#pragma once

#include <string>
#include <vector>

#include "mqdata/matchpalette.h"

struct StadiumModelFile {
    std::string dir, name; // the game opens dir\name.nod
    bool object;           // loaded as a loose object (the ball), else as a world model
    std::string textureDir;
};

// Every model, in the directories Create3DWorld reads them from.
std::vector<StadiumModelFile> StadiumModelFiles();
std::vector<MadeFile> MakeStadium();
// Loads every model and texture with the game's loaders in the open pak sets and checks them: the
// faults found, empty when all holds.
std::vector<std::string> CheckStadium(int* models);
