// The long sequences that set a season up: the turn of the season.
#pragma once

#include <cstdint>

constexpr uint16_t kNoProgress = 0xFFFF;

// The front end's progress display: the total and the step just finished of the long sequence that
// runs; kNoProgress in both between sequences.
struct ProgressStepsRecord {
    uint16_t total;
    uint16_t current;
};
extern ProgressStepsRecord ProgressSteps;

// Per nation, the quiet days that a new game walks before the first human day.
constexpr int16_t kPreSeasonDays[3] = {21, 21, 35};

// A new game's first balance of a club of the played nation by its division and reputation.
int32_t InitialClubBalance(int16_t division, int16_t rep);

// Turns the loaded data files of the played nation into a playable first season.
void NewGameSetup();
// The club records from the team file, and the calendar at the first day of a game.
void InitialiseClubsAndDate();
// Puts human manager 1 .. 4's own record in charge of his clubs in place of oldManager.
void InstallHumanManager(int16_t manager, int16_t oldManager);
// Set by the front end while a manager moves between jobs: his training and experience are kept.
extern int16_t ManagerJobChange;

// Closes the season just ended and lays out the next; entered from AdvanceOneDay after the last day.
void NewSeason();
