// The Player Data screen (MenuOption 4): one player's skills, money, contract, status and record,
// with the ways on to Compare, a bid, a loan, his contract, his transfer status and his history.
#pragma once

#include <cstdint>

#include "menus/exmenu.h"

// The MenuOption that the screen returns to; whoever opens it sets it with PlayerOnShow.
extern int16_t PlayerDataReturn;
