// The training screens' state that the season code reads and the new game resets.
#pragma once

#include <array>
#include <cstdint>

// The squad table of the training screens: per squad player his number, appearances and training
// value; player 0xFFFF is an empty entry.
constexpr int kSquadTrainingEntries = 32;
struct SquadTrainingEntry {
    uint16_t player;
    uint16_t appearances;
    uint16_t training;
};
extern std::array<SquadTrainingEntry, kSquadTrainingEntries> SquadTrainingTable;

// The team-training controls: four wheels of 20 to 100 percent and three intensity wheels.
constexpr int kTrainingWheels = 4;
constexpr int kIntensityWheels = 3;
constexpr uint8_t kDefaultWheel = 80;
extern std::array<uint8_t, kTrainingWheels> TeamTrainingWheels;
extern std::array<uint8_t, kIntensityWheels> IntensityWheels;

// 14 percentage bytes in five groups, read daily for the human club's training.
constexpr int kTeamTrainingPlanSize = 14;
extern std::array<uint8_t, kTeamTrainingPlanSize> TeamTrainingPlan;

// The human club's captain and set-piece takers, -1 for no choice.
extern std::array<int16_t, 4> SetPieceChoice;

void BuildSquadTrainingTable(int16_t club);
void ResetTeamTrainingWheels();
void StoreTeamTrainingSettings();
