// The club a human manager runs.
#pragma once

#include <cstdint>

// The human manager (1 .. 4) whose screens are shown.
extern int16_t CurrentManager;

// The first league club of the played nation whose control is the manager (1 .. 4), else -1.
int16_t FindHumanClub(int16_t manager);
