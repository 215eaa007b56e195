// Stadiums and attendance.
#pragma once

#include <cstdint>

// At the turn of the season: reputation drift and building.
void UpdateClubStadiums();
