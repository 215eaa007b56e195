// Runs the game program itself in a folder of its own and collects what it printed.
#pragma once

#include <string>

struct GameRun {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// Runs a shell command and collects what it printed.
GameRun RunCommand(const std::string& command);

// Runs "tarrowby <args>" with the folder as its installation folder (and current directory),
// the dummy video and audio drivers, and extra environment assignments ("NAME=value ..."). Without
// a TARROWBY_SCRIPT of the caller's the game is given the quit script, so it leaves at its title.
GameRun RunGame(const std::string& folder, const std::string& args, const std::string& env = "");

// Makes the folder a game folder that reads the build's data set through links, with a SaveData/ of
// its own, so that its saved games stay out of the build's.
void LinkBuildGameFolder(const std::string& folder);

// Makes the folder a minimal game folder: the data disc's marker file, six pak sets that hold the
// intro film and the test fixture's menu graphics, as loose files.
void MakeGameFolder(const std::string& folder);

// The six pak sets as list files that name nothing: three in the installation folder's
// pakfiles/, three in the disc folder's.
void WriteEmptyPakSets(const std::string& install, const std::string& disc);
