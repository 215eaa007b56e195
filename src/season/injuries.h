// Injuries and illness of the players.
#pragma once

#include <cstdint>

// Every day: shortens the injuries of the injury list.
void HealInjuries();
// The first injury record (0 .. 399) of the player, else -1.
int16_t FindPatientSlot(int16_t player);
