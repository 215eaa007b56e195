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

// The Team Training screen's working wheels (not saved): main 0-3, the Skills split, the Dead ball
// split, the Teamwork split, then the intensity. The reset lives here because the new game and the
// season end reset the plan through it.
struct TrainingWheel {
    int16_t x;
    int16_t y;
    int16_t value; // 0 .. 100; the share is 100 - value
    int16_t shown; // moves one unit toward value on each animation step
    uint8_t bits;  // bit 0 locked, bits 1-7 the group's size

    bool Locked() const { return (bits & 1u) != 0; }
    void SetLocked(bool locked) { bits = static_cast<uint8_t>((bits & 0xFEu) | (locked ? 1u : 0u)); }
    int GroupSize() const { return bits >> 1; }
};
constexpr int kTrainingWheels = 14;
constexpr int kMainWheel = 0;
constexpr int kSkillsSplitWheel = 4;
constexpr int kDeadBallSplitWheel = 7;
constexpr int kTeamworkSplitWheel = 10;
constexpr int kIntensityWheel = 13;
extern std::array<TrainingWheel, kTrainingWheels> TeamTrainingWheels;
// 1 until the Team Training screen has first been entered in this run.
extern uint8_t TeamTrainingFirstEntry;
// The cursor over the partners of a group, shared by every group and both directions.
extern uint8_t TrainingWheelRoundRobin;
// The plan's byte of each wheel.
constexpr std::array<int, kTrainingWheels> kWheelPlanByte = {0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 4, 5, 6, 13};
// The wheels' values after a reset, in the wheels' order.
constexpr std::array<int16_t, kTrainingWheels> kDefaultWheelValues = {75, 75, 75, 75, 67, 67, 66,
                                                                      67, 67, 66, 67, 67, 66, 50};

// The human club's captain and set-piece takers, -1 for no choice.
extern std::array<int16_t, 4> SetPieceChoice;

void BuildSquadTrainingTable(int16_t club);
// Every wheel at its place, value and group size, unlocked; the first entry is then done.
void ResetTeamTrainingWheels();
// The wheels' values from the plan; a group with the wrong sum or a byte above 100 takes its defaults.
void LoadTeamTrainingWheels();
// The wheels' values into the plan.
void StoreTeamTrainingSettings();
// A plan the daily training can run on: every byte 0 .. 100.
bool IsTeamTrainingPlanValid(const std::array<uint8_t, kTeamTrainingPlanSize>& plan);
