// Stadiums and attendance: the stand styles, each club's four stands from the team file, the drift of a
// club's reputation with its crowds, the board's building, and the human managers' planned works.
#pragma once

#include <array>
#include <cstdint>

#include "database/club.h"

// Each of a ground's stands has a style and a capacity in thousands of places.
constexpr int kStandStyles = 8;

struct StandStyle {
    int32_t buildCost;
    int16_t placeCost; // per place
    int16_t largestSide;
    int16_t largestEnd;
};
constexpr std::array<StandStyle, kStandStyles> StandStyleTable = {{
    {200000, 0, 2000, 1000},
    {500000, 0, 4000, 2000},
    {1000000, 100, 8000, 4000},
    {1500000, 120, 10000, 6000},
    {2500000, 160, 12000, 8000},
    {5000000, 200, 16000, 10000},
    {8000000, 240, 20000, 14000},
    {12000000, 300, 29000, 20000},
}};

// Money per spectator by division, at the gate and on the screens.
constexpr std::array<int16_t, 5> TicketPrice = {25, 18, 16, 14, 12};

// The most places a stand of the style holds: an end stand's or a side stand's.
int32_t StandLargestCapacity(int32_t style, int stand);
// The club's stand by its number 0 .. 3: style and capacity (thousands).
int32_t GetStandStyle(int16_t club, int stand);
void SetStandStyle(int16_t club, int stand, int32_t style);
int32_t GetStandCapacity(int16_t club, int stand);
void SetStandCapacity(int16_t club, int stand, int32_t capacity);

// Per human manager and stand: the new style (-1 none), planned extra places and places under
// construction, in thousands. Saved with the game.
struct StadiumPlanEntry {
    int16_t style;
    int16_t planned;
    int16_t building;
};
extern std::array<std::array<StadiumPlanEntry, 4>, 4> StadiumPlan;

// A new game: every plan empty.
void ClearStadiumPlans();
// A new game, per club once its team-file record is read: its stands from the stadium's capacity.
void SetDefaultStands(int16_t club);

// At the turn of the season: each league club's Rep follows its crowds, and the board of a club whose
// manager does not hold the stadium clause builds when the crowds outgrow the ground.
void UpdateClubStadiums();

// What the plan of the manager (1 .. 4) would cost on the club's ground: each new structure's build
// cost, and the planned places that its stand can hold at their style's place cost. 0 for a manager
// outside 1 .. 4.
int64_t PlannedGroundCost(int16_t manager, int16_t club);
// Carries out the plan of the club's human manager: new structures start empty with their places
// under construction, extensions are ready at once, places under construction come into use; the club
// pays what PlannedGroundCost gave. A computer-controlled club ends the run.
void HumanGroundRedevelopment(int16_t club);
