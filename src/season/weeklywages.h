// The weekly wages and the fading of the clubs' team skills.
#pragma once

#include <cstdint>

// Mondays: the players' wages, then the staff's.
void PayPlayerWages();
// Mondays: teamwork and set-piece skills fade.
void DecayTeamSkills();
