// The Manager's Office's division look-up, which Player Data's loan check reads; it stands in here
// until the Office is built.
#pragma once

#include <cstdint>

// The division 0 .. 4 whose table holds the club; -1 for a club in none.
int16_t FindClubDivision(int16_t club);
