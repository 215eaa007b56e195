/*
 * Reads and writes the played nation kept in SeasonCalendar, cut to eight bits when stored.
 */
#include "query/nation.h"

#include "database/gamedate.h"

int16_t TBX_GetNation() {
    return SeasonCalendar.PlayedNation;
}

int16_t TBX_GetNation2() {
    return TBX_GetNation();
}

void TBX_SetNation(int16_t nation) {
    SeasonCalendar.PlayedNation = static_cast<int8_t>(nation);
}
