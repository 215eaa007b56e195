// The penalty shoot-out takers screen of the human manager's side in a match he watches: five takers
// and their order before the first kicks, then the next taker before each sudden-death round. Everything
// is read and changed through the live-match calls.
#pragma once

#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem ShootOutTakersScreen[];

// How many chosen takers let the manager go on: five (one in sudden death), or every man on the pitch
// who has not kicked yet when there are fewer.
int16_t TakersNeeded(int16_t side);

// The screen for the side until the manager has chosen; nothing without the menu engine.
void RunShootOutTakersScreen(int side);
// The screen as the shown shoot-out's takers screen.
void InstallShootOutTakersScreen();
