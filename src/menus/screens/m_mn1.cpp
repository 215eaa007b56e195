/*
 * Finds the stat by the range the TextId falls in: both consecutive runs subtract 41, so 49 asks
 * for physical stat 8, while the scattered ids are matched singly and an unknown one gives 0 after
 * a printed line.
 */
#include "menus/screens/m_mn1.h"

#include <cstdio>

#include "database/funcs.h"

int16_t GiveMeValuefor(int16_t player, int16_t skill) {
    if (skill >= 41 && skill <= 48) return TBX_GetPlayerAbilityStat(player, int16_t(skill - 41));
    if (skill >= 49 && skill <= 55) {
        // The physical stats in their own order: Pace, Agility, Power, Stamina, Resilience, Vision,
        // Composure.
        return TBX_GetPlayerPhysicalStat(player, int16_t(skill - 41));
    }
    switch (skill) {
        case 56: return TBX_GetPlayerPersonalityStat(player, 15);
        case 57: return TBX_GetPlayerPersonalityStat(player, 19);
        case 58: return TBX_GetPlayerPersonalityStat(player, 20);
        case 402: return 0;
        default: std::printf("GiveMeValuefor(): Passing an invalid skill\n"); return 0;
    }
}
