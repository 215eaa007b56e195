// The weekly wages and the fading of the clubs' team skills.
#pragma once

#include <cstdint>

// Mondays: the players' wages, then the staff's.
void PayPlayerWages();
// Mondays: teamwork and set-piece skills fade.
void DecayTeamSkills();
int16_t FindOppositeTeamMate(int16_t player);
void CheckCompatriots(int16_t player);
