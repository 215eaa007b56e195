#include "menus/tbmenu.h"

// Nothing to set up until the portable menus draw.
void TB_Init(int16_t) {}
void TB_Uninit() {}
