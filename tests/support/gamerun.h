// Runs the game program itself in a folder of its own and collects what it printed.
#pragma once

#include <string>

struct GameRun {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// Runs "tarrowby <args>" with the folder as its installation folder (and current directory),
// the dummy video and audio drivers, and extra environment assignments ("NAME=value ...").
GameRun RunGame(const std::string& folder, const std::string& args, const std::string& env = "");

// Makes the folder a minimal game folder: the data disc's marker file.
void MakeGameFolder(const std::string& folder);
