// Every club's squad business.
#pragma once

#include <cstdint>

// Mode 1 the daily form, each club on its own day; mode 0 every club at once.
void ManageAllClubSquads(int16_t mode);
