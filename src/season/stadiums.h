// Stadiums and attendance.
#pragma once

#include <array>
#include <cstdint>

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
// A new game, per club once its team-file record is read: its stands.
void SetDefaultStands(int16_t club);

// At the turn of the season: reputation drift and building.
void UpdateClubStadiums();
