// The clubs' Friday training: the computer rule, the human managers' plans and what a week's work does
// to a player and his club; and the training screens' state that the season reads and the new game
// resets.
#pragma once

#include <array>
#include <cstdint>

// The seven amounts of a week's work, each a number of trials: rest, fitness, skill, teamwork and the
// three set pieces.
using TrainingAmounts = std::array<int16_t, 7>;

// Fridays: every eligible full player trains; after the season's last league day only fitness decays.
void TrainAllClubs();
// A player of a club whose human manager holds the training clause; he trains only while the manager
// runs a league club of the played nation.
void TrainHumanClubPlayer(int16_t manager, int16_t player);
// The amounts of the player's individual slot, else of the team plan; a -1 among them means no work.
void TrainByHumanPlan(int16_t player);
// The computer rule's amounts for a player of the club: five units of 20 trials.
TrainingAmounts ComputerTrainingAmounts(int16_t player, int16_t club);
// The human plans' amounts: the player's individual slot, else the team plan (whose extra training may
// cost the player a point of morale).
TrainingAmounts HumanPlanTrainingAmounts(int16_t player);
// Each amount is the number of trials of its kind of work.
void TrainPlayer(int16_t player, int16_t rest, int16_t fitness, int16_t skill, int16_t teamwork,
                 int16_t setPiece1, int16_t setPiece2, int16_t setPiece3);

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
