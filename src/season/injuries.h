// Injuries and illness of the players.
#pragma once

#include <cstdint>

// Every day: shortens the injuries of the injury list.
void HealInjuries();
// The first injury record (0 .. 399) of the player, else -1.
int16_t FindPatientSlot(int16_t player);
void InjurePlayer(int16_t player, int16_t time, int16_t type, int16_t training);
void InjurePlayerInTraining(int16_t player);
void DailyFatigueAndIllness();
