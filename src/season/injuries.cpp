#include "season/injuries.h"

#include "database/smalltables.h"

// Each body is filled in with the rest of its module.

void HealInjuries() {}
void InjurePlayer(int16_t /*player*/, int16_t /*time*/, int16_t /*type*/, int16_t /*training*/) {}
void InjurePlayerInTraining(int16_t /*player*/) {}
void DailyFatigueAndIllness() {}

int16_t FindPatientSlot(int16_t player) {
    for (int16_t slot = 0; slot < kInjurySlots; ++slot)
        if (static_cast<int16_t>(GetPatientPlayer(slot)) == player) return slot;
    return -1;
}
