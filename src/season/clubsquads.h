// Every club's squad business: each league club keeps a team on the shirts, and the computer clubs run
// their transfer and loan lists, their buying and their players' contracts; the clubs of other nations
// have their own squad step.
#pragma once

#include <array>
#include <cstdint>

#include "database/club.h"

// The clubs a run visits, in order: the played nation's league clubs by number, then the other
// nations' league clubs of the played nation's team table; -1 after the last. Rebuilt by every run.
extern std::array<int16_t, kClubNumbers> ClubOrder;
void BuildClubOrder();

// Mode 1 the daily form, each club on its own day; mode 0 every club at once, with team checks and
// transfer listing only.
void ManageAllClubSquads(int16_t mode);
// Whether the club acts in today's run of the mode.
bool ClubActsToday(int16_t club, int16_t mode);
