// The training screens' state that the season code reads and the new game resets.
#pragma once

#include <array>
#include <cstdint>

// The squad table of the training screens: per squad list entry the player, his appearances and
// his training value as they stood when the table was built; player 0xFFFF is an empty entry.
constexpr int kSquadTrainingEntries = 32;
struct SquadTrainingEntry {
    uint16_t player;
    uint16_t appearances;
    uint16_t training;
};
extern std::array<SquadTrainingEntry, kSquadTrainingEntries> SquadTrainingTable;

// 14 wheel values (0 .. 100, the share shown is 100 - v percent): the four main activities, the
// Teamwork, Skills and Dead ball splits, then the intensity. Read daily for the human club.
constexpr int kTeamTrainingPlanSize = 14;
extern std::array<uint8_t, kTeamTrainingPlanSize> TeamTrainingPlan;
// The team-training screen's wheels, in the plan's order.
extern std::array<int16_t, kTeamTrainingPlanSize> TeamTrainingWheels;
constexpr std::array<int16_t, kTeamTrainingPlanSize> kDefaultTrainingWheels = {75, 75, 75, 75, 67, 67, 66,
                                                                               67, 67, 66, 67, 67, 66, 50};

// The human club's captain and set-piece takers, -1 for no choice.
extern std::array<int16_t, 4> SetPieceChoice;

void BuildSquadTrainingTable(int16_t club);
// The wheels at their default values.
void ResetTeamTrainingWheels();
// The wheels' values into the plan.
void StoreTeamTrainingSettings();
