// The portable menu calls shared with the in-match menus: environment 0 draws through the front
// end. Only their set-up and tear-down exist so far.
#pragma once

#include <cstdint>

void TB_Init(int16_t environment);
void TB_Uninit();
