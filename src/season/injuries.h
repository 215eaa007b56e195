// Injuries and illness of the players.
#pragma once

#include <cstdint>

// Every day: shortens the injuries of the injury list.
void HealInjuries();
