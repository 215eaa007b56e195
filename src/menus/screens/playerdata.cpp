#include "menus/screens/playerdata.h"

int16_t PlayerDataReturn = 3;
