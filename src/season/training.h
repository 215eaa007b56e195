// The clubs' Friday training: the computer rule, the human managers' plans and what a week's work does
// to a player and his club.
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
