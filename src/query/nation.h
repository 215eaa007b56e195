// The played nation, which the nation choice, the front menu and the friendly set-up choose.
#pragma once

#include <cstdint>

// Two entry points of one value.
int16_t TBX_GetNation();
int16_t TBX_GetNation2();
void TBX_SetNation(int16_t nation);
