// The Tactical Search's skill values: a skill named by its TextId mapped to the player's derived
// stat, as the Tactical Search, the Compare screen and the Search List read it.
#pragma once

#include <cstdint>

// Keeping .. Deadball (41 .. 48) the ability stats 0 .. 7; Pace, Agility, Power, Stamina, Resilience,
// Vision, Composure (49 .. 55) the physical stats 8 .. 14; Aggression, Intelligence, Leadership (56,
// 57, 58) the halved personality stats 15, 19, 20; "NONE" (402) 0; any other TextId a line on standard
// output and 0.
int16_t GiveMeValuefor(int16_t player, int16_t skill);
