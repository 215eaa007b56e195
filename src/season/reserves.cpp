#include "season/reserves.h"

// Each body is filled in with the rest of its module.

void ClearReservePicks() {}
void RebuildReservePool() {}
int16_t TakeReservePlayer(int16_t /*club*/, int16_t /*kind*/) {
    return -1;
}
int16_t FindReserveSlot(int16_t /*player*/) {
    return -1;
}
void ReleaseUnpickedReserves(int16_t /*club*/) {}
