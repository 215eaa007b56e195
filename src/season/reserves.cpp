#include "season/reserves.h"

// Each body is filled in with the rest of its module.

void ClearReservePicks() {}
void RebuildReservePool() {}
